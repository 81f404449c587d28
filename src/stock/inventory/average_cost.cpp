/*
 * Works out average purchase costs in two passes: the first adds up amount and quantity per
 * product code over the entries that `isPurchase` accepts, the second divides them and stores the
 * result in the products. Both passes meet only in the map `byCode`.
 */
#include "stock/inventory/average_cost.h"

#include <unordered_map>

#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "platform/base/text.h"

namespace orvak::stock {
namespace {

using namespace data;

struct Purchases {
    Decimal amount;
    Decimal quantity;
};

// A note number such as "000123" reads as 123 and counts, while a blank one does not. The date
// limit includes the day `upTo` itself.
bool isPurchase(const tables::Row& entry, Date upTo) {
    if (leadingInteger(trim(entry[entra::n_fiscal])) <= 0) return false;
    return upTo.empty() || entry[entra::dataen] <= upTo;
}

}  // namespace

void updateAverageCosts(const common::Station& station, Date upTo) {
    std::unordered_map<std::string, Purchases> byCode;
    for (const tables::Row& entry : station.open(entra::table).rows()) {
        if (!isPurchase(entry, upTo)) continue;
        Purchases& purchases = byCode[entry[entra::codigo]];
        // `totalipi` is added outside the product, as it belongs to the whole line: 10 units at
        // 5.00 with 2.00 of IPI make 52.00, or 5.20 each.
        purchases.amount += entry[entra::compra] * entry[entra::quant_e] + entry[entra::totalipi];
        purchases.quantity += entry[entra::quant_e];
    }

    tables::Table products = station.open(estoque::table);
    const tables::Rows company = products.rows(estoque::byCodigo);
    station.succeeded(products.updateAll(company, [&](tables::Row& product) {
        const auto found = byCode.find(product[estoque::codigo]);
        if (found == byCode.end()) return;
        const Purchases& purchases = found->second;
        // Keeps the division away from a zero quantity, and keeps sums that net to zero or less
        // from replacing the stored cost.
        if (purchases.amount > 0 && purchases.quantity > 0)
            product.set(estoque::prsug, purchases.amount / purchases.quantity);
    }));
}

}  // namespace orvak::stock
