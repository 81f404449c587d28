/*
 * Queues labels for one product after another in the tmpeti table and prints them in the layout of
 * the chosen model. The screen goes round from code to date to count and back to the code. The
 * first model only collects rows on each round and prints them when Escape closes the screen; the
 * other two print at every accepted count. The product found by the code field's check is shared
 * with the count handler, which queues nothing without it.
 */
#include "printing/labels/barcode_labels.h"

#include "data/tables/estoque.h"
#include "data/tables/tmpeti.h"
#include "lookups/choice.h"
#include "lookups/products.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "printing/labels/print_queue.h"

namespace orvak::printing::labels {
namespace {

using common::Station;
using forms::Verdict;
namespace estoque = data::estoque;
namespace tmpeti = data::tmpeti;

constexpr std::size_t narrowCode = 8;
constexpr int shortCode = 8;
constexpr int longCode = 13;

// The switch has no default, so a compiler can warn when a new model lacks its layout. The empty
// name after it is for a value outside the enumeration.
std::string_view layoutOf(BarCodeModel model) {
    switch (model) {
        case BarCodeModel::threeAcross:
            return "dt3x33x22";
        case BarCodeModel::wide:
            return "dt1x85x20";
        case BarCodeModel::tall:
            return "dt1x80x40";
    }
    return {};
}

/// Model 1 queues a row per label, its copies counting down; the others one row with all the copies.
void queueLabels(const Station& station, BarCodeModel model, const tables::Row& product, int count, Date madeOn) {
    tables::Table queue = station.open(tmpeti::table);
    const auto append = [&](Decimal copies) {
        tables::Row row = queue.blank();
        row.set(tmpeti::neti, copies).set(tmpeti::quant, copies).set(tmpeti::codigo, product[estoque::codigo]);
        row.set(tmpeti::codexp, product[estoque::codexp]).set(tmpeti::prazo, product[estoque::prazo]);
        row.set(tmpeti::venda, product[estoque::venda]).set(tmpeti::desc, left(product[estoque::desc], 30));
        row.set(tmpeti::dataeti, madeOn);
        queue.append(row);
    };
    if (model != BarCodeModel::threeAcross) return append(count);
    // A count of 3 queues three rows with 3, 2 and 1 copies; a count of 0 queues none.
    for (int copies = count; copies > 0; --copies) append(copies);
}

}  // namespace

void printBarCodeLabels(Station& station, BarCodeModel model) {
    std::string code;
    std::string description;
    int count = 0;
    Date madeOn;
    std::optional<tables::Row> product;
    // The entry length follows the width of the code column: 8 for a column of 8, otherwise 13.
    const int codeLength = estoque::codigo.width == narrowCode ? shortCode : longCode;

    lookups::ProductNarrowing narrowing;  // what the product list was narrowed to, while the screen is open
    forms::Form form{station.desktop(), "etqgeral", ""};
    auto& codeField = form.text("Código do produto :", code, codeLength).named("vcodigo").upper();
    codeField.lookup([&] { return lookups::fieldOf(lookups::pickProduct(station, narrowing), estoque::codigo); });
    codeField.onLeave([&](forms::Key key) {
        // Tested before anything is cleared, so the slash key leaves the product found earlier,
        // and its description, in place.
        if (key == forms::Key::slash) return Verdict::stay();
        // Every label needs its product: an empty code stays here.
        product.reset();
        description.clear();
        if (trim(code).empty()) return Verdict::stay();
        product = station.open(estoque::table).find(estoque::byCodigo, code);
        if (!product) return form.refuse("Codigo não Cadastrado");
        description = (*product)[estoque::desc];
        return Verdict::goOn();
    });
    form.label(description).named("vdesc");
    form.date("Data de fabricação :", madeOn).named("vfabem");
    form.integer("Numero de etiquetas :", count, 4).keeps(tmpeti::neti).named("vnumero").onLeave([&] {
        // The count can be reached without a product, and *product must not be read then.
        if (!product) return Verdict::goTo(codeField);
        queueLabels(station, model, *product, count, madeOn);
        // The rows have to be in the queue before it is printed. The first model skips this step
        // and leaves its rows for Escape.
        if (model != BarCodeModel::threeAcross) printQueue(station, layoutOf(model), choicesFromSettings(station));
        // Only the first model starts its next product at zero; the others offer the same count
        // again.
        if (model == BarCodeModel::threeAcross) count = 0;
        return Verdict::goTo(codeField);
    });
    // The first model's rows are printed here, in one go and before the form closes. For the
    // others Escape just closes, as their labels are already out.
    form.onKey(forms::Key::escape, [&] {
        if (model == BarCodeModel::threeAcross) printQueue(station, layoutOf(model), choicesFromSettings(station));
        form.close();
    });
    form.run();
}

}  // namespace orvak::printing::labels
