#pragma once

#include <string_view>

#include "platform/base/result.h"

namespace orvak::common {
class Station;
}

// The remote-assistance tool and the help desk lie outside the system: the program only opens their addresses in the
// browser, which downloads the tool, and starts the tool once it lies in the program folder.
namespace orvak::maintenance {

/// `acremoto`: opens the address from which the browser downloads the remote-assistance tool, or `url`.
Result<void> openToolDownload(const common::Station& station, std::string_view url = {});

/// `ACESSO2`: likewise for the second support program.
Result<void> openSecondToolDownload(const common::Station& station, std::string_view url = {});

/// `chamar_url`: opens `url`, or the support's default page.
Result<void> openSupportPage(const common::Station& station, std::string_view url = {});

/// `central1`: the help-desk page, once the computer is known to be online; false, having said so, when it is not.
bool openHelpDeskPage(const common::Station& station);

/// `acesso1`: starts the tool `TV-<module>.exe` of the program folder, if it is there. Being downloaded, it is
/// started only when its signature (`.sig` beside it) is the support's; otherwise the user is told and it is not.
void startRemoteTool(const common::Station& station);

/// The preparation of `GRPRODUTO`: makes the workstation's copy of `entra` that the store remittance screen fills,
/// if it is missing. False, having said so, when `entra` is too old to take product codes of 14 characters.
bool prepareRemittanceEntries(const common::Station& station);

}  // namespace orvak::maintenance
