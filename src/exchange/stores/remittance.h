#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/base/result.h"

namespace orvak::exchange {

/// The three screens that type a remittance differ in what the archive carries.
enum class RemittanceKind {
    byReference,  ///< every product of the company travels; no group tables; the lines go to `entrarq` too
    byCode,
    byCodeList,  ///< the report lists the lines by description
};

struct PackedRemittance {
    int counter = 0;  ///< NNNN
    int number = 0;   ///< TT * 10000 + NNNN, in every line
    std::string archive;
};

/// "R" + TT + NNNN + ".zip"
std::string remittanceArchiveName(const std::string& store, int counter);
/// TT * 10000 + NNNN
int remittanceNumber(const std::string& store, int counter);

/// The per-workstation line table that the three remittance screens fill, with the fields of `entra`; made when
/// missing.
tables::TableFile remittanceLines(const common::Station& station);

/// The size grid and the code list start from an empty line table: lines that another remittance screen of this
/// workstation left, or that a pack which failed left, would otherwise travel again with theirs. False when the table
/// is held, which was told.
bool startWithoutLines(const common::Station& station);

/// A line of the line table for that product and quantity, as the packer wants it.
tables::Row remittanceLine(const common::Station& station, const tables::Table& lines, const tables::Row& product,
                           Decimal quantity);

/// Packs the lines of `remittanceLines` for the store `store` (TT): `remessa` stamped with the remittance number,
/// `esttmp` with the products, and the group tables of the network folder where the kind carries them, into
/// `R<TT><NNNN>.zip` in the company folder and in `C:\LER`. The counter `numrem` is held while it packs and is
/// stepped only once the archive holds every member, so a failure spends no number. The line table is emptied.
/// `beforePacking`, when given, runs once `remessa` holds the stamped lines and before the archive is made, with those
/// lines; a failure that it answers is the pack's.
Result<PackedRemittance> packRemittance(
    const common::Station& station, const std::string& store, RemittanceKind kind,
    const std::function<Result<void>(const std::vector<tables::Row>&)>& beforePacking = {});

/// Packs as `packRemittance` does, and shows the remittance report once the lines carry their number and before the
/// archive is made, so that a pack that fails afterwards still leaves the operator the lines that it numbered. The code
/// list's report lists the lines by description. `beforeReport`, when given, runs just before the report; a failure
/// that it answers is the pack's.
Result<PackedRemittance> packAndReportRemittance(const common::Station& station, const std::string& store,
                                                 RemittanceKind kind,
                                                 const std::function<Result<void>()>& beforeReport = {});

/// Finishes a pack that a crash cut short after it spent its number: the lines still typed were packed, so they are
/// kept in `entrarq` where the kind keeps them and emptied. A pack that had not spent its number leaves the lines as
/// they are. The program's start runs it.
void recoverRemittance(const common::Station& station);

/// The store's number in the names of the remittances that it reads: its terminal number in profiles 198 and 199,
/// else its company number.
std::string ownStoreNumber(const common::Station& station);

}  // namespace orvak::exchange
