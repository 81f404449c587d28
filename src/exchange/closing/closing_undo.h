#pragma once

#include "common/station/station.h"
#include "exchange/closing/read_record.h"
#include "platform/base/result.h"

namespace orvak::exchange {

/// The last closing read that `caifech` records.
struct LastRead {
    int sequence = 0;
    Date day;
    std::string status;
};

/// Empty when no read is recorded.
std::optional<LastRead> lastRead(const common::Station& station);

inline constexpr std::string_view noReadToUndo = "Não Existe Leitura a ser Cancelado no Servidor";

/// Takes back the last closing read: exactly the rows that it put in and took out, as it kept them; then its
/// `caifech` row and one step of the branch's `rz`. Refuses, changing nothing, when no read is recorded, when its
/// record is missing, or when a table is held elsewhere.
Result<UndoReport> undoLastRead(const common::Station& station);

}  // namespace orvak::exchange
