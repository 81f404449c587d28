#pragma once

#include <string_view>

#include "platform/base/result.h"
#include "platform/os/path.h"

namespace orvak::common {
class Station;
}

// Support tools that rebuild a sale from the XML of an NF-e (model 55) or NFC-e (65) that the company issued, read by
// the one XML reader. Neither touches the stock balances nor the supplier-code map.
namespace orvak::stock {

/// `executaxmlSAIDA`: the sale that carries the file's whole number gets the file's items as its lines, in place of
/// its own; its header and receivables stay. Refused, with a message ready for the user and nothing written, for
/// another model, a number that no sale carries, or the sale lines in use elsewhere.
Result<void> replaceSaleLines(common::Station& station, std::string_view bytes);

/// The same, asking for the file first.
void readBackSaleLines(common::Station& station);

/// `executaxmlSAIDACLIENTE`: rebuilds the sale whole. The recipient becomes a customer, and the items products, when
/// they are not yet; the lines of the sale are replaced; a sale that no header carries by the file's key gets its
/// header, and then its receivables: one per duplicate, or, where there is none, one per payment.
Result<void> readBackIssuedNote(common::Station& station, const os::Path& xml);

}  // namespace orvak::stock
