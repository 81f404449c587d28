/*
 * Ties price columns to the rights that guard them, and turns a user's missing rights into a guard
 * on table writes. The `priced` list is the single source: the queries and `priceGuard` walk it,
 * so a new entry there reaches them all. `holds` maps a right to its question on `Permissions`,
 * and `lackOf` gives the matching refusal.
 */
#include "common/access/price_rights.h"

#include <algorithm>
#include <array>

#include "common/access/permissions.h"
#include "data/tables/estoque.h"
#include "data/tables/familia.h"
#include "data/tables/matprim.h"

namespace orvak::common {
namespace {

namespace estoque = data::estoque;
namespace familia = data::familia;
namespace matprim = data::matprim;

// The product form's "*Preço Varejo", "*Preço Atacado", "*Preço Compra" and "Pç. Custo", and where the same prices
// are kept for a reference and a raw material.
const std::array<PricedColumn, 8> priced{{
    {&estoque::table, &estoque::venda, PriceRight::sale},
    {&estoque::table, &estoque::prazo, PriceRight::term},
    {&estoque::table, &estoque::compra, PriceRight::cost},
    {&estoque::table, &estoque::medio, PriceRight::cost},
    {&familia::table, &familia::preco1, PriceRight::sale},
    {&familia::table, &familia::preco, PriceRight::term},
    {&familia::table, &familia::preco2, PriceRight::cost},
    {&matprim::table, &matprim::compra, PriceRight::cost},
}};

}  // namespace

std::span<const PricedColumn> pricedColumns() {
    return priced;
}

// Tables are told apart by address, so this wants the shared definition itself and not a copy of
// it.
bool keepsPrices(const tables::TableDef& table) {
    return std::ranges::any_of(priced, [&](const PricedColumn& entry) { return entry.table == &table; });
}

bool holds(const Permissions& permissions, PriceRight right) {
    switch (right) {
        case PriceRight::sale:
            return permissions.mayChangeSalePrice();
        case PriceRight::term:
            return permissions.mayChangeTermPrice();
        case PriceRight::cost:
            return permissions.mayChangeCostPrice();
    }
    // A value outside the enumeration grants nothing.
    return false;
}

Error lackOf(PriceRight right) {
    switch (right) {
        case PriceRight::sale:
            return {ErrorNumber::refused, "Acesso Negado - Alterar Preço de Venda"};
        case PriceRight::term:
            return {ErrorNumber::refused, "Acesso Negado - Alterar Preço a Prazo"};
        case PriceRight::cost:
            break;
    }
    return {ErrorNumber::refused, "Acesso Negado - Alterar Preço de Custo"};
}

// A column that is not in the list may be changed by everybody, since no entry matches it.
bool mayChange(const Station& station, const tables::TableDef& table, const tables::FieldSpec& column) {
    return std::ranges::none_of(priced, [&](const PricedColumn& entry) {
        return entry.table == &table && entry.column->id == column.id && !holds(station.permissions(), entry.right);
    });
}

std::shared_ptr<const tables::ColumnGuard> priceGuard(const Permissions& permissions,
                                                      std::initializer_list<PriceRight> trusted) {
    std::vector<tables::ColumnGuard::Closed> closed;
    for (const PricedColumn& entry : priced) {
        // A right that is held or trusted leaves its columns open. A user who lacks only the term
        // right gets two closed columns, `prazo` of the products and `preco` of the references;
        // with `term` trusted he gets none.
        if (holds(permissions, entry.right) || std::ranges::count(trusted, entry.right) > 0) continue;
        closed.push_back({entry.table, entry.column->name, lackOf(entry.right)});
    }
    if (closed.empty()) return nullptr;
    return std::make_shared<const tables::ColumnGuard>(std::move(closed));
}

tables::TableFile ownFlow(const Station& station, const tables::TableFile& file,
                          std::initializer_list<PriceRight> trusted) {
    // The guard is built anew from the station's current permissions, and is null when nothing is
    // to be closed.
    return file.guarded(priceGuard(station.permissions(), trusted));
}

}  // namespace orvak::common
