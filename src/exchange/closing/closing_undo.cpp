/*
 * Finds the last closing read in `caifech` and takes it back using the record kept when it was
 * made. The checks that can refuse come before the first table change. After them a snapshot is
 * taken, the recorded rows are undone, the balances are recomputed, the `caifech` row goes and
 * `rz` steps back. Snapshot and record are dropped only at the end, in that order.
 */
#include "exchange/closing/closing_undo.h"

#include "common/installation/preparation.h"
#include "common/reindex/balances.h"
#include "common/reindex/secured_tables.h"
#include "data/tables/caifech.h"
#include "data/tables/filial.h"
#include "exchange/closing/closing_read.h"
#include "exchange/closing/read_merge.h"
#include "exchange/table_snapshot.h"
#include "platform/base/format.h"

namespace orvak::exchange {
namespace {

using tables::Row;
namespace d = data;

// Last means last in the table's row order, not the highest number or date; an empty table gives
// nothing.
std::optional<Row> lastRow(const tables::Table& reads) {
    std::optional<Row> last;
    for (const Row& row : reads.rows()) last = row;
    return last;
}

}  // namespace

std::optional<LastRead> lastRead(const common::Station& station) {
    const tables::TableFile file = station.file(d::caifech::table);
    if (!file.exists()) return std::nullopt;
    const std::optional<Row> last = lastRow(file.openForReading());
    // A last row with a blank `dtfecha` counts as no read, and earlier rows are not searched.
    if (!last || (*last)[d::caifech::dtfecha].empty()) return std::nullopt;
    return LastRead{(*last)[d::caifech::fecha].toInt(), (*last)[d::caifech::dtfecha], (*last)[d::caifech::status]};
}

Result<UndoReport> undoLastRead(const common::Station& station) {
    recoverClosingRead(station);
    common::SecuredTables tables{common::tableFoldersOf(station)};
    if (Result<void> secured = tables.secure(readTables()); !secured) return secured.error();
    // Looked up again now that the tables are secured, since the screen's answer was read before
    // that.
    const std::optional<Row> last = lastRow(tables[d::caifech::table]);
    if (!last || (*last)[d::caifech::dtfecha].empty()) return refusal(std::string{noReadToUndo});
    const int sequence = (*last)[d::caifech::fecha].toInt();
    const os::Path record = readRecordFolder(station.folders().company, sequence);
    if (!station.files().isFolder(record)) {
        return refusal(
            format("A leitura do fechamento {} não tem registro do que gravou: não pode ser cancelada", sequence));
    }
    // Must precede `undoRead`, the first step that changes tables; otherwise it would hold a
    // half-undone state.
    const TableSnapshot before =
        TableSnapshot::take(common::tableFoldersOf(station), readTables(), readSnapshotFolder(station));
    const UndoReport report = undoRead(tables, station.files(), record, readTables(), packedReadTables());
    // The read worked the balances out with its movement; they are worked out again without it.
    std::ignore = station.succeeded(common::recomputeBalances(tables));
    tables[d::caifech::table].remove(*last).orThrow();
    tables[d::caifech::table].pack();
    for (const Row& branch : tables[d::filial::table].rows()) {
        // Only the branch of this station counts the read, so only its `rz` goes down.
        if (branch[d::filial::numero] != station.emp()) continue;
        tables[d::filial::table].update(branch, [](Row& row) { row.add(d::filial::rz, -1); }).orThrow();
    }
    before.drop();
    // The read's record goes only once its undo stands: a crash before this leaves a record that the next read of
    // that closing makes anew.
    station.files().removeFolder(record, station.folders().company);
    return report;
}

}  // namespace orvak::exchange
