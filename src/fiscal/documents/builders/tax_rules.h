#pragma once

#include "fiscal/documents/access_key.h"
#include "fiscal/documents/builders/lines.h"
#include "platform/base/result.h"

// Which taxes an item carries.
namespace orvak::documents {

/// The note's items with ICMS, PIS and COFINS worked out anew where the normal regime ("3") asks for it.
std::vector<Item> recomputedItems(const Note& note, Model model);

/// `CALIBPT1`: the federal and the state taxes in the item's net price, each rounded to cents.
Decimal approximateTaxOf(const Item& item, const ApproximateRates& rates);

/// The ICMS of a Simples Nacional code, with the item's amounts. Nothing when the code is no CSOSN.
std::optional<Icms> simplesIcms(const std::string& csosn, const Item& item);
/// The ICMS of CST 00, 10, 20, 40, 41, 50 or 60, for national goods. Nothing for any other `st`.
std::optional<Icms> normalIcms(const Note& note, const Item& item);
/// 17 for a customer in Espírito Santo, else 12.
Decimal icmsRateFor(const Customer& customer);

/// Whether the customer is a final consumer of another state, so that the totals state the interstate share.
bool sharesIcms(const Note& note);

Result<Taxes> nfceTaxes(const Note& note, const Line& line);
Result<Taxes> nfeTaxes(const Note& note, const Line& line);

}  // namespace orvak::documents
