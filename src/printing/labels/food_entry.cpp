#include "printing/labels/food_entry.h"

#include "common/printer/hand_off.h"
#include "common/screens/viewers.h"
#include "data/tables/estoque.h"
#include "data/tables/tmpeti.h"
#include "lookups/choice.h"
#include "lookups/products.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/print/line_writer.h"
#include "printing/labels/layout_dialogs.h"
#include "printing/labels/pieces.h"
#include "printing/labels/print_queue.h"
#include "printing/labels/profile_traits.h"

namespace orvak::printing::labels {
namespace {

using common::Station;
using forms::Verdict;
namespace estoque = data::estoque;
namespace tmpeti = data::tmpeti;

constexpr std::string_view notRegistered = "Codigo não Cadastrado";
constexpr int codeLength = 13;
constexpr int textLength = 10;
constexpr int countDigits = 4;

/// Queues the product with what was typed for it, so that a product left in the queue keeps its own dates.
void queueFoodLabel(const Station& station, const tables::Row& product, Decimal count, Date madeOn, Date expiry,
                    const std::string& weight, const std::string& lot) {
    tables::Table queue = station.open(tmpeti::table);
    tables::Row row = queue.blank();
    row.set(tmpeti::codigo, product[estoque::codigo]).set(tmpeti::neti, count).set(tmpeti::quant, count);
    row.set(tmpeti::codexp, product[estoque::codexp]).set(tmpeti::prazo, product[estoque::prazo]);
    row.set(tmpeti::venda, product[estoque::venda]).set(tmpeti::desc, left(product[estoque::desc], 30));
    row.set(tmpeti::dataeti, madeOn).set(tmpeti::datavali, expiry).set(tmpeti::pesoliq, weight);
    row.set(tmpeti::lote, lot);
    queue.append(row);
}

std::string labelPrice(Decimal price) {
    return price > 0 ? priced(price, "999,999.99") : spaces(10);
}

}  // namespace

void enterFoodLabels(Station& station) {
    std::string code;
    std::string description;
    Decimal count;
    Date madeOn;
    Date expiry;
    std::string weight;
    std::string lot;
    tables::Row product = station.open(estoque::table).blank();

    lookups::ProductNarrowing narrowing;  // what the product list was narrowed to, while the screen is open
    forms::Form form{station.desktop(), "etqbrumo", ""};
    auto& codeField = form.text("Código do produto :", code, codeLength).named("vcodigo").upper();
    codeField.lookup([&] { return lookups::fieldOf(lookups::pickProduct(station, narrowing), estoque::codigo); });
    codeField.onLeave([&](forms::Key key) {
        if (key == forms::Key::slash) return Verdict::stay();
        if (trim(code).empty()) {
            // A blank code closes the field for the rest of the screen's life.
            product = station.open(estoque::table).blank();
            codeField.disable();
            return Verdict::goOn();
        }
        const std::optional<tables::Row> found = station.open(estoque::table).find(estoque::byCodigo, code);
        if (!found) {
            // The last product's description would stand beside a code that names none.
            description.clear();
            return form.refuse(std::string{notRegistered});
        }
        product = *found;
        description = (*found)[estoque::desc];
        return Verdict::goOn();
    });
    form.display("", description, 50).named("vdesc");
    form.date("Data de fabricação :", madeOn).named("vfabem");
    form.date("Data de validade :", expiry).named("vvalidoate");
    form.text("Peso liquido :", weight, textLength).named("vpesoliquido");
    form.text("Lote", lot, textLength).named("vlote");
    form.number("Numero de etiquetas :", count, "9999").keeps(tmpeti::neti).named("vnumero").onLeft([&](forms::Key) {
        queueFoodLabel(station, product, count, madeOn, expiry, weight, lot);
        chooseLabelLayout(station, "etqfm1", choicesFromSettings(station));
    });
    form.run();
}

std::string productLabelSheet(const Product& product, int count) {
    const std::string code = left(trim(product.codigo), 8);
    const std::string shown = padRight(code, 8) + " " + labelPrice(product.venda);
    print::LineWriter out;
    out.add("\x0f");
    for (int label = 0; label < count; label += 2) {
        const std::string right = label + 1 < count ? shown : spaces(8) + " " + labelPrice(0);
        out.line(shown, spaces(51), right);
        out.emptyLines(2);
    }
    out.add("\x12");
    return out.text();
}

void showProductLabelReport(Station& station) {
    std::string code;
    int count = 0;
    lookups::ProductNarrowing narrowing;  // what the product list was narrowed to, while the screen is open
    forms::Form form{station.desktop(), "retipro", "Relatório Etiqueta de Produto"};
    auto& codeField = form.text("Codigo ", code, codeLength).named("vcodigo").upper();
    codeField.lookup([&] { return lookups::fieldOf(lookups::pickProduct(station, narrowing), estoque::codigo); });
    codeField.onLeave([&](forms::Key key) {
        if (key == forms::Key::slash) return Verdict::stay();
        if (trim(code).empty()) return form.refuse("Codigo Invalido");
        if (!station.open(estoque::table).contains(estoque::byCodigo, code))
            return form.refuse(std::string{notRegistered});
        return Verdict::goOn();
    });
    form.integer("Quantidade", count, countDigits).keeps(tmpeti::neti).named("vquant").onLeave([&] {
        if (station.has(trait::productLabelSheet)) {
            common::savePrintFile(station, productLabelSheet(productOf(station, code), count));
            common::showTextReport(station, "ETIQUETA DE PRODUTO");
        }
        return Verdict::goTo(codeField);
    });
    form.run();
}

}  // namespace orvak::printing::labels
