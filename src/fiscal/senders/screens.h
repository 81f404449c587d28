#pragma once

#include <optional>
#include <string>

#include "fiscal/documents/card_data.h"
#include "fiscal/senders/outcome.h"
#include "platform/base/error.h"

// The senders' small screens.
namespace orvak::senders {

/// `certificado` (`TECNO`, Alt+M): the certificate in use and the day on which it expires.
void showCertificateScreen(common::Station& station);

/// Where the next keeps the authority's answer; there is none after a failure.
inline constexpr const char* certificateCheckAnswer = "c:\\ORVAK-E\\retorno.xml";

/// `vpimped` (`pimped`): tries a connection to the tax authority, keeps the answer and closes by itself.
void showCertificateCheck(common::Station& station);

/// `MENUACBR` (Ctrl+M): whether the ACBr Monitor and the authority answer.
void showMonitorScreen(common::Station& station);

/// `flexdoc`: certificate, DANFE and cancellation through the NFe_Util component.
void showNfeUtilScreen(common::Station& station);

/// `CONECTOR`: shows what the ODBC data source reports of a connection, or of a statement that must fail.
void showOdbcDiagnosis(common::Station& station);
/// The box's text: each element of the error, its number first, followed by CR.
std::string odbcErrorText(const Error& error);

/// `autoriza`: acquirer, brand and authorisation code of a card payment. Nothing when the operator gives up.
std::optional<documents::CardData> askCardData(common::Station& station);

}  // namespace orvak::senders
