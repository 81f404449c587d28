#pragma once

#include <string>

#include "common/station/station.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {

/// The fields of the work table of `pengrup`, in their order.
namespace pendingLine {
enum Field : std::size_t { code, description, quantity, cost, total, group };
}  // namespace pendingLine

/// For each product of this company in a pending sale (`tipo1` "P") of any company and date, the quantity held and
/// its value at the purchase price, in group order and then by code. Returned items ("D") do not lower it. A blank
/// group takes them all.
WorkTable pendingItems(const common::Station& station, const std::string& group);

/// `pengrup`: "Relatório" > "Estoque" > "Produto em Pendência".
void showPendingItems(common::Station& station);

}  // namespace orvak::reports
