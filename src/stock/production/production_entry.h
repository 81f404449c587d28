#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

namespace orvak::stock::production {

/// `entradap` and `ordentr`: "Lançar Entrada de Ordem de Produção para o Estoque", the finished pieces of a production
/// order put into stock size by size, each size counted on its line of `ordentr`, written in `entra` and added to
/// its product's balance. Refuses to open, saying so, while `entra` keeps codes narrower than a product's.
void showProductionEntry(common::Station& station);

/// The `ordentr` lines of a production order whose cutting order is `cutting`: copied from it at the order's first
/// entry, and completed with the references and colours that it has gained at a later one. None for an order that
/// has neither.
std::vector<tables::Row> entryLinesOf(const common::Station& station, const std::string& order,
                                      const std::vector<tables::Row>& cutting);

/// Pieces of one size of a production order's line, to be entered into stock.
struct ProducedPieces {
    std::string order;
    std::string reference;
    std::string colour;
    int slot = 1;  ///< of the line's sizes, from 1
    tables::Row product;
    Decimal pieces;  ///< a negative number is a correction
};

/// `atpcpent`: the pieces counted on their line, written in `entra` ("P" and the order, supplier "ENTRA") and added to
/// the product's balance, all three together (`postEntry`). The line and the product are held before anything is
/// written; refuses, having written nothing, a row held elsewhere, a day not in place, or a count or a balance that
/// its field cannot hold.
Result<void> enterProducedPieces(common::Station& station, const ProducedPieces& entry);

}  // namespace orvak::stock::production
