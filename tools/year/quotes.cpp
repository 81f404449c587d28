/*
 * Lays out a second catalogue whose entries share a reference with this store's products, and
 * drives the quote screens in that catalogue's codes until the quote has become a sale. The two
 * halves meet in catalogueCode: the layout stores the codes that the quote later types, so it has
 * to come first. On the screens, the form, field or message is checked before the keys that depend
 * on it, so that a run gone astray stops near its cause.
 */
#include "year/quotes.h"

#include "data/tables/estoque.h"
#include "data/tables/outroest.h"
#include "platform/base/text.h"
#include "soak/inspection.h"
#include "year/steps.h"

namespace orvak::year {
namespace {

using forms::Key;

// Product 1001 gets R1001, which is written into both tables and so links them.
std::string referenceOf(int product) {
    return "R" + std::to_string(product);
}

/// Yes, where the question proposes No.
void yes(drive::Cashier& cashier) {
    cashier.timed([&] { cashier.pilot().press({forms::alt('S')}); });
}

}  // namespace

std::string catalogueCode(int product) {
    return "A" + std::to_string(product);
}

void layOutOtherStoreCatalogue(const std::string& root, const std::vector<int>& products) {
    namespace estoque = data::estoque;
    namespace outroest = data::outroest;
    soak::Inspection inspection{root};
    common::Station& station = inspection.station();
    tables::Table own = station.open(estoque::table);
    // The catalogue may not exist yet, unlike the store's own table, which is opened as it stands.
    tables::Table catalogue = station.file(outroest::table).openOrCreate();
    for (const int product : products) {
        const std::string code = std::to_string(product);
        // Each product has to be in the store's own table, since its row supplies the values of
        // the catalogue's entry.
        const tables::Row row = own.find(estoque::byCodigo, code).value();
        // The product gets its reference first; an update that fails throws before the catalogue
        // gains an entry that leads nowhere.
        own.update(row, [&](tables::Row& changed) { changed.set(estoque::codesp, referenceOf(product)); }).orThrow();
        // Apart from the code, A1001 against 1001, the entry repeats the fields of the row read
        // above, so that the two tables agree on them.
        catalogue.append(catalogue.blank()
                             .set(outroest::codigo, catalogueCode(product))
                             .set(outroest::desc, row[estoque::desc])
                             .set(outroest::emb, row[estoque::emb])
                             .set(outroest::venda, row[estoque::venda])
                             .set(outroest::prazo, row[estoque::prazo])
                             .set(outroest::classi, row[estoque::classi])
                             .set(outroest::codesp, referenceOf(product)));
    }
}

std::string quoteAndSell(drive::Cashier& cashier, const Quote& quote) {
    cashier.timed([&] { cashier.pilot().menu("Gerencial > Orçamento"); });
    cashier.expect(cashier.pilot().snapshot().id == "orcament", "the quotes");
    cashier.expectFocus("vfunc");
    // The Enter after the customer leads to the price tables, where a bare Enter goes on with what
    // is proposed.
    cashier.timedKeys(std::string{quote.seller} + "\n" + std::string{quote.customer} + "\n");
    cashier.expect(cashier.pilot().snapshot().id == "tabpr", "the price tables");
    cashier.timedKeys("\n");
    // Each turn types a code and a quantity of 1. The focus must then be back on the code, which
    // the next turn checks, or the line after the loop for the last product.
    for (const int product : quote.products) {
        cashier.expectFocus("vcodigo");
        cashier.timedKeys(catalogueCode(product) + "\n1\n");
    }
    cashier.expectFocus("vcodigo");
    press(cashier, Key::escape);
    cashier.expect(contains(cashier.pilot().snapshot().message, "Confirma Fechar Orçamento?"), "the quote's closing");
    yes(cashier);

    // The closed quote has its number from the sales' sequence.
    cashier.expectFocus("vcondicao");
    // Read while the field is still on the screen, since the steps below leave this form.
    const std::string number = valueOf(cashier, "vnota");
    // The condition, no discount, the total; then the budget on the roll.
    cashier.timedKeys(std::string{quote.condition} + "\n\n\n");
    cashier.expect(cashier.pilot().snapshot().id == "preview", "the budget");
    press(cashier, Key::escape);

    cashier.expectFocus("Gera Venda");
    press(cashier, Key::enter);
    cashier.expect(contains(cashier.pilot().snapshot().message, "Transformar Orcamento em vendas ?"),
                   "the question that makes the sale");
    yes(cashier);
    // Ends where it began, so that another quote can be opened from the menu.
    backToMainScreen(cashier);
    return number;
}

}  // namespace orvak::year
