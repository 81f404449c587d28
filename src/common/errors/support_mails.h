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

/// A remittance archive to the support mailbox `to`, with the archive `file`. Tells the user the outcome.
void mailRemittanceFile(const Station& station, const SupportMessage& message, const std::string& to,
                        const os::Path& file);

/// `enviaemail`: to the SINTEGRA mailbox. Tells the user the outcome.
void mailSintegraNotice(const Station& station, const SupportMessage& message);

/// `emailold1`: the notice that a CT-e was issued. Tells the user the outcome.
void mailCteNotice(const Station& station, std::string_view number);

/// `email_old`: a test of the `teste` account, which logs in over an encrypted line, with a CT-e notice of no note.
/// Tells the user the outcome.
void mailTestNotice(const Station& station);
/// `email`: a test of the `teste.erro` account, in the clear and without a login, with error.txt. Tells the user
/// only of a failure, in the failure's own words.
void mailTestWithErrorReport(const Station& station);

}  // namespace orvak::common
