#pragma once

#include <string_view>

#include "fiscal/senders/outcome.h"

// Mails to the support mailboxes that go out through a sender.
namespace orvak::senders {

/// For the error handler: through the NFC-e component (`errotec`) when the program folder holds nfce.pdf, else through
/// the ACBr Monitor (`ENVIEMAIACBR`), which tells the operator whether the report went.
void mailErrorReport(common::Station& station, std::string_view report);

/// `ENVIACBRvrd1`: mails SALVE.zip of the company folder, at the support's own site where the ACBr Monitor is
/// installed; `ENVIACBRvrd` with `afterClosing` false.
void mailBackup(common::Station& station, bool afterClosing = true);

/// `mandapramim`: at the support's own site, packs the company's customers, suppliers, titles and settings into
/// SALVE.zip and mails it.
void packAndMailBackup(common::Station& station);

/// `envioacbr`: the screen on which the user types a request that is mailed to the support.
void showSupportRequest(common::Station& station);

}  // namespace orvak::senders
