#pragma once

#include <string_view>

#include "fiscal/senders/outcome.h"

// Mails to the support mailboxes that go out through a sender.
namespace orvak::senders {

/// `ENVIEMAIACBR`: mails an error report through the ACBr Monitor, and tells the operator whether it went.
void mailErrorByMonitor(common::Station& station, std::string_view report);

/// `errotec`: the same through the NFC-e component. Nothing is shown, whatever comes of it.
void mailErrorByComponent(common::Station& station, std::string_view report);

/// `ENVIACBRvrd1`: mails SALVE.zip of the company folder, where the ACBr Monitor is installed.
void mailBackup(common::Station& station);

}  // namespace orvak::senders
