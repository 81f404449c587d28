#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::reports {

struct CostCentreRequest {
    Date first;             ///< `dt1`
    Date last;              ///< `dt2`
    std::string monthYear;  ///< `vmes_ano`, "mm/yy": it names the chart's copy only
    bool summary = true;    ///< `vresumido`
};

/// The balance of the chart of accounts for a period, as the text of `teste.txt`. On the way the payables paid in
/// the period get their payment date as reference date, and the chart's copy of the year (`PL` + branches + year)
/// is written beside `plano` with the period's amounts.
std::string costCentreReport(const common::Station& station, const CostCentreRequest& request);

/// An account's code as the balance shows it: "10100010" is "1.01.0001".
std::string accountDisplay(const std::string& code);

/// `relpla`: "Relatório" > "Financeiro" > "Centro de Custo".
void showCostCentre(common::Station& station);

}  // namespace orvak::reports
