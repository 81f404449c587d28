/*
 * Lists the items of a note that share one CFOP and one ICMS rate, and adds up their figures.
 * `showCfopSums` asks for the rate and the CFOP, `cfopSums` turns the matching items into text,
 * and that text is saved as the print file and shown in the viewer. The table `figures` drives
 * both the columns of a line and the totals below the rule, so the two stay in step.
 */
#include "stock/entries/cfop_sums.h"

#include <array>

#include "common/printer/hand_off.h"
#include "common/screens/viewers.h"
#include "data/tables/estoque.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::stock {
namespace {

// These names are fixed text, not built from `figures`: a column added or moved there has to be
// changed here as well.
constexpr std::string_view heading =
    "codigo             ,quantid       ,subtotal    ,totalipi    ,baseicms      ,vlicms   ,odesconto  ,totalbsub1  "
    ",totalvsub1";
constexpr std::size_t ruleWidth = 126;
constexpr std::string_view lineEnd = "\r\n";

/// One summed column: how the item table of the note keeps the figure, and the label of its total.
struct Figure {
    std::string_view totalLabel;
    // Applies to the item lines; the totals use the decimals but no width.
    std::size_t width;
    int decimals;
    Decimal (*of)(const TypedItem&);
};

const std::array figures{
    Figure{"QUANTIDADADE:", 13, 4, [](const TypedItem& item) { return item.quantidade; }},
    Figure{"TOTAL.......:", 12, 6, [](const TypedItem& item) { return item.subtotal(); }},
    Figure{"TOTALIPI....:", 12, 2, [](const TypedItem& item) { return item.totalipi; }},
    Figure{"BASEICMS....:", 12, 2, [](const TypedItem& item) { return item.baseicms; }},
    Figure{"VLICMS......:", 12, 2, [](const TypedItem& item) { return item.vlicms; }},
    Figure{"DESCONTO....:", 12, 2, [](const TypedItem& item) { return item.odesconto; }},
    Figure{"TOTALBSUB...:", 12, 2, [](const TypedItem& item) { return item.totalbsub1; }},
    Figure{"TOTALVSUB...:", 12, 2, [](const TypedItem& item) { return item.totalvsub1; }},
};

}  // namespace

// A blank CFOP gives an empty text, without even the heading. A CFOP that no item has still gives
// the heading, the rule and totals of zero.
std::string cfopSums(const std::vector<TypedItem>& items, const std::string& cfop, Decimal rate) {
    if (trim(cfop).empty()) return {};
    std::vector<std::string> lines{std::string{heading}};
    std::array<Decimal, figures.size()> totals{};
    for (const TypedItem& item : items) {
        // Both must match, the CFOP without its outer blanks and the rate exactly: items of 5102
        // at 0 and at 18 come out in separate listings.
        if (trim(item.cfop) != trim(cfop) || item.aliqicmsp != rate) continue;
        std::string line = padRight(item.codigo, data::estoque::codigo.width);
        for (std::size_t at = 0; at < figures.size(); ++at) {
            // As the item table holds it: rounded to the column's decimals. One too wide for its column is printed
            // whole rather than as asterisks, so that the listing never hides an amount.
            const Decimal value = figures[at].of(item).rounded(figures[at].decimals);
            line += " " + formatFixed(value, figures[at].width, figures[at].decimals);
            // The rounded value is added, so a total equals the sum of the printed lines:
            // 60,000000 and 10,308643 give 70,308643.
            totals[at] += value;
        }
        lines.push_back(std::move(line));
    }
    lines.push_back(repeat("-", ruleWidth));
    for (std::size_t at = 0; at < figures.size(); ++at) {
        // Width 0 leaves the total unpadded, right after its label.
        lines.push_back(std::string{figures[at].totalLabel} + " " + formatFixed(totals[at], 0, figures[at].decimals));
    }
    return join(lines, lineEnd) + std::string{lineEnd};
}

void showCfopSums(common::Station& station, const std::vector<TypedItem>& items) {
    // Declared before the form, because its fields and the handler refer to them while it runs.
    std::string cfop;
    Decimal rate;
    forms::Form form{station.desktop(), "scfop", "Somar  CFOP"};
    form.number("Aliquota", rate, "99.99").named("aliquota");
    // Leaving this field starts the listing, so the rate comes first on the form. The viewer is
    // given a title and no text, which is why the listing is saved before it opens.
    form.masked("CFOP", cfop, "9999").named("cfop").onLeave([&] {
        common::savePrintFile(station, cfopSums(items, cfop, rate));
        common::showTextReport(station, "Itens da nota por cfop");
        return form.close();
    });
    form.run();
}

}  // namespace orvak::stock
