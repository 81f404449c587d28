#include "stock/entries/cfop_sums.h"

#include <array>

#include "common/printer/hand_off.h"
#include "common/screens/viewers.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/print/line_writer.h"

namespace orvak::stock {
namespace {

constexpr int figureWidth = 13;
constexpr std::size_t figureCount = 8;

std::array<Decimal, figureCount> figuresOf(const TypedItem& item) {
    return {item.quantidade, item.subtotal(), item.totalipi,   item.baseicms,
            item.vlicms,     item.odesconto,  item.totalbsub1, item.totalvsub1};
}

void writeFigures(print::LineWriter& out, std::string_view first, const std::array<Decimal, figureCount>& figures) {
    out.line(padRight(first, 14));
    for (const Decimal figure : figures) out.add(" ", formatFixed(figure, figureWidth, 2));
}

}  // namespace

std::string cfopSums(const std::vector<TypedItem>& items, const std::string& cfop, Decimal rate) {
    print::LineWriter out;
    out.line("Itens da nota por cfop ", cfop, " aliquota ", formatFixed(rate, 5, 2));
    out.line(padRight("Codigo", 14), " ", padLeft("Quantidade", figureWidth), " ", padLeft("SubTotal", figureWidth),
             " ", padLeft("Valor IPI", figureWidth), " ", padLeft("Base ICMS", figureWidth), " ",
             padLeft("Valor ICMS", figureWidth), " ", padLeft("Desconto", figureWidth), " ",
             padLeft("Base ST", figureWidth), " ", padLeft("Valor ST", figureWidth));
    std::array<Decimal, figureCount> sums{};
    for (const TypedItem& item : items) {
        if (trim(item.cfop) != trim(cfop) || item.aliqicmsp != rate) continue;
        const std::array<Decimal, figureCount> figures = figuresOf(item);
        writeFigures(out, item.codigo, figures);
        for (std::size_t at = 0; at < figureCount; ++at) sums[at] += figures[at];
    }
    writeFigures(out, "TOTAL", sums);
    return out.text();
}

void showCfopSums(common::Station& station, const std::vector<TypedItem>& items) {
    std::string cfop;
    Decimal rate;
    forms::Form form{station.desktop(), "scfop", "Somar  CFOP"};
    form.number("Aliquota", rate, "99.99").named("aliquota");
    form.masked("CFOP", cfop, "9999").named("cfop").onLeave([&] {
        common::savePrintFile(station, cfopSums(items, cfop, rate));
        common::showTextReport(station, "Itens da nota por cfop");
        return form.close();
    });
    form.run();
}

}  // namespace orvak::stock
