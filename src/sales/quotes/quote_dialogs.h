#pragma once

#include <optional>
#include <string>

#include "sales/sale/sale.h"

// The small screens of a quote, which any screen that keeps its lines in the quote tables opens with the same keys:
// F3 a line, F4 the whole quote, F2 in the number field a stored quote.
namespace orvak::quotes {

/// `canitem`: asks for a line's number and, after "Sim", takes that line out. Answers whether it did.
bool askToCancelLine(sale::Sale& quote);

/// `canorc`: after "Sim", takes out the whole quote, lines and header. Answers whether it did: the caller then closes.
bool askToCancelQuote(sale::Sale& quote);

/// `visorc`: the number of a stored quote of `headers`, or nothing after Esc.
std::optional<std::string> pickQuote(common::Station& station, const tables::TableDef& headers);

}  // namespace orvak::quotes
