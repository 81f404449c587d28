#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "exchange/closing/closing_archive.h"
#include "platform/base/result.h"

namespace orvak::exchange {

/// What the read asks of the user.
struct ReadQuestions {
    /// Shows the names of a customer whom the server knows under the incoming code; false when the user closed the
    /// box with Esc.
    std::function<bool(const std::string& names)> customerNames;
};

struct ClosingRead {
    int sequence = 0;  ///< `nfecha`, now `rz` of the branch
    Date day;          ///< the closing's date, empty when no row of the archive was dated
    /// " Este Fechamento e do dia ...", when that date lies more than 15 days from today.
    std::string ageWarning;
    /// The lines of the stock comparison, when [0059] asks for it and the two sides differ.
    std::vector<std::string> stockComparison;
};

/// "Ler Fechamento no Servidor", from the archive on: takes the closing archive of the branch `vemp`, checks that it is
/// the branch's next closing, that its notes are new and that its customers agree with the server's, and only then
/// merges its movement into the server's tables, records the read in `caifech` and in `rz`, and keeps what it changed
/// so that the read can be undone exactly. A refusal changes no table and no file beside the archive.
///
/// The archive's members are unpacked into a folder of their own beside it, and only under the plain names that a
/// closing archive holds.
///
/// Its tables are kept whole before its first write, so that a read or an undo that a crash cuts short is taken back.
Result<ClosingRead> readStoreClosing(const common::Station& station, const ClosingName& name, const os::Path& archive,
                                     const ReadQuestions& questions);

/// The end of a read: `reindex` repairs the rows, recomputes the balances and builds the indexes, and the read's record
/// then keeps its rows as the repairs left them, so that its undo takes out every row that the read left. False, after
/// telling the user, when the tables are held elsewhere.
[[nodiscard]] bool reindexAfterRead(const common::Station& station, const ClosingRead& read);

/// Where a read or an undo keeps the tables as they were until it is whole.
os::Path readSnapshotFolder(const common::Station& station);
/// Takes back a read or an undo that a crash cut short, unless another station is in the middle of one. The start runs
/// it, and so does each read and undo before it begins.
void recoverClosingRead(const common::Station& station);

}  // namespace orvak::exchange
