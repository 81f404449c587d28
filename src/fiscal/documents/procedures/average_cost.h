#pragma once

#include <string_view>

#include "platform/base/result.h"
#include "platform/tables/row.h"

namespace orvak::common {
class Station;
}

// A product's average cost, `estoque.medio`, follows the purchase entries; only profile 130 keeps it.
// An average that cannot be worked out, or is not above zero, leaves the product as it is.
namespace orvak::documents {

/// `AMGCUSTOinc`: takes the lines of a purchase entry into their products' averages, each line once only.
/// Nothing is written when a line or a product is held elsewhere.
Result<void> includeInAverageCost(common::Station& station, std::string_view note, std::string_view supplier);

/// `AMGCUSTOant`: the same with each line's other expenses and IPI. The line keeps the average that it replaced.
Result<void> includeWithChargesInAverageCost(common::Station& station, std::string_view note,
                                             std::string_view supplier);

/// `AMGCUSTOEXCL`: takes a line of `entra` back out of the average, and shows the operator the result.
Result<void> excludeFromAverageCost(common::Station& station, const tables::Row& line);

}  // namespace orvak::documents
