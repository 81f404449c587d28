#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "fiscal/documents/access_key.h"
#include "fiscal/documents/note.h"
#include "platform/base/result.h"
#include "platform/tables/locked_row.h"
#include "platform/tables/rows.h"

namespace orvak::common {
class Station;
}

// Reads a note from the tables.
namespace orvak::documents {

Emitter loadEmitter(const common::Station& station);
/// `vuf_pri`: the IBGE code of the emitter's state.
std::string stateCodeOf(const Emitter& emitter);

/// The IBGE code of a customer's town: his own `codmun`; without one, that of the town of `tabmun` that bears his
/// city's name (letter case and accents aside) in his state; and only where none does, the one code that `ufaliq`
/// has for his state, which is the firm's own town in its state.
std::string townCodeOf(const common::Station& station, std::string_view ownCode, std::string_view city,
                       std::string_view state);

/// A blank customer when there is no such code.
Customer loadCustomer(const common::Station& station, std::string_view codigo);

/// The sale's row of `notasaid`, or a refusal when it is missing or held.
Result<tables::LockedRow> lockHeader(const common::Station& station, std::string_view nota);

/// A note, and the rows that its items and instalments came from, in the same order.
struct StoredNote {
    Note note;
    std::vector<tables::Row> items;
    std::vector<tables::Row> instalments;
};

/// All that the tables hold for the sale with that row of `notasaid`. The note must not outlive the station.
StoredNote loadNote(common::Station& station, const tables::Row& header, Model model);

}  // namespace orvak::documents
