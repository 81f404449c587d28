/*
 * Ties a row of the other store's catalogue to this store's stock through a shared reference.
 * supplyOf finds the row that stands behind an item when it is entered, and checkSupply tests the
 * quantity typed for it. Both read the stock table anew, so a later check sees what has changed
 * since.
 */
#include "sales/quotes/other_store.h"

#include "data/tables/estoque.h"
#include "data/tables/outroest.h"
#include "platform/base/text.h"

namespace orvak::quotes {
namespace {

namespace estoque = data::estoque;
using tables::Row;

constexpr char attention[] = "Atenção";

tables::Rows rowsOfReference(const common::Station& station, std::string_view reference) {
    return station.open(estoque::table).matching(estoque::byCodesp, reference);
}

}  // namespace

bool sellsFromOtherStore(const common::Station& station) {
    return station.file(data::outroest::table).exists();
}

Supply supplyOf(const common::Station& station, const Row& otherProduct) {
    const std::string reference = otherProduct[data::outroest::codesp];
    if (isBlank(reference)) return {.refusal = Refusal{"Produto faltando referencia alternativa", ""}};
    const tables::Rows own = rowsOfReference(station, reference);
    if (own.empty()) {
        return {.refusal = Refusal{"Refencia alternativa não cadastrada no estoque da loja", attention}};
    }
    // With rows of 0, 4 and 9 in stock, the second is taken: the first that has any, not the
    // fullest.
    for (const Row& product : own) {
        if (product[estoque::quant] > 0) return {.own = product};
    }
    return {.refusal = Refusal{"Referencia sem estoque", ""}};
}

std::optional<Refusal> checkSupply(const common::Station& station, std::string_view reference, Decimal quantity) {
    // A quantity of 2 is refused before any row is read, so the loop below only ever looks for 1.
    if (quantity != 1) return Refusal{"Valor tem quer ser 1", attention};
    std::string lastSeen;
    for (const Row& product : rowsOfReference(station, reference)) {
        if (product[estoque::quant] >= quantity) return std::nullopt;
        lastSeen = product[estoque::codigo];
    }
    return Refusal{"Produto->" + lastSeen + " em loja sem saldo suficiente para venda", attention};
}

}  // namespace orvak::quotes
