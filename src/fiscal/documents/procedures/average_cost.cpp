/*
 * Works a purchase note into the average cost of its products, and can take a line out again. To
 * include a note, its lines and their products are locked, the new figures are set on the locked
 * rows in memory, and then products and lines are committed, directly or through a caller's
 * journal. The mark `jacalculou` on a line keeps it from being counted twice. Every average comes
 * from the stock and cost noted on the line, through `averageWith`.
 */
#include "fiscal/documents/procedures/average_cost.h"

#include <map>
#include <vector>

#include "common/access/price_rights.h"
#include "common/station/station.h"
#include "common/stock/posting_journal.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "fiscal/documents/profile_traits.h"
#include "platform/base/picture.h"

namespace orvak::documents {

using common::Station;
using tables::LockedRow;
using tables::Row;
namespace entra = data::entra;
namespace estoque = data::estoque;

namespace {

// Whether `outrasdesp` and `totalipi` of the line raise the cost, or only its price does.
enum class Charges { leftOut, included };

using Products = std::map<std::string, LockedRow>;

/// The average once `quantity` at the line's price, and `charges`, have joined the stock that there was before it.
std::optional<Decimal> averageWith(const Row& line, Decimal quantity, Decimal charges = 0) {
    // 10 units at 5.00 joined by 10 at 7.00 give (50 + 70) / 20 = 6.00; charges of 20 make it
    // 7.00. A negative quantity takes units out.
    const Decimal units = line[entra::quant_ant] + quantity;
    // With no units left there is nothing to divide by, as when 10 are taken from 10.
    if (units.isZero()) return std::nullopt;
    return (line[entra::prcustoant] * line[entra::quant_ant] + quantity * line[entra::compra] + charges) / units;
}

// An empty optional compares as less than 0, so no average, a zero one and a negative one alike
// leave `medio` as it was.
void setAverage(const Station& station, Row& product, std::optional<Decimal> average) {
    if (average > 0 && station.has(keepsAverageCost)) product.set(estoque::medio, *average);
}

/// The average cost follows the purchases: no act of the user on the cost.
tables::Table productsForCost(const Station& station) {
    return common::ownFlow(station, station.file(estoque::table), {common::PriceRight::cost}).open();
}

Result<Products> lockProducts(const Station& station, const std::vector<LockedRow>& lines) {
    auto table = productsForCost(station);
    Products products;
    for (const Row& line : lines) {
        // Lines with the same code share one locked row, so a later line sees what an earlier one
        // set.
        if (products.contains(line[entra::codigo])) continue;
        auto product = table.lock(estoque::byCodigo, line[entra::codigo]);
        // A product that does not exist is left out and does not stop the pass; its line is still
        // marked. Any other failure ends the pass before anything is changed.
        if (product) {
            products.emplace(line[entra::codigo], std::move(*product));
        } else if (!tables::isMissing(product.error())) {
            return product.error();
        }
    }
    return products;
}

void includeLine(const Station& station, Row& line, Row& product, Charges charges) {
    if (charges == Charges::leftOut) return setAverage(station, product, averageWith(line, line[entra::quant_e]));

    // Read before `setAverage` overwrites it, because the line records it at the end.
    const Decimal before = product[estoque::medio];
    // A zero cost would count the old stock as free: 10 at 0 and 10 at 7.00 average 3.50, where an
    // old cost of 5.00 gives 6.00.
    if (line[entra::prcustoant].isZero()) line.set(entra::prcustoant, before);
    const Decimal extra = line[entra::outrasdesp] + line[entra::totalipi];
    setAverage(station, product, averageWith(line, line[entra::quant_e], extra));
    // The line ends up with the product's average from just before it, even if the sum used
    // another figure of its own.
    line.set(entra::prcustoant, before);
}

Result<void> include(const Station& station, std::string_view note, std::string_view supplier, Charges charges,
                     const AverageCostWrite& journaled = {}) {
    auto entries = station.open(entra::table);
    auto lines = entries.lockAll(entries.matching(entra::byNotaFornec, {note, supplier}));
    if (!lines) return lines.error();
    // Lines already counted drop out, so repeating the call changes nothing and still succeeds.
    std::erase_if(*lines, [](const Row& line) { return !line[entra::jacalculou].empty(); });
    if (lines->empty()) return {};
    auto products = lockProducts(station, *lines);
    if (!products) return products.error();

    // Copied before the loop below alters the locked rows; the journal needs each row as it was
    // and as it becomes.
    std::vector<Row> linesBefore{lines->begin(), lines->end()};
    std::map<std::string, Row> productsBefore;
    for (const auto& [code, product] : *products) productsBefore.emplace(code, product);
    for (LockedRow& line : *lines) {
        line.set(entra::jacalculou, "S");
        const auto product = products->find(line[entra::codigo]);
        if (product != products->end()) includeLine(station, line, product->second, charges);
    }
    const auto write = [&] {
        for (auto& [code, product] : *products) product.commit();
        for (LockedRow& line : *lines) line.commit();
    };
    if (!journaled) {
        write();
        return {};
    }
    // The lines' marks last: once the last is in, the pass stands whole.
    common::PostingJournal journal;
    for (const auto& [code, product] : *products) journal.change(estoque::table, productsBefore.at(code), product);
    for (std::size_t line = 0; line < lines->size(); ++line)
        journal.change(entra::table, linesBefore[line], (*lines)[line]);
    // The caller gets the journal and must run `write` itself, during this call: it refers to
    // local rows that are gone afterwards.
    journaled(journal, write);
    return {};
}

}  // namespace

Result<void> includeInAverageCost(Station& station, std::string_view note, std::string_view supplier,
                                  const AverageCostWrite& journaled) {
    return include(station, note, supplier, Charges::leftOut, journaled);
}

Result<void> includeWithChargesInAverageCost(Station& station, std::string_view note, std::string_view supplier) {
    return include(station, note, supplier, Charges::included);
}

// Undoes a line by a negative quantity: 30 units at 6.00 less 10 at 7.00 give (180 - 70) / 20 =
// 5.50. The line itself is not changed, so its mark stays.
Result<void> excludeFromAverageCost(Station& station, const Row& line) {
    const auto average = averageWith(line, -line[entra::quant_e]);
    if (!average) return {};
    // The text is only for the message, and appears even where `setAverage` then keeps the old
    // cost; the product gets the unformatted average.
    station.tell(formatFixed(*average, 10, 2), "");
    auto products = productsForCost(station);
    return products.updateAll(products.matching(estoque::byCodigo, line[entra::codigo]),
                              [&](Row& product) { setAverage(station, product, average); });
}

}  // namespace orvak::documents
