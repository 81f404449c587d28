#pragma once

#include <string_view>

#include "common/station/station.h"
#include "fiscal/senders/outcome.h"
#include "platform/os/path.h"

// The senders' jobs that no screen starts, as the support console runs them by name. Those that take a note refuse
// one that is not stored, or is not a document of the model that they handle.
namespace orvak::senders {

/// `enviaremail`: the monitor's test mail.
void sendMonitorTestMail(common::Station& station);

/// `Gerabol`: the monitor's PDF of the slip of one customer's title, `numero` as the title's first ten characters.
/// Refused, writing nothing for the monitor, when there is no such title.
Result<void> makeMonitorSlip(common::Station& station, std::string_view numero);

/// `TESTEUNIMAK`: whether UniNFe answers, starting it where it does not.
bool checkUniNfe(common::Station& station);

/// `inutinotaunimake`: the number of the NFC-e `nota`, which never reached the authority, voided through UniNFe.
Outcome voidPendingNfce(common::Station& station, std::string_view nota);
/// `criaoxml`: the stored NFC-e of that key built again and asked after; voided when the authority does not hold it
/// and it is not later than `cutOff`. Refused when no stored note has that key.
bool rebuildNfceFromKey(common::Station& station, std::string_view key, Date cutOff);
/// `CONTIGENCIANFCE`: the NFC-e `nota` cancelled through UniNFe, the event printed where the monitor prints. Refused,
/// before anything is written, for a justification shorter than the authority takes.
Outcome cancelNfceThroughUniNfe(common::Station& station, std::string_view nota, std::string_view justification);

/// `VERETORNO`: the error files that UniNFe left in c:\ler.
void showUniNfeErrorFiles(common::Station& station);

/// `GERATECCR`: the stored NFC-e `nota` built again and sent through the components.
Outcome rebuildAndSendNfce(common::Station& station, std::string_view nota);

/// `IMPRIMEACBRMDFEEVENTO1` (`closing`) and `IMPRIMEACBRMDFEEVENTO2`: the PDF of an MDF-e's closing or cancellation,
/// from the event that the monitor filed in this month's folder. Refused for a key that is not 44 digits.
Result<void> printManifestEvent(common::Station& station, std::string_view key, bool closing);

/// `ENVIANFCETECavulso`: the archived PDF and XML of the NFC-e `nota` mailed to its customer through the components.
void mailNfceThroughComponents(common::Station& station, std::string_view nota);

/// `utilnfe`: NOTADOS.TXT of the company folder put in the send folder under the key of the NF-e `nota`.
Result<os::Path> stageForNfeUtil(common::Station& station, std::string_view nota);
/// `nfutil_envia`: the NF-e `nota`, built into NOTADOS.TXT, sent through the NFe_Util component.
Outcome sendThroughNfeUtil(common::Station& station, std::string_view nota);
/// `ASSINANFCE`: the NFC-e `nota`, built into NOTADOS.TXT, signed through the NFe_Util component.
bool signThroughNfeUtil(common::Station& station, std::string_view nota);

}  // namespace orvak::senders
