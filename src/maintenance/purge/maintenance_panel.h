#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/result.h"

namespace orvak::common {
class Station;
}

// The small panel of maintenance buttons that support opens from the console.
namespace orvak::maintenance {

/// The exchange folder, where the store remittance archives `R` + terminal + number + `.ZIP` arrive.
inline constexpr std::string_view remittanceFolder = "C:\\LER";

struct RemittanceArchive {
    std::string number;  ///< The first seven characters of its name, in capitals: `R010023`.
    Date date;           ///< Its file's date.
};

/// The remittance archives of the exchange folder, in order of name.
std::vector<RemittanceArchive> remittanceArchives(const common::Station& station);

/// "Acerto de Remessa": the entry lines read from each remittance archive take the archive's date. Answers the
/// archives; fails, changing nothing, while `entra` is open elsewhere.
Result<std::vector<RemittanceArchive>> dateRemittanceEntries(const common::Station& station);

/// "Acertar  Pendencia": the items of every sale that is not pending lose their pending mark.
Result<void> clearSettledPendingMarks(const common::Station& station);

/// `imprimir`: starts the company's print batch file, out of sight.
Result<void> printTextFile(const common::Station& station);

/// `pdfcreador`: the panel of these buttons, with one that shows the inventory as a PDF.
void showMaintenancePanel(common::Station& station);

}  // namespace orvak::maintenance
