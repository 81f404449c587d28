/*
 * Keeps the balances of products, lots and raw materials in step with a sale's lines, in two
 * phases. Each move finds its row, locks it on first use and changes it only in memory; `commit`
 * then writes all the held rows. A caller that wants the changes in a posting journal calls `note`
 * after the moves and before `commit`, since `commit` forgets both the held rows and their earlier
 * state.
 */
#include "sales/sale/balances.h"

#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/lote.h"
#include "data/tables/matprim.h"
#include "data/tables/saida.h"
#include "sales/sale/holding.h"

namespace orvak::sale {
namespace {

namespace estoque = data::estoque;
namespace saida = data::saida;
using tables::Row;

// An ordinary line of 3 counts as -3 when taken and +3 when given back; a return line counts as +3
// and then -3.
int directionOf(const Row& line, Move move) {
    return isReturn(line) == (move == Move::take) ? 1 : -1;
}

}  // namespace

void moveStock(Row& product, const Row& line, Move move, const Sale& sale) {
    if (!sale.movesGoods()) return;
    const Policy& policy = sale.policy();
    product.add(estoque::quant, line[saida::quantidade] * directionOf(line, move));
    product.add(estoque::quant_f, line[saida::quant_f] * directionOf(line, move));
    // Copied after `quant` has moved, so that both columns hold the new balance.
    if (policy.keepsLots) product.set(estoque::qte, product[estoque::quant]);
}

Result<void> Balances::moveProduct(const Row& line, Move move) {
    return change(estoque::table, estoque::byCodigo, line[saida::codigo],
                  [&](Row& product) { moveStock(product, line, move, sale_); });
}

Result<void> Balances::moveLot(const Row& line, Move move) {
    // The counters key no lot. Only the one that keeps lots takes from the product's lot without a name.
    const bool fromLot = !line[saida::lote].empty() || (sale_.policy().keepsLots && line[saida::tiponota].empty());
    if (!fromLot || sale_.settings()[data::config::stcl] != "S" || !sale_.movesGoods()) return {};
    return change(data::lote::table, data::lote::byCodigoLote, {line[saida::codigo], line[saida::lote]}, [&](Row& lot) {
        lot.add(data::lote::quantidade, line[saida::quantidade] * directionOf(line, move));
    });
}

Result<void> Balances::returnMaterial(const std::string& code, Decimal quantity) {
    return change(data::matprim::table, data::matprim::byCodigo, code,
                  [&](Row& material) { material.add(data::matprim::quant, quantity); });
}

Result<void> Balances::change(const tables::TableDef& table, const tables::IndexDef& index,
                              const tables::KeyValues& key, const std::function<void(Row&)>& change) {
    tables::Table rows = sale_.station().open(table);
    const auto row = rows.find(index, key);
    if (!row) return {};

    // Two lines of one product share the row that the first one locked, so their quantities add up
    // in it.
    auto held = held_.find({&table, row->number()});
    if (held == held_.end()) {
        auto locked = holding(rows.lock(*row), whenHeld_);
        if (!locked) return locked.error();
        // The copy must come before the next statement, which moves the locked row away.
        before_.emplace(std::pair{&table, row->number()}, *locked);
        held = held_.emplace(std::pair{&table, row->number()}, std::move(*locked)).first;
    }
    change(held->second);
    return {};
}

void Balances::note(common::PostingJournal& journal) const {
    for (const auto& [place, row] : held_) journal.change(*place.first, before_.at(place), row);
}

void Balances::commit() {
    for (auto& [place, row] : held_) row.commit();
    held_.clear();
    before_.clear();
}

}  // namespace orvak::sale
