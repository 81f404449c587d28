#pragma once

#include <optional>
#include <string>

#include "platform/print/report.h"
#include "printing/document.h"

// `ORCamentobob8`: a budget, that is a quote, on paper. Its text copy goes to the station's print file for the
// dot-matrix printer, and its rows (`ROMANEIO`) to one of two layouts, which the screen shows in the preview.
namespace orvak::quotes {

/// `relop`: which layout the budget takes.
enum class BudgetPaper { a4 = 1, roll = 2 };

/// `relop` as the budget screens set it: "1" or "2"; any other takes no layout.
std::optional<BudgetPaper> budgetPaperOf(std::string_view relop);

/// The text copy: the customer block at the top of each page of 31 lines, the lines, and the totals.
std::string budgetText(const printing::Document& quote);

/// `ORCAMEN` on A4 and `ORCA2` on the roll, over one row of `ROMANEIO` for each line.
print::Report budgetReport(const printing::Document& quote, std::string_view condition, BudgetPaper paper,
                           const std::map<std::string, std::string>& pictures = {});

/// The discount as a percentage of what the lines came to; 0 when they came to nothing.
Decimal discountPercent(const tables::Row& header);

/// Writes the text copy and previews the layout, from which it can be printed. Without a layout only the text copy is
/// written.
void printBudget(common::Station& station, const std::string& quote, std::string_view condition,
                 std::optional<BudgetPaper> paper);

}  // namespace orvak::quotes
