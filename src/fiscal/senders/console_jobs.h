#pragma once

#include <string_view>

#include "common/station/station.h"
#include "fiscal/senders/outcome.h"

// The senders' jobs that no screen starts, as the support console runs them by name.
namespace orvak::senders {

/// `enviaremail`: the monitor's test mail.
void sendMonitorTestMail(common::Station& station);

/// `Gerabol`: the monitor's PDF of the slip of one customer's title, `numero` as the title's first ten characters.
/// Refused, writing nothing for the monitor, when there is no such title.
Result<void> makeMonitorSlip(common::Station& station, std::string_view numero);

/// `TESTEUNIMAK`: whether UniNFe answers, starting it where it does not.
bool checkUniNfe(common::Station& station);

/// `VERETORNO`: the error files that UniNFe left in c:\ler.
void showUniNfeErrorFiles(common::Station& station);

/// `GERATECCR`: the stored NFC-e `nota` built again and sent through the components.
Outcome rebuildAndSendNfce(common::Station& station, std::string_view nota);

}  // namespace orvak::senders
