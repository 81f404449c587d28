// The number cells of the grid screens take numbers only: a letter typed into one, at its first key or among digits,
// leaves the value that the row holds, and rings.

#include <algorithm>

#include "data/tables/custo.h"
#include "data/tables/familia.h"
#include "data/tables/grupo.h"
#include "data/tables/itens.h"
#include "lookups/groups.h"
#include "registers/products/costs/cost_sheet_screen.h"
#include "registers/products/screens.h"
#include "support/screens/elsewhere.h"
#include "support/shop/shop.h"

namespace orvak::menus {
namespace {

using forms::Answer;
using forms::Key;
namespace custo = data::custo;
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
        const auto beeps = [&] { return std::ranges::count(cashier.transcript(), std::string{"beep"}); };
        const auto rung = beeps();
        cashier.clickCell(0, cell.header).type("ABC").press(Key::enter).expectScreen(cell.id);
        EXPECT_EQ(stored(), cell.held);
        EXPECT_EQ(beeps() - rung, 3) << "a ring for each letter refused";
        cashier.clickCell(0, cell.header).type("1x5").press(Key::enter).expectScreen(cell.id);
        EXPECT_EQ(stored(), "15");
        cashier.stop();
    }
}

/// Another station changes or deletes the reference under the cursor: the first letter goes to the notice, and the
/// letters typed into the row then shown, once the user has aimed at it again, leave its prices as that row holds them.
TEST_F(NumberCells, LettersAfterAnotherStationsChangeLeaveThePricesThatTheRowHoldsNow) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    for (const bool removed : {false, true}) {
        SCOPED_TRACE(removed ? "removed" : "changed");
        shop.empty(familia::table);
        shop.add(familia::table, "codigo|desc|preco1|preco\n7101|SAIA PREGAS|89.9|60\n7102|BLUSA SEDA|45|30");
        cashier.start([&] { registers::editReferences(station); }).expectScreen("refgra");
        cashier.clickCell(0, "Atacado");
        tables::Table theirs = other->open(familia::table);
        const std::string notice =
            support::changeElsewhere(theirs, theirs.find(familia::byCodigo, "7101").value(), removed,
                                     [](tables::Row& row) { row.set(familia::preco, 55); });
        cashier.type("K").expectMessage(notice).press(Key::enter);
        const auto beeps = [&] { return std::ranges::count(cashier.transcript(), std::string{"beep"}); };
        const auto rung = beeps();
        cashier.clickCell(0, "Atacado").type("KW").press(Key::enter).expectScreen("refgra");
        EXPECT_EQ(beeps() - rung, 2);
        std::vector<std::string> prices;
        for (const tables::Row& row : shop.rows(familia::table))
            prices.push_back(row[familia::codigo] + " " + row[familia::preco].toString());
        if (removed) {
            EXPECT_THAT(prices, testing::ElementsAre("7102 30"));
        } else {
            EXPECT_THAT(prices, testing::ElementsAre("7101 55", "7102 30"));
        }
        cashier.stop();
    }
}

/// A grid over lines copied into memory, stored only when the sheet closes: the letters leave each line's percentage,
/// the digits among them are taken, and the sheet stores what the cells show.
TEST_F(NumberCells, ACellOverCopiedLinesKeepsItsNumberUntilTheSheetStoresIt) {
    shop.empty(custo::table);
    shop.add(custo::table, "codigo|item|descricao|porc\n7310|001|FRETE (+)(V)|12.5\n7310|013|LUCRO|30");
    const auto beeps = [&] { return std::ranges::count(cashier.transcript(), std::string{"beep"}); };
    cashier.start([&] { (void)registers::runCostSheet(station, registers::SheetKind::reference, "7310", 80); });
    cashier.expectScreen("tcref");
    const auto rung = beeps();
    cashier.clickCell(0, "Porc").type("xyz").press(Key::enter);
    cashier.clickCell(1, "Porc").type("4q0").press(Key::enter);
    std::vector<std::string> shown;
    for (const auto& row : cashier.rows()) shown.push_back(row.at(1));
    EXPECT_THAT(shown, testing::ElementsAre("12,50", "40,00"));
    EXPECT_EQ(beeps() - rung, 4);
    cashier.press(Key::escape).expectMessage("Aceitar novo Preço de Venda").answer(Answer::no).expectFinished();
    EXPECT_THAT(shop.column(custo::table, custo::porc), testing::ElementsAre("12.5"_d, 40));
}

}  // namespace
}  // namespace orvak::menus
