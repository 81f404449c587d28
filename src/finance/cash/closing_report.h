#pragma once

#include <string>

#include "finance/cash/closing_figures.h"

namespace orvak::finance {

/// The day's cash closing report, as printer text: the money, then the stock, the sellers and the due dates.
std::string closingReport(const ClosingFigures& figures);

/// The report as the closing files keep it: every line, the first empty one too, filled to 60 characters; a longer one,
/// as where a figure grew past its picture, is kept whole.
std::string closingFileText(const std::string& report);
/// The same lines printed again, each after a line end.
std::string printedAgain(const std::string& report);

}  // namespace orvak::finance
