#pragma once

#include <string>
#include <string_view>

#include "common/station/station.h"

// Mails that the program sends by itself, over the accounts of ORVAK.INI. While their server or their recipients
// are not set there, nothing is sent and the mail counts as failed.
namespace orvak::common {

struct SupportMessage {
    std::string from;
    std::string subject;
    std::string body;
};

/// `emailEMPRESA`: with dadosemp.txt of the program folder. Tells the user the outcome.
void mailCompanyData(const Station& station, const SupportMessage& message);

/// `emailERRO`: with error.txt. Does nothing while no recipient is set; throws when the mail fails.
void mailErrorFile(const Station& station, std::string_view htmlBody);

/// `emailback`: with salve.zip of the company folder. Shows nothing.
Result<void> mailDataArchive(const Station& station, const SupportMessage& message);

/// `enviaemail`: to the SINTEGRA mailbox. Tells the user the outcome.
void mailSintegraNotice(const Station& station, const SupportMessage& message);

/// `emailold1`: the notice that a CT-e was issued. Tells the user the outcome.
void mailCteNotice(const Station& station, std::string_view number);

}  // namespace orvak::common
