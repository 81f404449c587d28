#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/tables/row.h"
#include "remote/column_map.h"

// Receivables and payables, copied into the remote database as the account cards save them, and read back.
namespace orvak::remote {

ColumnMap receivableColumns();
ColumnMap payableColumns();
/// The receivables as the whole copy's database keeps them: `Xint1` to `Xint6` hold `int1` to `int6`.
ColumnMap wholeCopyColumns();

/// `recebecli`: the saved customer title into the remote `receber`, in place of the remote title of that customer and
/// number. The other instalments of the note stay.
bool copyReceivable(const common::Station& station, const tables::Row& title);
/// `RECEBEFOR`: the same for a supplier title, into the remote `apagar`.
bool copyPayable(const common::Station& station, const tables::Row& title);

/// What the whole copy says of each title: its place among the remote titles, its number and "INCLUI" or "ALTERA".
using CopyProgress = std::function<void(const std::string& line)>;
/// `GRAVAREC`: every local receivable into the remote `receber` of its own database, adding the new titles and
/// changing the others, whose `Xint` columns keep what they hold. All of it or nothing.
bool copyAllReceivables(const common::Station& station, const CopyProgress& progress = {});

/// Which titles a fetch reads: those of a note, of a party, or of a party within a note. One of them is given.
struct TitleSelection {
    std::string note;   ///< The first seven characters of `numero`.
    std::string party;  ///< `codigo`.
};

/// `BUSCARECEBER`, `BUSCAAPAGAR`: the remote titles into the local table. Given both, the receivables are the party's
/// within the note, the payables all of the supplier's. A title that the table already holds, by
/// number and party, is left as it is. False after telling the user of a failure; nothing is written then. A remote
/// figure that its column cannot keep is such a failure, naming the title and its line.
bool fetchReceivables(const common::Station& station, const TitleSelection& which);
/// What `fetchReceivables` would add, read and checked, with nothing written nor told: a remote title whose figures
/// no local column keeps is refused, naming the title and its line. Nothing when the read failed, which was told.
std::optional<Result<std::vector<tables::Row>>> readReceivables(const common::Station& station,
                                                                const TitleSelection& which);
bool fetchPayables(const common::Station& station, const TitleSelection& which);

}  // namespace orvak::remote
