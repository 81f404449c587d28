#pragma once

#include "fiscal/senders/acbr/reply.h"
#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/postal_code.h"

// What the ACBr Monitor does besides fiscal documents. All of it goes through the default monitor folder.
namespace orvak::senders::acbr {

/// Starts the monitor, where it is installed and does not answer within the limit.
void wake(Job& job, std::chrono::seconds limit, bool hidden);

std::optional<PostalAddress> lookUpPostalCode(Job& job, std::string_view postalCode);

void mailError(Job& job, std::string_view report);

/// What the user types on the support screen.
struct SupportRequest {
    std::string contact;
    std::string mail;
    std::string telephone;
    std::string subject;
    std::string message;
};

/// `envioacbr`'s sending: the request to the support mailboxes. Answers the monitor's reply; nothing when the operator
/// gave up or a command could not be written, which they were told.
std::optional<Reply> mailSupportRequest(Job& job, const SupportRequest& request);

/// The support's own site: the installation whose branch has the CNPJ of the setting `suporte.cnpj`.
bool isSupportSite(const common::Station& station);

/// `ENVIACBRvrd` and `ENVIACBRvrd1`, which differ by their subject.
enum class BackupMail { plain, afterClosing };

/// Mails SALVE.zip of the company folder to the backup mailboxes. Only the support's own site sends it, the one whose
/// branch has the CNPJ of the setting `suporte.cnpj`; elsewhere nothing is written. The outcome is told nobody.
void mailBackup(Job& job, BackupMail kind = BackupMail::afterClosing);
/// `enviaremail`: a test mail from the support account. No reply is read.
void mailTest(Job& job);

/// `Gerabol`: has the monitor make the PDF of a bank slip for a receivable, with the bank data that it holds itself.
void makeBankSlip(Job& job, const tables::Row& receivable, const tables::Row& payer);

}  // namespace orvak::senders::acbr
