#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

namespace orvak::finance {

/// A title settled for less than it was worth: what the card hands over to leave the rest open.
struct PartialSettlement {
    tables::Row settled;  ///< the altered title as it now stands in `receber`
    Decimal previousValue;
    std::string previousInvoice;  ///< its `nf_fiscal` before the alteration
};

/// The number of the remainder of a title numbered note, separator, instalment: the next instalment number that no
/// title of `receber` begins with. Nothing for a number without "/" or "\".
std::optional<std::string> remainderNumber(const tables::Table& receivables, const std::string& number);

/// Appends the open remainder of the settlement to `receber` and answers it, and gives the sale header the new
/// instalment. Nothing is written for a number without separator.
std::optional<tables::Row> leaveRemainderOpen(const common::Station& station, const PartialSettlement& settlement);

}  // namespace orvak::finance
