#include "platform/forms/copied_rows.h"

#include <gmock/gmock.h>

#include "data/tables/transp.h"
#include "lookups/list_fixture.h"
#include "platform/forms/form.h"

namespace orvak::lookups {
namespace {

using namespace data;
using forms::Key;
using testing::ElementsAre;
using CopiedRowsTest = ListTest;

/// A grid over copies of carriers, the way screens that keep their lines in memory show a table's rows: another
/// station saves or deletes the row under the cursor, and every key, a move among them, goes nowhere but tells it; the
/// row is copied again, or goes with its row, and what is typed on waits until the user aims again.
TEST_F(CopiedRowsTest, AKeyOnACopyWhoseRowChangedElsewhereIsToldAndTheCopyIsTakenAgain) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    struct Case {
        Key key;
        bool removed;
        std::vector<std::string> shownAfter;
    };
    const Case cases[] = {
        {Key::down, true, {"RAPIDO", "LENTO"}},
        {Key::up, true, {"RAPIDO", "LENTO"}},
        {Key::f2, false, {"RAPIDO", "VELOZ NORTE", "LENTO"}},
        {Key::enter, false, {"RAPIDO", "VELOZ NORTE", "LENTO"}},
        {forms::keyOf('X'), true, {"RAPIDO", "LENTO"}},
    };
    for (const auto& [key, removed, shownAfter] : cases) {
        SCOPED_TRACE(static_cast<std::uint32_t>(key));
        replace(transp::table, "codigo|nome\n1|RAPIDO\n2|VELOZ\n3|LENTO\n");
        std::vector<tables::Row> carriers = station.open(transp::table).rows().toVector();
        std::vector<std::string> acted;
        std::vector<std::string> names;
        cashier.start([&] {
            forms::VectorRows rows{carriers, forms::copiedFrom(station.open(transp::table))};
            forms::Form form{station.desktop(), "copias", "Cópias"};
            auto& grid = form.grid(rows).editable();
            grid.text(
                    "Nome", [&] { return rows.current()[transp::nome]; }, 20)
                .onKey(Key::f2, [&] { acted.push_back(rows.current()[transp::nome]); });
            grid.onKey(Key::enter, [&] { acted.push_back(rows.current()[transp::nome]); });
            form.run();
            for (const auto& row : carriers) names.push_back(row[transp::nome]);
        });
        cashier.press(Key::down);
        ASSERT_EQ(highlighted(), "VELOZ");

        tables::Table theirs = other->open(transp::table);
        const tables::Row veloz = theirs.find(transp::byCodigo, {"2"}).value();
        removed ? theirs.remove(veloz).orThrow()
                : theirs.update(veloz, [](tables::Row& row) { row.set(transp::nome, "VELOZ NORTE"); }).orThrow();
        cashier.press(key).expectMessage(
            removed ? "Registro excluido em outro terminal. Não foi possível fazer alteração."
                    : "Registro alterado em outro terminal. Não foi possível fazer alteração.");
        // Typed on after the notice: nothing acts, on this row or its neighbour.
        cashier.press(Key::f2).press(Key::enter);
        EXPECT_THAT(acted, ElementsAre());
        EXPECT_EQ(highlighted(), removed ? "LENTO" : "VELOZ NORTE");
        cashier.press(Key::up).press(Key::f2).press(Key::escape).expectFinished();
        EXPECT_THAT(acted, ElementsAre("RAPIDO"));
        EXPECT_EQ(names, shownAfter);
    }
}

/// Two rows of one page go at another station, the one the user stands on and one drawn below it: each copy leaves
/// its place to those below it, and no key typed on blind, nor a click on a row drawn below them, acts on any row but
/// the one drawn where the user aimed.
TEST_F(CopiedRowsTest, RowsThatWentFromOnePageLeaveNoActToTheRowsBelowThem) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    replace(transp::table, "codigo|nome\n1|RAPIDO\n2|VELOZ\n3|LENTO\n4|CERTO\n5|FORTE\n6|BRAVO\n");
    std::vector<tables::Row> carriers = station.open(transp::table).rows().toVector();
    std::vector<std::string> acted;
    std::vector<std::string> names;
    cashier.start([&] {
        forms::VectorRows rows{carriers, forms::copiedFrom(station.open(transp::table))};
        forms::Form form{station.desktop(), "copias", "Cópias"};
        auto& grid = form.grid(rows).lines(10);
        const auto act = [&] { acted.push_back(rows.current()[transp::nome]); };
        grid.text(
                "Nome", [&] { return rows.current()[transp::nome]; }, 20)
            .onKey(Key::f2, act);
        grid.onKey(Key::enter, act).onKey(Key::click, act);
        form.run();
        for (const auto& row : carriers) names.push_back(row[transp::nome]);
    });
    const auto shown = [&] {
        std::vector<std::string> cells;
        for (const auto& row : cashier.rows()) cells.push_back(row.at(0));
        return cells;
    };
    const std::string gone = "Registro excluido em outro terminal. Não foi possível fazer alteração.";
    cashier.press(Key::down);
    ASSERT_EQ(highlighted(), "VELOZ");

    tables::Table theirs = other->open(transp::table);
    for (const char* code : {"2", "4"}) theirs.remove(theirs.find(transp::byCodigo, {code}).value()).orThrow();
    cashier.press(Key::f2).expectMessage(gone);
    // Typed on blind: LENTO, which took VELOZ's place, is not what the user aimed at.
    cashier.press(Key::enter).press(Key::f2);
    EXPECT_THAT(acted, ElementsAre());
    EXPECT_THAT(shown(), ElementsAre("RAPIDO", "LENTO", "CERTO", "FORTE", "BRAVO"));

    // A click on CERTO, drawn below, whose row went too: it is told, and the rows below it move up.
    cashier.clickCell(2, "Nome").expectMessage(gone);
    EXPECT_THAT(shown(), ElementsAre("RAPIDO", "LENTO", "FORTE", "BRAVO"));
    cashier.press(Key::f2);
    EXPECT_THAT(acted, ElementsAre());

    // FORTE is drawn in CERTO's place now: a click there acts on FORTE, and so do the keys after it.
    cashier.clickCell(2, "Nome").press(Key::f2).press(Key::up).press(Key::enter);
    EXPECT_THAT(acted, ElementsAre("FORTE", "FORTE", "LENTO"));

    // LENTO, drawn above FORTE, goes: Up from FORTE is told, and the cursor stays on FORTE, which moved up a place.
    cashier.press(Key::down);
    theirs.remove(theirs.find(transp::byCodigo, {"3"}).value()).orThrow();
    cashier.press(Key::up).expectMessage(gone);
    EXPECT_EQ(highlighted(), "FORTE");
    cashier.press(Key::f2).press(Key::down).press(Key::up).press(Key::f2);
    EXPECT_THAT(acted, ElementsAre("FORTE", "FORTE", "LENTO", "FORTE"));
    cashier.press(Key::escape).expectFinished();
    EXPECT_THAT(names, ElementsAre("RAPIDO", "FORTE", "BRAVO"));
}

}  // namespace
}  // namespace orvak::lookups
