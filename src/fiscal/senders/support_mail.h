#pragma once

#include <string_view>

#include "fiscal/senders/outcome.h"

// Mails to the support mailboxes that go out through a sender.
namespace orvak::senders {

/// For the error handler: through the NFC-e component (`errotec`) when the program folder holds nfce.pdf, else through
/// the ACBr Monitor (`ENVIEMAIACBR`), which tells the operator whether the report went.
void mailErrorReport(common::Station& station, std::string_view report);

/// `ENVIACBRvrd1`: mails SALVE.zip of the company folder, where the ACBr Monitor is installed.
void mailBackup(common::Station& station);

}  // namespace orvak::senders
