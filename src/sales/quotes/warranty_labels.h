#pragma once

#include <string>
#include <vector>

#include "platform/print/report.h"
#include "sales/sale/sale.h"

// `itensorc`: the lines of the quote on screen, and the warranty labels of their pieces, in four layouts named after
// the metal of the piece (`lbzem1` to `lbzem4`).
namespace orvak::quotes {

/// One line of the quote, as the list shows it (`SAIDAOC`).
struct LabelLine {
    Decimal item;
    std::string code;
    std::string description;
    Decimal quantity;
    std::string quote;
    /// The user's delete mark: the line has no label in the run over all lines.
    bool leftOut = false;
};

/// The kinds of label, 1 to 4, as the product groups name them in `etq`.
inline constexpr int labelKinds = 4;

/// The label of one line in the layout of that kind.
print::Report warrantyLabelOf(const common::Station& station, const tables::TableDef& catalogue, const LabelLine& line,
                              int kind);

/// The kind of label that the group of the line's product takes, or none.
std::optional<int> labelKindOf(const common::Station& station, const tables::TableDef& catalogue,
                               const LabelLine& line);

/// The screen, over the lines of the quote.
void showQuoteLabels(common::Station& station, const sale::Sale& quote);

}  // namespace orvak::quotes
