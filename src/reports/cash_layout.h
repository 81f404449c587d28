#pragma once

#include <string>
#include <vector>

#include "reports/cash_book.h"

// What the layouts and screens of the cash reports share.
namespace orvak::reports {

/// The amounts of the movement columns.
inline constexpr const char* movementPicture = "99,999,999.99";

/// "Período: 01/03/2026 a 31/03/2026".
std::string periodOf(const CashRange& range);

/// Lines of plain text beneath a report's totals, as they were given.
void addTextLines(print::Report& report, const std::vector<std::string>& lines);

/// "Fechar o Caixa ?", No being the default.
bool askToCloseTheCash(const common::Station& station);

}  // namespace orvak::reports
