/*
 * Takes stored lines, or a whole quote, out of the tables named by the quote's policy. Both
 * functions work in two stages: they lock the rows and test everything that can fail, and only
 * then remove. An early return therefore leaves the lines as they were, and the locks go with the
 * local variables. After a removal `reload` brings the quote in memory back in line with storage.
 */
#include "sales/quotes/quote_removal.h"

#include "data/tables/estoque.h"
#include "data/tables/proposta.h"
#include "sales/sale/holding.h"

namespace orvak::quotes {
namespace {

namespace estoque = data::estoque;
namespace proposta = data::proposta;
using tables::LockedRow;
using tables::Row;

/// Whether another terminal is working on the product of the line. Only this store's own stock is asked.
Result<void> testProduct(const sale::Sale& quote, const Row& line) {
    if (quote.policy().products != &estoque::table) return {};
    tables::Table products = quote.station().open(estoque::table);
    const auto product = products.find(estoque::byCodigo, line[proposta::codigo]);
    if (!product) return {};
    // The lock serves only as a question and is let go on return. A product that is no longer in
    // the table has nothing to lock and does not stop the removal.
    auto held = sale::holding(products.lock(*product));
    if (!held) return held.error();
    return {};
}

}  // namespace

Result<void> removeQuoteLine(sale::Sale& quote, int item) {
    const auto& lines = quote.lines();
    const auto line = std::ranges::find_if(lines, [&](const Row& row) { return row[proposta::item] == item; });
    if (line == lines.end()) return refusal("Não é permitido excluir o item especificado nesta nota");

    tables::Table stored = quote.station().open(*quote.policy().lines);
    const tables::KeyValues key{quote.number(), (*line)[proposta::cliente], (*line)[proposta::tipo_c_d],
                                (*line)[proposta::codigo]};
    auto held = sale::holding(stored.lockAll(stored.matching(proposta::byNotaCliente, key)));
    if (!held) return held.error();
    std::erase_if(*held, [&](const Row& row) { return row[proposta::item] != item; });
    if (held->empty()) return refusal("Não é permitido excluir o item especificado nesta nota");
    if (auto tested = testProduct(quote, *line); !tested) return tested;

    for (LockedRow& row : *held) row.remove();
    quote.reload();
    return {};
}

Result<void> removeQuote(sale::Sale& quote) {
    tables::Table stored = quote.station().open(*quote.policy().lines);
    // The number alone as key matches the lines of every customer, type and product under it.
    auto lines = sale::holding(stored.lockAll(stored.matching(proposta::byNotaCliente, quote.number())));
    if (!lines) return lines.error();
    for (const Row& line : *lines) {
        if (auto tested = testProduct(quote, line); !tested) return tested;
    }
    // The last that may fail: the lines are held already.
    if (auto removed = quote.removeHeader(); !removed) return removed;
    for (LockedRow& line : *lines) line.remove();
    quote.reload();
    return {};
}

}  // namespace orvak::quotes
