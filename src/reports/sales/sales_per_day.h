#pragma once

#include <string>

#include "common/station/station.h"
#include "reports/frame/work_table.h"

// The sales of every day of a period, numbered by week.
namespace orvak::reports {

namespace dayLine {
enum Field : std::size_t { data, dia, valor, total };
}  // namespace dayLine

/// `vendres`: a row for each day from `first` to `last`, with its weekday, the total of its sales of every branch
/// (with instalments, neither pending nor of type "E" nor left open by `baixaf` "N"; of the load list `romaneio`
/// when one is typed) and its week, which turns after each Saturday.
WorkTable salesPerDay(const common::Station& station, Date first, Date last, const std::string& romaneio);

/// "Relatório" > "Financeiro" > "Faturamento" > "Vendas Resumido".
void showSalesPerDay(common::Station& station);

}  // namespace orvak::reports
