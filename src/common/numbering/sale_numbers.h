#pragma once

#include <string>
#include <string_view>

#include "common/station/station.h"

// A sale's number, `nota`, is the terminal's number and five digits of a sequence that all terminals share.
namespace orvak::common {

/// The number under which this terminal keeps the items of a sale that has none yet: "0199999".
std::string placeholderSaleNumber(const Station& station);

/// `numerodenota`: takes the next number that no sale has. No other terminal gets the same one.
/// Fails when the sequence is used up, or when another terminal keeps holding `filial`.
Result<std::string> takeSaleNumber(const Station& station);
/// The same sequence for another table of headers, such as the quotes: the number is free in both.
Result<std::string> takeSaleNumber(const Station& station, const tables::TableDef& headers);

/// As `takeSaleNumber`, for screens: a failure is shown, and one of a used-up sequence ends the program.
[[nodiscard]] std::optional<std::string> takeSaleNumberOrTell(const Station& station);

/// `nf_fiscal`: whether the sale may carry a fiscal number that was typed for it. Another sale of kind "S" that has
/// the number loses it. Refused, with a message for the user, when another sale's title has it too.
Result<void> claimFiscalNumber(const Station& station, const tables::Row& sale, std::string_view fiscalNumber);

}  // namespace orvak::common
