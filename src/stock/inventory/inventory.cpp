/*
 * Builds the rows of the inventory: it refreshes the average costs, reads the products either live
 * or as rebuilt for a past date, drops those that the choice leaves out, and sorts the rest.
 * `inventoryLines` drives this and hands each product through `isListed`, `costOf` and `nameOf`.
 * The result holds plain values, so the output code needs no table for it.
 */
#include "stock/inventory/inventory.h"

#include <algorithm>
#include <map>

#include "common/installation/preparation.h"
#include "common/stock/movement_sum.h"
#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "data/tables/subgrupo.h"
#include "platform/base/text.h"
#include "stock/inventory/average_cost.h"
#include "stock/profile_traits.h"

namespace orvak::stock {
namespace {

using namespace data;
using tables::Row;

/// The widths over which the screen's group fields compare.
constexpr std::size_t groupWidth = 12;
constexpr std::size_t subgroupWidth = 13;
// Serves both as the cut of the description and as its width in the subgroup sort key, so the two
// must stay the same.
constexpr std::size_t listedDescription = 42;

// Padding both sides to one width keeps trailing blanks from making equal groups differ.
std::string over(std::string_view text, std::size_t width) {
    return padRight(text, width);
}

/// Compares as far as the bound goes, so that a code that begins with the last code counts as equal to it.
bool isInRange(const std::string& code, const InventoryChoice& choice) {
    const std::string first = trim(choice.firstCode);
    if (first.empty()) return true;
    const std::string last = trim(choice.lastCode);
    // Bounds compare as text. With "10" to "20", "105" and "205" are in, since their first two
    // characters are "10" and "20"; "21" is out, and so is "1", which sorts before "10".
    if (left(code, length(first)) < first) return false;
    return last.empty() || left(code, length(last)) <= last;
}

// A product has to pass every test, so the filters add up. Type "I" is left out whatever the
// choice says.
bool isListed(const Row& product, const InventoryChoice& choice, const std::string& company) {
    const Decimal balance = product[estoque::quant];
    const std::string group = over(product[estoque::grupo], groupWidth);
    // Only exact zeros fall out here; negative balances stay in the list.
    if (!choice.withZeroBalances && balance.isZero()) return false;
    if (!trim(choice.group).empty() && group != over(choice.group, groupWidth)) return false;
    if (!trim(choice.subgroup).empty() &&
        over(product[estoque::subgrupo], subgroupWidth) != over(choice.subgroup, subgroupWidth))
        return false;
    if (!trim(choice.excludedGroup).empty() && group == over(choice.excludedGroup, groupWidth)) return false;
    if (product[estoque::emp] != company) return false;
    // Drops zero as well, so with `onlyNegative` the setting for zero balances makes no
    // difference.
    if (choice.onlyNegative && balance >= 0) return false;
    return product[estoque::tipo] != "I" && isInRange(product[estoque::codigo], choice);
}

// The profile wins over the screen: `consu` comes first, then `medio`, and `averageCost` matters
// only when the station has neither trait.
Decimal costOf(const common::Station& station, const Row& product, const InventoryChoice& choice) {
    if (station.has(inventoriesAtConsu)) return product[estoque::consu];
    if (station.has(inventoriesAtMedio)) return product[estoque::medio];
    return choice.averageCost ? product[estoque::prsug] : product[estoque::compra];
}

/// The first description of each code.
std::map<std::string, std::string> namesOf(const tables::Table& table, const tables::TextField& code,
                                           const tables::TextField& name) {
    std::map<std::string, std::string> names;
    for (const Row& row : table.rows()) names.try_emplace(row[code], row[name]);
    return names;
}

// A code without a match gives an empty name, and the product is still listed.
std::string nameOf(const std::map<std::string, std::string>& names, const std::string& code) {
    const auto found = names.find(code);
    return found == names.end() ? "" : left(found->second, 20);
}

// Parts are padded to fixed widths so that each compares only with its own kind. Unpadded, group
// "1" with code "23" and group "12" with code "3" would both begin "123" and get mixed up.
std::string sortKey(const InventoryLine& line, InventoryOrder order) {
    switch (order) {
        case InventoryOrder::code:
            return line.codigo;
        case InventoryOrder::description:
            return line.desc;
        case InventoryOrder::group:
            return padRight(line.grupo, estoque::grupo.width) + padRight(line.codigo, estoque::codigo.width) +
                   line.desc;
        case InventoryOrder::subgroup:
            return padRight(line.subgrupo, estoque::subgrupo.width) + padRight(line.desc, listedDescription) +
                   line.codigo;
    }
    return {};
}

/// The product rows that the list is made from: the live ones, or those at the date.
std::vector<Row> sourceRows(const common::Station& station, const InventoryChoice& choice) {
    std::vector<Row> rows;
    if (choice.upTo.empty()) {
        for (const Row& product : station.open(estoque::table).rows(estoque::byCodigo)) rows.push_back(product);
        return rows;
    }
    // The balances at the date are written to a table of their own and read back from it, so both
    // branches give the same kind of row and the filters need not know which one ran.
    const tables::Table atDate =
        common::writeBalancesAt({common::tableFoldersOf(station), common::productLedger, station.emp(), choice.upTo,
                                 station.folders().network / "ESTLOCAL"});
    for (const Row& product : atDate.rows()) rows.push_back(product);
    return rows;
}

}  // namespace

std::vector<InventoryLine> inventoryLines(const common::Station& station, const InventoryChoice& choice) {
    // Has to run before the products are read, because `costOf` may take its cost from the `prsug`
    // that this updates.
    updateAverageCosts(station, choice.upTo);
    // Both name tables are read once into maps, which spares a search in them for each product.
    const auto groups = namesOf(station.open(grupo::table), grupo::numero, grupo::desc);
    const auto subgroups = namesOf(station.open(subgrupo::table), subgrupo::numero, subgrupo::desc);

    std::vector<InventoryLine> lines;
    for (const Row& product : sourceRows(station, choice)) {
        // Filters on the full product row, before the description is cut.
        if (!isListed(product, choice, station.emp())) continue;
        lines.push_back({.codigo = product[estoque::codigo],
                         .desc = left(product[estoque::desc], listedDescription),
                         .grupo = product[estoque::grupo],
                         .subgrupo = product[estoque::subgrupo],
                         .quant = product[estoque::quant],
                         .tipo = product[estoque::tipo],
                         .compra = costOf(station, product, choice),
                         .prazo = product[estoque::prazo],
                         .venda = product[estoque::venda],
                         .groupName = nameOf(groups, product[estoque::grupo]),
                         .subgroupName = nameOf(subgroups, product[estoque::subgrupo]),
                         .ncm = product[estoque::classi]});
    }
    // Lines with equal keys keep the order in which they were read, so live products with the same
    // description stay in code order. Sorting by description sees only the characters kept in the
    // line.
    std::ranges::stable_sort(lines, {}, [&](const InventoryLine& line) { return sortKey(line, choice.order); });
    return lines;
}

}  // namespace orvak::stock
