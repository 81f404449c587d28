/*
 * Shows a product's description, balance and price for a typed or picked code. Leaving the code
 * field finds the product, locks its row and copies the figures into the variables that the form
 * displays. The lock lives in `shown` until another product is looked up or the function returns.
 */
#include "stock/entries/price_query.h"

#include "data/tables/estoque.h"
#include "lookups/choice.h"
#include "lookups/products.h"
#include "platform/forms/form.h"
#include "stock/entries/direct_entries.h"

namespace orvak::stock {

namespace estoque = data::estoque;
using forms::Verdict;

void showPriceQuery(common::Station& station) {
    tables::Table products = station.open(estoque::table);
    std::string code;
    std::string description;
    Decimal balance;
    Decimal price;
    // Declared after `products`, so the held row is released before the table it came from goes
    // away.
    std::optional<tables::LockedRow> shown;

    lookups::ProductNarrowing narrowing;  // what the product list was narrowed to, while the screen is open
    forms::Form form{station.desktop(), "consulta", "Consulta Estoque"};
    auto& codeField = form.text("Código <F2>", code, estoque::codigo.width).named("vcodigo").upper();
    codeField.lookup([&] { return lookups::fieldOf(lookups::pickProduct(station, narrowing), estoque::codigo); });
    codeField.onLeave([&] {
        // An empty code looks nothing up, and a row already held stays held.
        if (code.empty()) return Verdict::stay();
        const std::optional<FoundProduct> found = findByCodeOrBarcode(products, code);
        if (!found) return form.refuse(std::string{unknownProductMessage}, {.icon = forms::Icon::warning});
        shown.reset();  // a row is held against a second lock through the same table
        shown = station.locked(products.lock(found->row));
        if (!shown) return Verdict::stay();
        // The typed text may have been a bar code; the field is rewritten with the product's own
        // code.
        code = (*shown)[estoque::codigo];
        description = (*shown)[estoque::desc];
        balance = (*shown)[estoque::quant];
        price = (*shown)[estoque::venda];
        return Verdict::goOn();
    });
    form.display("", description, estoque::desc.width).named("vdesc");
    auto& figures = form.row();
    figures.display("Saldo Atual", balance, "99,999,999.999").named("vsaldo_at");
    figures.display("Valor do Produto", price, "9,999,999.99").named("vvenda");
    form.closeButton();
    form.run();
}

}  // namespace orvak::stock
