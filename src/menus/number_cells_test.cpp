// The number cells of the grid screens take numbers only: a letter typed into one, at its first key or among digits,
// leaves the value that the row holds.

#include "data/tables/familia.h"
#include "data/tables/grupo.h"
#include "data/tables/itens.h"
#include "lookups/groups.h"
#include "registers/products/screens.h"
#include "support/shop/shop.h"

namespace orvak::menus {
namespace {

using forms::Answer;
using forms::Key;
namespace familia = data::familia;
namespace grupo = data::grupo;
namespace itens = data::itens;

struct NumberCell {
    std::string id;
    void (*screen)(common::Station&);
    const tables::TableDef* table;
    /// The table's only row, which the grid shows first.
    std::string rows;
    std::string header;
    const tables::NumberField* field;
    std::string held;
};

const NumberCell numberCells[] = {
    {"refgra", registers::editReferences, &familia::table, "codigo|desc|preco1\n5002|VESTIDO LONGO|120", "Varejo",
     &familia::preco1, "120"},
    {"fichac", registers::editStandardCostSheet, &itens::table, "item|porc|descricao\n013|2.5|LUCRO", "Porc",
     &itens::porc, "2.5"},
    {"tabgrp", lookups::editGroups, &grupo::table, "numero|desc|indice\n01|CONFECCAO|3", "Indice", &grupo::indice, "3"},
};

class NumberCells : public support::ShopTest {};

TEST_F(NumberCells, ALetterLeavesTheValueThatTheRowHolds) {
    for (const NumberCell& cell : numberCells) {
        SCOPED_TRACE(cell.id);
        shop.empty(*cell.table);
        shop.add(*cell.table, cell.rows);
        const auto stored = [&] { return shop.column(*cell.table, *cell.field).at(0).toString(); };

        cashier.start([&] { cell.screen(station); }).expectScreen(cell.id);
        cashier.clickCell(0, cell.header).type("ABC").press(Key::enter).expectScreen(cell.id);
        EXPECT_EQ(stored(), cell.held);
        cashier.clickCell(0, cell.header).type("1x5").press(Key::enter).expectScreen(cell.id);
        EXPECT_EQ(stored(), "15");
        cashier.stop();
    }
}

}  // namespace
}  // namespace orvak::menus
