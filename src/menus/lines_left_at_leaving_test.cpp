// The screens that take away, as they are left, the lines that they find unfilled, each worked by two stations at once
// through its own keys: what one station's leaving takes is only what that station added and nobody else typed into.

#include "data/tables/apagar.h"
#include "data/tables/familia.h"
#include "data/tables/grupo.h"
#include "data/tables/itens.h"
#include "data/tables/receber.h"
#include "data/tables/subgrupo.h"
#include "finance/cash/cash_screens.h"
#include "lookups/groups.h"
#include "platform/base/text.h"
#include "registers/products/screens.h"
#include "support/shop/shop.h"

namespace orvak::menus {
namespace {

using forms::Answer;
using forms::Key;
using support::Operator;
namespace apagar = data::apagar;
namespace familia = data::familia;
namespace grupo = data::grupo;
namespace subgrupo = data::subgrupo;
namespace itens = data::itens;
namespace receber = data::receber;

/// A screen that clears lines at leaving, and the keys of each station over it.
struct ClearingScreen {
    std::string id;
    void (*screen)(common::Station&);
    const tables::TableDef* table;
    /// The table's rows before the screens open.
    std::string rows;
    /// The second station, first on the screen, adds a line and types into it, leaving its key field blank.
    void (*addAndType)(Operator&);
    /// The first station, which came after, adds a blank line of its own and stands where its leaving is judged.
    void (*ownLine)(Operator&);
    void (*leave)(Operator&);
    /// The second station's next keys, into its own line.
    void (*typeOn)(Operator&);
    /// A live row as the test compares it.
    std::string (*face)(const tables::Row&);
    std::vector<std::string> left;
};

std::string costLine(const tables::Row& row) {
    return row[itens::item] + " " + row[itens::porc].toString() + " " + trim(row[itens::descricao]);
}

std::string reference(const tables::Row& row) {
    return trim(row[familia::desc]) + " " + row[familia::preco1].toString();
}

std::string group(const tables::Row& row) {
    return trim(row[grupo::numero]) + " " + trim(row[grupo::desc]) + " " + row[grupo::indice].toString();
}

std::string subgroup(const tables::Row& row) {
    return trim(row[subgrupo::numero]) + " " + trim(row[subgrupo::desc]);
}

template <const tables::TextField& history, const tables::NumberField& value>
std::string cashRow(const tables::Row& row) {
    return trim(row[history]) + " " + row[value].toString();
}

void typeCash(Operator& station) {
    station.enter("TAXA CARTAO").expectFocus("Valor");
}

const ClearingScreen clearingScreens[] = {
    {"fichac",
     registers::editStandardCostSheet,
     &itens::table,
     "item|porc|descricao\n001|0|DESCONTO\n013|0|LUCRO",
     [](Operator& station) {
         station.press(Key::down, 2).press(Key::right).enter("5").enter("TAXA CARTAO").expectFocus("Item");
     },
     [](Operator& station) { station.press(Key::down, 3); },
     [](Operator& station) { station.press(Key::escape).answer(Answer::no); },
     [](Operator& station) { station.enter("014").expectFocus("Porc"); },
     costLine,
     {"001 0 DESCONTO", "013 0 LUCRO", "014 5 TAXA CARTAO"}},
    // With no reference, each screen adds the first row; the second station, there first, makes the table's.
    {"refgra",
     registers::editReferences,
     &familia::table,
     "",
     [](Operator& station) { station.enter("TAXA CARTAO").expectFocus("Varejo"); },
     [](Operator&) {},
     [](Operator& station) { station.press(Key::escape, 2).answer(Answer::no); },
     [](Operator& station) { station.enter("12,5").expectFocus("Atacado"); },
     reference,
     {"TAXA CARTAO 12.5"}},
    // The group tables take their rows without a code away as they are opened, and only with the table to themselves.
    {"tabgrp",
     lookups::editGroups,
     &grupo::table,
     "numero|desc\n01|CONFECCAO",
     [](Operator& station) { station.press(Key::down).press(Key::right).enter("TAXA CARTAO").expectFocus("Indice"); },
     [](Operator&) {},
     [](Operator& station) { station.press(Key::escape); },
     [](Operator& station) { station.enter("7").expectFocus("Etiqueta"); },
     group,
     {"01 CONFECCAO 0", " TAXA CARTAO 7"}},
    {"tabsgp",
     lookups::editSubgroups,
     &subgrupo::table,
     "numero|desc\n01|CAMISAS",
     // A row without a code comes first in code order: Enter goes on to the row below it, and Up back to it.
     [](Operator& station) {
         station.press(Key::down).press(Key::right).enter("TAXA CARTAO").press(Key::up).expectFocus("SubGrupo");
     },
     [](Operator&) {},
     [](Operator& station) { station.press(Key::escape); },
     [](Operator& station) { station.enter("05").expectFocus("Descriçaõ"); },
     subgroup,
     {"01 CAMISAS", "05 TAXA CARTAO"}},
    // The day's first row is the second station's: the first adds one of its own and goes back up to stand on that.
    {"recebi",
     finance::enterCashReceipts,
     &receber::table,
     "",
     typeCash,
     [](Operator& station) { station.press(Key::down).press(Key::up); },
     [](Operator& station) { station.press(Key::escape); },
     [](Operator& station) { station.enter("5").expectFocus("Tipo"); },
     cashRow<receber::historico, receber::valor>,
     {"TAXA CARTAO 5"}},
    {"pagame",
     finance::enterCashPayments,
     &apagar::table,
     "",
     typeCash,
     [](Operator& station) { station.press(Key::down).press(Key::up); },
     [](Operator& station) { station.press(Key::escape); },
     [](Operator& station) { station.enter("5").expectFocus("Tipo"); },
     cashRow<apagar::historico, apagar::valor>,
     {"TAXA CARTAO 5"}},
};

/// The second station's screens show on a desktop of their own, worked by an operator of their own.
class LinesLeftAtLeaving : public support::ShopTest {
protected:
    void TearDown() override {
        typist.stop();
        ShopTest::TearDown();
    }

    std::vector<std::string> live(const ClearingScreen& screen) const {
        std::vector<std::string> rows;
        for (const tables::Row& row : shop.rows(*screen.table)) {
            if (!row.deleted()) rows.push_back(screen.face(row));
        }
        return rows;
    }

    forms::Desktop typistsDesktop;
    std::unique_ptr<common::Station> typists = shop.terminal("02", typistsDesktop);
    Operator typist{typistsDesktop};
};

/// The second station adds a line and types into it, its key field still blank, while the first has the screen open
/// and adds a blank line of its own. The first leaves: its own line goes, the other's stays, and the other's next keys
/// go into that line, with no word of anything gone.
TEST_F(LinesLeftAtLeaving, LeavingTakesOnlyTheLinesThisStationAddedAndKeepsAnotherStationsLineBeingTyped) {
    for (const ClearingScreen& screen : clearingScreens) {
        SCOPED_TRACE(screen.id);
        shop.empty(*screen.table);
        if (!screen.rows.empty()) shop.add(*screen.table, screen.rows);

        typist.start([&] { screen.screen(*typists); }).expectScreen(screen.id);
        screen.addAndType(typist);
        cashier.start([&] { screen.screen(station); }).expectScreen(screen.id);
        screen.ownLine(cashier);
        screen.leave(cashier);
        cashier.expectFinished();

        screen.typeOn(typist);
        typist.expectScreen(screen.id);
        EXPECT_THAT(live(screen), testing::ElementsAreArray(screen.left));
        typist.stop();
    }
}

}  // namespace
}  // namespace orvak::menus
