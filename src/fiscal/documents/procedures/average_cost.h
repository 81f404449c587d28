#pragma once

#include <functional>
#include <string_view>

#include "platform/base/result.h"
#include "platform/tables/row.h"

namespace orvak::common {
class PostingJournal;
class Station;
}  // namespace orvak::common

// A product's average cost, `estoque.medio`, follows the purchase entries; only profile 130 keeps it.
// An average that cannot be worked out, or is not above zero, leaves the product as it is.
namespace orvak::documents {

/// How a pass's writes reach their tables: `journal` names them, the products first and the marks of the lines last,
/// and `write` makes them.
using AverageCostWrite = std::function<void(const common::PostingJournal& journal, const std::function<void()>& write)>;

/// `AMGCUSTOinc`: takes the lines of a purchase entry into their products' averages, each line once only.
/// Nothing is written when a line or a product is held elsewhere. With `journaled`, its writes go through the journal
/// of the entry's other writes, so that a crash half-way never counts a line twice.
Result<void> includeInAverageCost(common::Station& station, std::string_view note, std::string_view supplier,
                                  const AverageCostWrite& journaled = {});

/// `AMGCUSTOant`: the same with each line's other expenses and IPI. The line keeps the average that it replaced.
Result<void> includeWithChargesInAverageCost(common::Station& station, std::string_view note,
                                             std::string_view supplier);

/// `AMGCUSTOEXCL`: takes a line of `entra` back out of the average, and shows the operator the result.
Result<void> excludeFromAverageCost(common::Station& station, const tables::Row& line);

}  // namespace orvak::documents
