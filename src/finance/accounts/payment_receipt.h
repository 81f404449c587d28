#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::finance {

/// The two copies of the receipt of a settled title, as the text printer takes them: the byte that makes it
/// condensed, then each line after its CR LF.
std::string paymentReceipt(const std::string& company, Date today, const tables::Row& title,
                           const tables::Row& customer);

/// The line that authenticates a payment: company, day, time, title and amount, without blanks.
std::string authenticationLine(const std::string& company, Date day, const std::string& time, const tables::Row& title);

/// After a settlement on the customer card: the receipt where the station prints booklets, or, with profile 124,
/// the authentication as many times as the user asks. Nothing for a title without payment date.
void offerPaymentProof(const common::Station& station, const tables::Row& title, const tables::Row& customer);

}  // namespace orvak::finance
