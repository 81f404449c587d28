#pragma once

#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/postal_code.h"

// What the ACBr Monitor does besides fiscal documents. All of it goes through the default monitor folder.
namespace orvak::senders::acbr {

/// Starts the monitor, where it is installed and does not answer within the limit.
void wake(Job& job, std::chrono::seconds limit, bool hidden);

std::optional<PostalAddress> lookUpPostalCode(Job& job, std::string_view postalCode);

void mailError(Job& job, std::string_view report);
void mailBackup(Job& job);
/// `enviaremail`: a test mail from the support account. No reply is read.
void mailTest(Job& job);

/// `Gerabol`: has the monitor make the PDF of a bank slip for a receivable, with the bank data that it holds itself.
void makeBankSlip(Job& job, const tables::Row& receivable, const tables::Row& payer);

}  // namespace orvak::senders::acbr
