#include "platform/forms/grid.h"

#include <algorithm>
#include <map>

#include <gmock/gmock.h>

#include "platform/base/format.h"
#include "platform/forms/model/grid_node.h"
#include "support/screens/screen_test_base.h"

namespace orvak::forms {
namespace {

using testing::ElementsAre;
using GridTest = support::ScreenTest;

struct Line {
    std::string name;
    Decimal price;
};

/// A million rows that count how often they are stepped over.
struct Million : RowSource {
    bool first() override { return goTo(1); }
    bool last() override { return goTo(1'000'000); }
    bool next() override { return goTo(*row + 1); }
    bool previous() override { return goTo(*row - 1); }
    std::optional<Bookmark> position() const override { return row; }
    void moveTo(std::optional<Bookmark> position) override { row = position; }

    bool goTo(Bookmark wanted) {
        ++steps;
        row = wanted >= 1 && wanted <= 1'000'000 ? std::optional{wanted} : std::nullopt;
        return row.has_value();
    }

    std::optional<Bookmark> row = 1;
    int steps = 0;
};

TEST_F(GridTest, ReadsOnlyWhatItShowsAndFollowsItsSource) {
    Million rows;
    auto& grid = form.grid(rows).lines(8).onChoose([&] { form.accept(); });
    grid.integer(
        "Número", [&] { return static_cast<int>(*rows.row); }, 7);
    grid.onAnyKey([&](Key key) {
        if (isCharacter(key)) rows.goTo(key == keyOf('m') ? 500'000 : 0);
        return isCharacter(key);
    });
    const auto topRow = [&] { return user.screen().controls[0].rows.at(0).at(0); };
    open();
    EXPECT_EQ(user.screen().controls[0].rows.size(), 8U);

    user.press(Key::up).press(Key::down, 8);
    EXPECT_EQ(topRow(), "2");
    user.press(Key::pageDown);
    EXPECT_THAT(user.currentRow(), ElementsAre("17"));
    user.press(Key::end).press(Key::down);
    EXPECT_EQ(topRow(), "999993");
    user.type("z");
    EXPECT_THAT(user.currentRow(), ElementsAre());
    user.press(Key::up);
    EXPECT_THAT(user.currentRow(), ElementsAre("1000000"));
    user.type("m").doubleClickCell(0, "Número").expectFinished();
    EXPECT_EQ(rows.row, 499'996);
    EXPECT_LT(rows.steps, 1000);
}

TEST_F(GridTest, EditsInPlaceAppendsAndWritesOnlyWhatPassed) {
    std::vector<Line> lines;
    VectorRows rows{lines};
    auto& grid = form.grid(rows).editable().onAppend([&] { rows.append(); });
    grid.text("Nome", rows.field(&Line::name), 10).upper().onKey(Key::f2, [&] { rows.removeCurrent(); });
    auto& price = grid.number("Preço", rows.field(&Line::price), "999.99");
    price.lookup([] { return Decimal{4}; }).onLeave([&] {
        return price.value() < 0 ? form.refuse("Valor Invalido") : Verdict::goOn();
    });
    open();

    user.enter("pão").enter("-1").expectMessage("Valor Invalido").expectFocus("Preço");
    EXPECT_EQ(lines.at(0).price, 0);
    user.type("2,5").press(Key::down).expectFocus("Nome").enter("sal").type("-3").press(Key::f2);
    user.type("engano").press(Key::escape).expectScreen("teste");
    EXPECT_THAT(user.rows(), ElementsAre(ElementsAre("PÃO", "2,50"), ElementsAre("SAL", "4,00")));

    user.clickCell(0, "Nome").press(Key::f2).press(Key::backspace).press(Key::tab);
    EXPECT_THAT(user.rows(), ElementsAre(ElementsAre("SA", "4,00")));
}

TEST_F(GridTest, WhatIsTypedWhileNoRowIsCurrentGoesIntoAColumnThatTakesTheFocus) {
    Million rows;
    rows.row.reset();
    std::string code = "1006";
    std::string name;
    auto& grid = form.grid(rows).lines(4).editable();
    grid.text("Código", code, 10).skip();
    grid.text("Nome", name, 10);
    open();

    // The columns cannot be asked without a row; the one that typing finds must be asked again.
    user.type("X").press(Key::enter);
    EXPECT_EQ(code, "1006");
    EXPECT_EQ(name, "X");
}

TEST_F(GridTest, TheKeyColumnStaysInSightWhenTheOthersScrollSideways) {
    constexpr int columns = 24;
    std::vector<std::vector<std::string>> cells(3, std::vector<std::string>(columns, "texto"));
    VectorRows rows{cells};
    auto& grid = form.grid(rows).editable();
    grid.text(
            "Ref.", [&] { return rows.current().at(0); }, 12)
        .skip();
    for (int column = 1; column < columns; ++column) {
        grid.text(format("T{}", column),
                  {[&rows, column] { return rows.current().at(static_cast<std::size_t>(column)); },
                   [](const std::string&) {}},
                  12);
    }
    open();
    const auto sideways = [&] {
        for (const auto& control : user.screen().controls) {
            if (control.kind == ControlSnapshot::Kind::grid) return control.headersInSight;
        }
        return std::vector<std::string>{};
    };
    ASSERT_THAT(sideways(), testing::Contains("T1"));
    ASSERT_THAT(sideways(), testing::Not(testing::Contains(format("T{}", columns - 1)))) << "too narrow a test";
    user.press(Key::enter, columns - 2);
    EXPECT_THAT(sideways(), testing::Contains(format("T{}", columns - 1)));
    EXPECT_EQ(sideways().front(), "Ref.");
}

TEST_F(GridTest, AScreenKeyChecksAndStoresTheCellBeingTyped) {
    std::vector<Line> lines{{"A", 1}};
    VectorRows rows{lines};
    auto& price = form.grid(rows).editable().number("Preço", rows.field(&Line::price), "999.99");
    price.onLeave([&] { return price.value() > 100 ? form.refuse("Caro") : Verdict::goOn(); });
    form.onKey(Key::f5, [&] { form.accept(); });
    open();
    user.type("200").press(Key::f5).expectMessage("Caro").type("20").press(Key::f5).expectFinished();
    EXPECT_EQ(lines[0].price, 20);
}

TEST_F(GridTest, AKeyThatANumberCellCannotTakeLeavesItsValue) {
    struct Stock {
        Decimal price;
        int count = 0;
        Date since;
    };
    std::vector<Stock> lines{{120, 7, Date{2026, 3, 1}}};
    VectorRows rows{lines};
    int writes = 0;
    const auto counted = [&]<class T>(T Stock::*member) {
        return Binding<T>{[&rows, member] { return rows.current().*member; },
                          [&rows, &writes, member](const T& value) {
                              ++writes;
                              rows.current().*member = value;
                          }};
    };
    auto& grid = form.grid(rows).editable();
    grid.number("Preço", counted(&Stock::price), "99,999.99");
    grid.integer("Qtd", counted(&Stock::count), 4);
    grid.date("Desde", counted(&Stock::since));
    Decimal beside = 5;
    form.number("Desconto", beside, "99.99");
    open();
    // Each key refused rings; a digit that finds the decimals full does not, as a field that fills never rings.
    const auto beeps = [&] { return std::ranges::count(user.transcript(), std::string{"beep"}); };

    // Letters at the first key of each cell, then in the middle of a number.
    user.type("ABC").enter().type("x").enter().type("a").enter();
    EXPECT_THAT(user.rows(), ElementsAre(ElementsAre("120,00", "7", "01/03/2026")));
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(beeps(), 5);
    user.clickCell(0, "Preço").type("1a2,555").enter().type("3b").press(Key::tab);
    EXPECT_THAT(user.rows(), ElementsAre(ElementsAre("12,55", "3", "01/03/2026")));
    EXPECT_EQ(beeps(), 7);
    user.type("ABC").expectValue("Desconto", "5,00").press(Key::tab);
    EXPECT_EQ(beside, 5);
    EXPECT_EQ(beeps(), 10);
}

TEST_F(GridTest, AGridUnderADialogOrANoticeShowsWhatItsSourceHoldsNow) {
    std::vector<Line> lines{{"VELHO", 1}};
    VectorRows rows{lines};
    auto& grid = form.grid(rows);
    grid.text("Nome", rows.field(&Line::name), 10);
    // The rows as the window draws them, whether the grid's screen is on top or not.
    const auto drawn = [&] {
        std::vector<std::string> names;
        for (const auto& row : static_cast<detail::GridNode&>(grid.node()).page) names.push_back(row.cells.at(0));
        return names;
    };
    form.onKey(Key::f5, [&] {
        lines = {{"NOVO", 2}};
        Form dialog{desktop, "dialogo", "Dialogo"};
        dialog.text("Cliente", 10);
        dialog.button("Mais", [&] { rows.append({"MAIS", 3}); });
        dialog.run();
    });
    form.onKey(Key::f6, [&] {
        rows.removeCurrent();
        desktop.pause("Tecle algo");
    });
    open();

    user.press(Key::f5).expectScreen("dialogo");
    EXPECT_THAT(drawn(), ElementsAre("NOVO"));
    user.click("Mais");
    EXPECT_THAT(drawn(), ElementsAre("NOVO", "MAIS"));
    user.press(Key::escape).expectScreen("teste").press(Key::f6);
    EXPECT_THAT(drawn(), ElementsAre("NOVO"));
}

/// Lines that tell when the current one changed since the grid drew it, as a table's rows tell another station's save.
struct WatchedLines : VectorRows<Line> {
    using VectorRows::VectorRows;
    void pageBegins() override { drawn.clear(); }
    void rowShown() override { drawn[index()] = current().name; }
    std::optional<std::string> changedSinceShown() const override {
        const auto shown = drawn.find(index());
        if (shown == drawn.end() || shown->second == current().name) return std::nullopt;
        return "Alterado";
    }

    std::map<std::size_t, std::string> drawn;
};

/// Any key that reaches a row changed since it was drawn goes nowhere but tells it, and the keys typed on after the
/// notice go nowhere either until the user aims again: with a move key, a click on a row, or the focus coming back.
/// Esc, Tab and a button's Alt chord are no typing into the row, and pass.
TEST_F(GridTest, NoKeyActsOnARowChangedSinceItWasDrawnNorAfterTheNoticeUntilTheUserAimsAgain) {
    std::vector<Line> lines{{"ANA", 1}, {"BIA", 2}};
    WatchedLines rows{lines};
    int f2 = 0;
    int sums = 0;
    auto& grid = form.grid(rows).editable();
    grid.text("Nome", rows.field(&Line::name), 10).upper().onKey(Key::f2, [&] { ++f2; });
    grid.number("Preço", rows.field(&Line::price), "999.99");
    std::string after;
    form.text("Depois", after, 10).upper();
    form.buttons().button("&Somar", [&] { ++sums; });
    open();
    const auto names = [&] { return std::vector{lines[0].name, lines[1].name}; };

    const Key keys[] = {keyOf('X'), Key::enter, Key::space, Key::f2, Key::down, Key::right, Key::tab, alt('S')};
    for (const Key key : keys) {
        SCOPED_TRACE(static_cast<std::uint32_t>(key));
        lines[0].name = "ELSEWHERE";
        user.press(key).expectMessage("Alterado").expectFocus("Nome");
        EXPECT_THAT(user.currentRow(), ElementsAre("ELSEWHERE", "1,00"));
        user.type("Y").press(Key::enter).press(Key::f2).press(Key::space).type("Z");
        EXPECT_THAT(names(), ElementsAre("ELSEWHERE", "BIA"));
        EXPECT_EQ(f2, 0);
        user.press(Key::up).type("ana\n");
        EXPECT_THAT(names(), ElementsAre("ANA", "BIA"));
        user.press(Key::left).expectFocus("Nome");
    }

    // The button's chord takes the focus to the button; Tab then comes back to the grid, at the row on show.
    lines[0].name = "ELSEWHERE";
    user.press(Key::space).expectMessage("Alterado").type("Q").press(alt('S'));
    EXPECT_EQ(sums, 1);
    user.press(Key::tab).expectFocus("Nome").type("ana\n");
    EXPECT_THAT(names(), ElementsAre("ANA", "BIA"));
    lines[0].name = "ELSEWHERE";
    user.press(Key::left).expectMessage("Alterado").type("Q").press(Key::tab).type("x\n").press(Key::backTab);
    EXPECT_EQ(after, "X");
    EXPECT_THAT(names(), ElementsAre("ELSEWHERE", "BIA"));

    user.clickCell(0, "Nome").type("ana\n").press(Key::left);
    lines[0].name = "ELSEWHERE";
    user.type("Q").expectMessage("Alterado").type("Q").clickCell(1, "Nome").type("bea\n");
    EXPECT_THAT(names(), ElementsAre("ELSEWHERE", "BEA"));
    lines[1].name = "OTHER";
    user.press(Key::escape).expectFinished();
}

/// The wheel, the scroll bar and a menu opened with the mouse store the typing on their way, as a key does: over a row
/// changed since it was drawn they are told and go nowhere, and the typing with them.
TEST_F(GridTest, TheWheelTheScrollBarAndAMenuStoreNoTypingOverARowChangedSinceItWasDrawn) {
    std::vector<Line> lines{{"ANA", 1}, {"BIA", 2}, {"CIA", 3}};
    WatchedLines rows{lines};
    auto& grid = form.grid(rows).editable();
    grid.text("Nome", rows.field(&Line::name), 10).upper();
    int chosen = 0;
    form.menuBar().item("&Outros", [&] { ++chosen; });
    open();
    const std::function<void()> pointers[] = {
        [&] { user.scrollGrid("Nome", 1); },
        [&] { user.scrollGrid("Nome", -1); },
        [&] { user.scrollGrid("Nome", 0, 1.0); },
        [&] { user.scrollGrid("Nome", 0, 0.0); },
        [&] { user.click("Outros"); },
    };
    for (int pointer = 0; pointer < std::ssize(pointers); ++pointer) {
        SCOPED_TRACE(pointer);
        const std::string theirs = format("ELSEWHERE{}", pointer);
        user.clickCell(1, "Nome").type("TYPED");
        lines[1].name = theirs;
        pointers[pointer]();
        user.expectMessage("Alterado");
        EXPECT_THAT(user.currentRow(), ElementsAre(theirs));
        user.type("Z\n");
        EXPECT_EQ(lines[1].name, theirs);
        EXPECT_EQ(chosen, 0);
    }
    // Over a row as drawn, each stores the typing and goes on.
    user.clickCell(1, "Nome").type("bea").scrollGrid("Nome", 1);
    EXPECT_EQ(lines[1].name, "BEA");
    EXPECT_THAT(user.currentRow(), ElementsAre("CIA"));
    user.type("cida").click("Outros");
    EXPECT_EQ(lines[2].name, "CIDA");
    EXPECT_EQ(chosen, 1);
}

/// Named rows that another station may take out, as a table's rows are: the one that stood current then gives way to
/// the next at the grid's next reading.
struct SharedRows : RowSource {
    bool first() override { return stand(names.begin()); }
    bool last() override { return stand(names.empty() ? names.end() : std::prev(names.end())); }
    bool next() override { return at && stand(names.upper_bound(*at)); }
    bool previous() override {
        const auto here = at ? names.lower_bound(*at) : names.end();
        return at && here != names.begin() && stand(std::prev(here));
    }
    std::optional<Bookmark> position() const override { return at; }
    void moveTo(std::optional<Bookmark> wanted) override {
        at = wanted && names.contains(*wanted) ? wanted : std::nullopt;
    }
    bool settle() override {
        if (!at || names.contains(*at)) return false;
        if (!stand(names.upper_bound(*at))) last();
        return true;
    }
    std::optional<std::string> goneNotice() const override { return "Excluido"; }

    bool stand(std::map<Bookmark, std::string>::const_iterator row) {
        at = row != names.end() ? std::optional{row->first} : std::nullopt;
        return at.has_value();
    }
    std::string name() const { return names.at(*at); }

    std::map<Bookmark, std::string> names{{1, "ANA"}, {2, "BIA"}, {3, "CIA"}};
    std::optional<Bookmark> at = 1;
};

/// A row that goes while the grid only stands on it, drawn anew by a timer with no key pressed, leaves the cursor on
/// its neighbour: the next key, meant for the row that went, is told and acts on none, nor do those after it until the
/// user aims again.
TEST_F(GridTest, ARowThatGoesBetweenKeysLeavesTheGridAimedAtNoRow) {
    SharedRows rows;
    std::vector<std::string> removed;
    std::optional<RowSource::Bookmark> takeOut;
    form.every(std::chrono::seconds{1}, [&] {
        if (takeOut) rows.names.erase(*std::exchange(takeOut, std::nullopt));
        return true;
    });
    auto& grid = form.grid(rows);
    grid.text(
            "Nome", [&] { return rows.name(); }, 10)
        .onKey(Key::f2, [&] { removed.push_back(rows.name()); });
    form.text("Depois", 10);
    open();

    user.press(Key::down);
    EXPECT_THAT(user.currentRow(), ElementsAre("BIA"));
    takeOut = 2;
    user.elapse(std::chrono::seconds{1});
    EXPECT_THAT(user.currentRow(), ElementsAre("CIA"));
    user.press(Key::f2).expectMessage("Excluido").press(Key::f2);
    EXPECT_TRUE(removed.empty());
    user.press(Key::up).press(Key::f2);
    EXPECT_THAT(removed, ElementsAre("ANA"));

    // Gone while the focus is elsewhere, the row is no aim of the user's: coming back he sees where the grid stands.
    takeOut = 1;
    user.press(Key::tab).expectFocus("Depois").elapse(std::chrono::seconds{1}).press(Key::backTab).press(Key::f2);
    EXPECT_THAT(removed, ElementsAre("ANA", "CIA"));
}

/// What a screen shows beside its grid follows the row under the cursor whatever moved it: the user, the screen's own
/// deletion, a row gone elsewhere. A field beside that edits the current row writes only into the row that it showed:
/// where that one goes while the user types, the typing is told and lands nowhere, nor do the keys typed on after the
/// notice until he aims again.
TEST_F(GridTest, WhatStandsBesideTheGridFollowsItsRowAndTypingThereLandsOnlyOnTheRowThatItShowed) {
    SharedRows rows;
    rows.names[4] = "DIA";
    std::optional<RowSource::Bookmark> takeOut;
    form.every(std::chrono::seconds{1}, [&] {
        if (takeOut) rows.names.erase(*std::exchange(takeOut, std::nullopt));
        return true;
    });
    std::string standing;
    auto& grid = form.grid(rows).onCurrentRow([&] { standing = rows.at ? rows.name() : "-"; });
    grid.text(
            "Nome", [&] { return rows.name(); }, 10)
        .onKey(Key::f2, [&] { rows.names.erase(*rows.at); });
    form.text("Atual", standing, 10).readOnly();
    // Read before the grid steps off a row that went, as every field is read before the grids.
    const auto name = [&] { return rows.at && rows.names.contains(*rows.at) ? rows.name() : ""; };
    form.text("Nota", {name, [&](const std::string& name) { rows.names.at(*rows.at) = name; }}, 10)
        .upper()
        .beside(grid);
    open();

    user.expectValue("Atual", "ANA").press(Key::down).expectValue("Atual", "BIA");
    user.press(Key::f2).expectValue("Atual", "CIA").expectValue("Nota", "CIA");
    takeOut = 3;
    user.elapse(std::chrono::seconds{1}).expectValue("Atual", "DIA").expectValue("Nota", "DIA");
    user.press(Key::f2).expectMessage("Excluido").press(Key::up).expectValue("Atual", "ANA");

    user.press(Key::tab).expectFocus("Nota").press(Key::end).type("X");
    takeOut = 1;
    user.elapse(std::chrono::seconds{1}).expectValue("Atual", "DIA");
    user.type("Y").expectMessage("Excluido").type("Z").press(Key::tab);
    EXPECT_THAT(rows.names, ElementsAre(std::pair{4, "DIA"}));

    // Aimed again, as the focus comes, the typing lands on the row on show.
    user.press(Key::backTab).press(Key::tab).press(Key::end).type("S").press(Key::tab);
    EXPECT_THAT(rows.names, ElementsAre(std::pair{4, "DIAS"}));

    // Left by a click on another row, the typing is stored into the row that it was typed over, before the grid moves.
    rows.names[5] = "EVA";
    user.press(Key::tab).press(Key::end).type("E").clickCell(1, "Nome").expectValue("Atual", "EVA");
    EXPECT_THAT(rows.names, ElementsAre(std::pair{4, "DIASE"}, std::pair{5, "EVA"}));
}

/// A grid drawn with no rows, to which another station adds one before the user's next key: what he types goes into a
/// row of the grid's own, never into the other's, which he was not shown; so does Down, which adds one of the grid's
/// own there, as on the last row drawn, whether the other's row came before it or between End and Down. Each case gives
/// the keys pressed before the other's row comes, and those after it.
using KeysAround = std::pair<std::vector<Key>, std::vector<Key>>;
class GridDrawnEmpty : public support::ScreenTest, public testing::WithParamInterface<KeysAround> {};

TEST_P(GridDrawnEmpty, TypingLandsOnNoRowAddedElsewhereSince) {
    SharedRows rows;
    rows.names.clear();
    rows.at.reset();
    auto& grid = form.grid(rows).editable().onAppend([&] {
        rows.names[rows.names.empty() ? 1 : rows.names.rbegin()->first + 1] = "";
        rows.last();
    });
    grid.text("Nome", {[&] { return rows.name(); }, [&](const std::string& name) { rows.names.at(*rows.at) = name; }},
              10)
        .upper();
    open();
    EXPECT_TRUE(user.rows().empty());

    for (const Key key : GetParam().first) user.press(key);
    rows.names[1] = "THEIRS";
    for (const Key key : GetParam().second) user.press(key);
    user.type("mine\n");
    const std::map<RowSource::Bookmark, std::string> expected{{1, "THEIRS"}, {2, "MINE"}};
    EXPECT_EQ(rows.names, expected);
}

INSTANTIATE_TEST_SUITE_P(MovesFirst, GridDrawnEmpty,
                         testing::Values(KeysAround{}, KeysAround{{}, {Key::down}},
                                         KeysAround{{Key::end}, {Key::down}}));

TEST_F(GridTest, EnterOnAnEmptyRowAndTabAnywhereLeaveAnEditableGrid) {
    struct Crossing {
        std::string state;
        Decimal distance;
    };
    std::vector<Crossing> route(8);
    VectorRows rows{route};
    form.text("Início", 2);
    auto& grid = form.grid(rows).lines(4).editable();
    grid.text("UF", rows.field(&Crossing::state), 2).upper();
    grid.number("Km", rows.field(&Crossing::distance), "9999");
    form.text("Município", 7);
    open();

    user.press(Key::enter).expectFocus("UF").enter("mg").expectFocus("Km").enter("120").expectFocus("UF");
    EXPECT_EQ(grid.column(), 0);
    user.press(Key::enter).expectFocus("Município").press(Key::backTab).expectFocus("UF");
    user.press(Key::up).expectFocus("UF").press(Key::tab).expectFocus("Município");
    user.press(Key::backTab).press(Key::right).expectFocus("Km").press(Key::tab).expectFocus("Município");
    EXPECT_EQ(route[0].state, "MG");
    EXPECT_EQ(route[0].distance, 120);
    EXPECT_TRUE(route[1].state.empty());
}

}  // namespace
}  // namespace orvak::forms
