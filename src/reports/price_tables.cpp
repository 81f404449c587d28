/*
 * Builds the two price tables in memory, as work tables for a layout to print. Both builders take
 * the same path: read the group names into a map, filter the stored rows, append one line for each
 * row that passes, and order the result. Lines are filled by field position, so the columns in
 * `emptyPrices` and `emptyReferences` must stay in the order of the enums `priceLine` and
 * `referenceLine`.
 */
#include "reports/price_tables.h"

#include "data/tables/estoque.h"
#include "data/tables/familia.h"
#include "data/tables/grupo.h"
#include "platform/base/text.h"
#include "reports/frame/business_rows.h"
#include "reports/profile_traits.h"

namespace orvak::reports {
namespace {

namespace estoque = data::estoque;
namespace familia = data::familia;
using tables::Row;

/// The group bounds are typed in twelve characters, and five of them make a range of references.
constexpr std::size_t groupWidth = 12;
constexpr std::size_t groupSignificant = 5;
constexpr int referenceSizes = 11;

// A code without an entry gives an empty name, so a product or reference of an unregistered group
// still gets its line.
std::string nameIn(const std::map<std::string, std::string>& names, const std::string& code) {
    const auto found = names.find(code);
    return found == names.end() ? std::string{} : found->second;
}

// For text columns only: `std::get` throws when the field holds a number.
std::string text(const WorkTable::Row& line, std::size_t field) {
    return std::get<std::string>(line[field]);
}

WorkTable emptyPrices() {
    return WorkTable{{textField("CODigo", 13), textField("desc", 50), numberField("quantidade", 7),
                      numberField("venda", 12, 2), numberField("prazo", 12, 2), numberField("COMPRA", 12, 3),
                      textField("grupo", 13), textField("NGRUPO", 25), numberField("CONSU", 12, 2),
                      textField("und", 3)}};
}

// Both sides are compared at twelve characters, blanks included. With both bounds empty, only
// products without a group pass; a last group "MALHA" takes "MALHA" itself but not "MALHA2", since
// "2" sorts after a blank.
bool inGroupRange(const Row& product, const ProductPriceFilters& filters) {
    const std::string group = padRight(left(product[estoque::grupo], groupWidth), groupWidth);
    return group >= padRight(filters.firstGroup, groupWidth) && group <= padRight(filters.lastGroup, groupWidth);
}

}  // namespace

WorkTable productPrices(const common::Station& station, const ProductPriceFilters& filters) {
    using namespace priceLine;
    const auto groups = namesByCode(station, data::grupo::table, data::grupo::numero, data::grupo::desc);
    const bool withPurchase = station.has(pricesWithPurchase);
    std::vector<Row> products;
    for (const auto& [productCode, product] : companyProducts(station)) {
        if (filters.all != "S" && !inGroupRange(product, filters)) continue;
        // Just an exact zero counts as no stock: 0.001 and negative quantities stay in.
        if (filters.nonZero == "S" && product[estoque::quant] == 0) continue;
        if (product[estoque::tabela] == "N") continue;
        products.push_back(product);
    }
    // The group is padded so that the code starts at the same place in each key. Products without
    // a group come first.
    sortStably(products, [](const Row& product) { return product.padded(estoque::grupo) + product[estoque::codigo]; });

    WorkTable table = emptyPrices();
    for (const Row& product : products) {
        // With the purchase profile the price column shows the retail price whatever `priceKind`
        // says. For 35 retail and 30 wholesale, "P" gives 30 without the profile and 35 with it.
        const bool retail = withPurchase || filters.priceKind != "P";
        WorkTable::Row& line = table.append();
        table.store(line, code, product[estoque::codigo]);
        table.store(line, description, product[estoque::desc]);
        table.store(line, quantity, product[estoque::quant]);
        table.store(line, price, retail ? product[estoque::venda] : product[estoque::prazo]);
        table.store(line, wholesale, product[estoque::prazo]);
        table.store(line, group, product[estoque::grupo]);
        table.store(line, groupName, nameIn(groups, product[estoque::grupo]));
        table.store(line, withTaxes, product[estoque::consu]);
        if (withPurchase) {
            table.store(line, purchase, product[estoque::compra]);
            table.store(line, unit, product[estoque::emb]);
        }
    }
    // This second sort leaves products of equal description in the group and code order made
    // above.
    if (filters.byDescription == "S") {
        sortStably(table.rows(), [](const WorkTable::Row& line) { return text(line, description); });
    }
    return table;
}

namespace {

WorkTable emptyReferences() {
    return WorkTable{{textField("CODigo", 5), textField("desc", 32), textField("tamanho", 44),
                      numberField("venda", 12, 2), numberField("prazo", 12, 2), textField("grupo", 13),
                      textField("DESCGRUPO", 25)}};
}

/// "P/M/G/": each size that is filled, followed by a slash.
std::string sizesOf(const Row& reference) {
    std::string sizes;
    // Sizes count from 1 and gaps close up: with sizes 1, 2, 3 and 5 filled the text has four
    // entries.
    for (int size = 1; size <= referenceSizes; ++size) {
        const std::string name = trim(reference[familia::tamN[size]]);
        if (!name.empty()) sizes += name + "/";
    }
    return sizes;
}

/// A text against typed bounds, over each bound's length.
bool within(const std::string& value, const std::string& low, const std::string& high) {
    // An empty bound leaves its side open, and a short upper bound takes whatever starts with it:
    // "MALHA" as the high bound admits "MALHA2".
    return left(value, length(low)) >= low && left(value, length(high)) <= high;
}

}  // namespace

WorkTable referencePrices(const common::Station& station, const ReferencePriceFilters& filters) {
    using namespace referenceLine;
    const auto groups = namesByCode(station, data::grupo::table, data::grupo::numero, data::grupo::desc);
    // When this is false the last group is ignored too. When it is true an empty last group must
    // not reach `within` as it is, because there it would mean no upper limit.
    const bool groupRange = !isBlank(left(filters.firstGroup, groupSignificant));
    // An empty final group is the five blanks the field starts with, which no group reaches.
    const std::string lastGroup = filters.lastGroup.empty() ? spaces(groupSignificant) : filters.lastGroup;
    const bool groupBreak = filters.groupBreak == "S";

    WorkTable table = emptyReferences();
    for (const Row& reference : station.open(familia::table).rows()) {
        if (!within(reference[familia::codigo], filters.firstCode, filters.lastCode)) continue;
        if (groupRange && !within(reference.padded(familia::grupo), filters.firstGroup, lastGroup)) continue;
        WorkTable::Row& line = table.append();
        table.store(line, code, reference[familia::codigo]);
        table.store(line, description, left(reference[familia::desc], 30));
        table.store(line, sizes, sizesOf(reference));
        table.store(line, retail, reference[familia::preco1]);
        table.store(line, wholesale, reference[familia::preco]);
        if (groupBreak) {
            table.store(line, group, reference[familia::grupo]);
            table.store(line, groupName, nameIn(groups, reference[familia::grupo]));
        }
    }
    const bool byCode = filters.byCode == "S";
    // Without the group break the group column was not filled, so the first thirteen characters
    // are the same in each key and the order runs by code or description across all groups.
    sortStably(table.rows(), [&](const WorkTable::Row& line) {
        return padRight(text(line, group), 13) + (byCode ? padRight(text(line, code), 5) : text(line, description));
    });
    return table;
}

}  // namespace orvak::reports
