#include "lookups/engine/list_beside.h"

#include <gmock/gmock.h>

#include "data/tables/clafisc.h"
#include "lookups/fiscal_codes.h"
#include "lookups/list_fixture.h"

namespace orvak::lookups {
namespace {

using namespace data;
using forms::Key;
using testing::ElementsAre;

/// A record with a class field whose list stands beside it, and a note field after it.
class ListBesideTest : public ListTest {
protected:
    ListBesideTest() {
        replace(clafisc::table,
                "cfl|codigo\n"
                "01|84713012\n"
                "02|85171231\n");
    }

    /// What the class field has validated, in order.
    std::vector<std::string> accepted;

    /// `checkNote`, when given, is the check of the note field.
    support::Operator& openRecord(HandOver handOver = {.key = clafisc::cfl}, bool mayOpen = true,
                                  std::function<forms::Verdict(forms::Form&, const std::string&)> checkNote = {}) {
        accepted.clear();
        return cashier.start([this, handOver, mayOpen, checkNote] {
            forms::Form form{station.desktop(), "matprim", "Matéria Prima"};
            std::string fiscalClass;
            std::string note;
            auto& field = form.text("Class. Fiscal", fiscalClass, 2).onLeave([&] {
                accepted.push_back(fiscalClass);
                return forms::Verdict::goOn();
            });
            lookupBeside(
                field,
                [this, mayOpen]() -> std::unique_ptr<PickList> {
                    if (!mayOpen) station.tell("Acesso Negado");
                    return mayOpen ? fiscalClassList(station) : nullptr;
                },
                handOver);
            auto& noteField = form.text("Obs", note, 10);
            if (checkNote) noteField.onLeave([&] { return checkNote(form, note); });
            form.run();
        });
    }

    int windows() const { return cashier.screen().windows; }
};

TEST_F(ListBesideTest, TheCallerStaysFreeAndTakesTheChoiceInItsField) {
    openRecord().press(Key::f2).expectScreen("tbclasf").expectFocus("Clf.Fiscal");
    EXPECT_EQ(windows(), 2);

    // The record is worked while the list stands open; the list hands over nothing meanwhile.
    cashier.focusWindow("matprim").expectFocus("Class. Fiscal").enter("07").expectFocus("Obs").type("urgente");
    EXPECT_THAT(accepted, ElementsAre("07"));
    cashier.expectValue("Obs", "urgente");

    // Chosen while the user is in another field, the class is taken at once: the focus goes back to its field,
    // which checks it as if typed, and nothing is left to be taken later.
    cashier.focusWindow("tbclasf").press(Key::down).enter().expectScreen("matprim").expectFocus("Obs");
    EXPECT_EQ(windows(), 1);
    EXPECT_THAT(accepted, ElementsAre("07", "02"));
    cashier.expectValue("Class. Fiscal", "02").expectValue("Obs", "urgente");
    cashier.press(Key::backTab).expectFocus("Class. Fiscal").press(Key::tab).expectFocus("Obs");
    EXPECT_THAT(accepted, ElementsAre("07", "02", "02"));

    // Chosen while the field has the focus, it is taken at once and checked as if typed.
    cashier.click("Class. Fiscal").press(Key::f2).enter().expectScreen("matprim").expectFocus("Obs");
    EXPECT_THAT(accepted, ElementsAre("07", "02", "02", "01"));
}

// The choice takes the focus as a click would: the field that the user stands in is checked first, and where it
// refuses it keeps the focus and shows why, and the choice goes nowhere.
TEST_F(ListBesideTest, TheFieldTheUserStandsInIsCheckedBeforeTheChoiceReachesItsOwn) {
    std::vector<std::string> notesChecked;
    openRecord({.key = clafisc::cfl}, true, [&](forms::Form& form, const std::string& note) {
        notesChecked.push_back(note);
        return note == "X" ? form.refuse("Obs inválida") : forms::Verdict::goOn();
    });
    cashier.press(Key::f2).focusWindow("matprim").press(Key::tab).expectFocus("Obs").type("X");
    cashier.focusWindow("tbclasf").press(Key::down).enter().expectMessage("Obs inválida").expectScreen("matprim");
    cashier.expectFocus("Obs").expectValue("Class. Fiscal", "").expectValue("Obs", "X");
    EXPECT_THAT(accepted, ElementsAre(""));
    EXPECT_THAT(notesChecked, ElementsAre("X"));

    cashier.press(Key::backspace).type("Y").click("Class. Fiscal").press(Key::f2).focusWindow("matprim");
    cashier.press(Key::tab).expectFocus("Obs").focusWindow("tbclasf").press(Key::down).enter();
    cashier.expectScreen("matprim").expectValue("Class. Fiscal", "02").expectValue("Obs", "Y");
    EXPECT_THAT(notesChecked, ElementsAre("X", "Y", "Y"));
    EXPECT_THAT(accepted, ElementsAre("", "", "02"));
}

TEST_F(ListBesideTest, EscapeOrSairHandOverNothingAndASecondOpeningBringsTheFirstForward) {
    openRecord()
        .type("05")
        .press(Key::f2)
        .press(Key::escape)
        .expectScreen("matprim")
        .expectValue("Class. Fiscal", "05");
    cashier.press(Key::f2).click("Sair").expectScreen("matprim");
    EXPECT_TRUE(accepted.empty());

    cashier.press(Key::f2).press(Key::down).focusWindow("matprim").press(Key::f2).expectScreen("tbclasf");
    EXPECT_EQ(windows(), 2);
    // Still on the row where the user left it.
    cashier.enter().expectScreen("matprim");
    EXPECT_THAT(accepted, ElementsAre("02"));
}

TEST_F(ListBesideTest, TheListClosesWithItsCaller) {
    openRecord().press(Key::f2).focusWindow("matprim").press(Key::escape).expectFinished();
    EXPECT_TRUE(accepted.empty());
}

TEST_F(ListBesideTest, TheCallerKeepsTheRowAtTheMomentOfChoiceAndAFieldMayOnlyShowTheKey) {
    std::vector<std::string> kept;
    const auto keep = [&kept](const tables::Row& row) { kept.push_back(row[clafisc::codigo]); };

    // Chosen while the user works elsewhere: the field takes the focus, the caller the row, and then the field the key.
    openRecord({.key = clafisc::cfl, .chosen = keep}).press(Key::f2).focusWindow("matprim").press(Key::tab);
    cashier.expectFocus("Obs").focusWindow("tbclasf").press(Key::down).enter().expectScreen("matprim");
    EXPECT_THAT(kept, ElementsAre("85171231"));
    EXPECT_THAT(accepted, ElementsAre("", "02"));  // the Tab's, then the choice
    cashier.expectFocus("Obs").press(Key::escape).expectFinished();

    // Shown only: the key stands in the field, unchecked, until the user confirms it with Enter.
    openRecord({.key = clafisc::cfl, .confirmed = false}).press(Key::f2).press(Key::down).enter();
    cashier.expectScreen("matprim").expectFocus("Class. Fiscal").expectValue("Class. Fiscal", "02");
    EXPECT_TRUE(accepted.empty());
    cashier.enter().expectFocus("Obs");
    EXPECT_THAT(accepted, ElementsAre("02"));
    cashier.press(Key::escape).expectFinished();

    // Shown while the user is in another field: the focus comes back to the field, which shows it for him to confirm.
    openRecord({.key = clafisc::cfl, .confirmed = false}).press(Key::f2).focusWindow("matprim").press(Key::tab);
    cashier.focusWindow("tbclasf").enter().expectFocus("Class. Fiscal").expectValue("Class. Fiscal", "01");
    EXPECT_THAT(accepted, ElementsAre(""));
    cashier.enter().expectFocus("Obs");
    EXPECT_THAT(accepted, ElementsAre("", "01"));
}

TEST_F(ListBesideTest, TheListBelongsToWhatItsCallerStandsOnAndAChoiceThatCannotReachItsFieldIsDropped) {
    // The record at hand is counted by the note: another note, another record.
    int record = 1;
    const auto standsOn = [&record] { return std::to_string(record); };

    // The caller moves on to another record while the list is open: the list closes with the one it was opened for.
    openRecord({.key = clafisc::cfl, .standsOn = standsOn}).press(Key::f2).focusWindow("matprim");
    cashier.press(Key::tab).expectFocus("Obs");
    record = 2;
    cashier.type("x");
    EXPECT_EQ(windows(), 1);
    cashier.press(Key::backTab).expectFocus("Class. Fiscal").enter().expectFocus("Obs");
    EXPECT_THAT(accepted, ElementsAre("", ""));
    cashier.press(Key::escape).expectFinished();

    // A field that cannot have the focus when the choice is made takes nothing, and the focus stays where it was.
    bool fieldOpen = true;
    std::vector<std::string> taken;
    cashier.start([&] {
        forms::Form form{station.desktop(), "matprim", "Matéria Prima"};
        std::string fiscalClass;
        std::string note;
        auto& field = form.text("Class. Fiscal", fiscalClass, 2).canEnter([&] { return fieldOpen; });
        field.onLeave([&] {
            taken.push_back(fiscalClass);
            return forms::Verdict::goOn();
        });
        lookupBeside(
            field, [this] { return fiscalClassList(station); }, clafisc::cfl);
        form.text("Obs", note, 10);
        form.run();
    });
    cashier.press(Key::f2).focusWindow("matprim").press(Key::tab).expectFocus("Obs").type("ab");
    fieldOpen = false;
    cashier.focusWindow("tbclasf").enter().expectScreen("matprim").expectFocus("Obs").expectValue("Obs", "ab");
    EXPECT_THAT(taken, ElementsAre(""));
    EXPECT_EQ(windows(), 1);
}

// Where the caller names no owner, the list belongs to the record that its screen shows: another record loaded into the
// screen closes it, and so does one that the check of the field the user stands in loads as the choice comes, which
// then reaches nothing. What the user types into the record is no other record.
TEST_F(ListBesideTest, WithoutAnOwnerNamedTheListBelongsToTheRecordItsScreenShows) {
    struct Record {
        std::string number;
        std::string note;
    };
    const std::vector<Record> records{{"A1", "primeiro"}, {"B2", "segundo"}, {"C3", "terceiro"}};
    std::size_t at = 0;
    std::string fiscalClass;
    const auto openCard = [&] {
        cashier.stop();
        at = 0;
        fiscalClass.clear();
        cashier.start([&] {
            forms::Form form{station.desktop(), "matprim", "Matéria Prima"};
            Record shown = records[0];
            const auto loadNext = [&] {
                shown = records[++at];
                fiscalClass.clear();
            };
            form.display("Registro", shown.number, 2);
            auto& field = form.text("Class. Fiscal", fiscalClass, 2);
            lookupBeside(
                field, [this] { return fiscalClassList(station); }, clafisc::cfl);
            // "F" as the note asks for the next record as the note is left.
            form.text("Obs", shown.note, 10).onLeave([&] {
                if (shown.note == "F") loadNext();
                return forms::Verdict::goOn();
            });
            form.onKey(Key::f7, loadNext);
            form.run();
        });
    };

    openCard();
    cashier.press(Key::f2).expectScreen("tbclasf").focusWindow("matprim").press(Key::f7).expectValue("Registro", "B2");
    EXPECT_EQ(windows(), 1);
    EXPECT_EQ(fiscalClass, "");

    openCard();
    cashier.press(Key::f2).focusWindow("matprim").press(Key::tab).expectFocus("Obs").type("F");
    cashier.focusWindow("tbclasf").press(Key::down).enter().expectScreen("matprim").expectValue("Registro", "B2");
    EXPECT_EQ(fiscalClass, "") << "the choice made for A1 never reaches B2";
}

TEST_F(ListBesideTest, TwoFieldsThatShareAListOpenOneAndTheChoiceGoesToTheLastThatOpenedIt) {
    std::vector<std::string> taken;
    cashier.start([&] {
        forms::Form form{station.desktop(), "matprim", "Matéria Prima"};
        std::string first;
        std::string second;
        const auto shared = std::make_shared<ListBeside>(HandOver{.key = clafisc::cfl});
        for (std::string* slot : {&first, &second}) {
            auto& field = form.text(slot == &first ? "Um" : "Dois", *slot, 2);
            field.onLeave([&taken, slot] {
                taken.push_back(*slot);
                return forms::Verdict::goOn();
            });
            field.onKey(Key::f2, [this, shared, &field] {
                shared->openFor(field, [this] { return fiscalClassList(station); });
            });
        }
        form.run();
    });
    cashier.press(Key::f2).expectScreen("tbclasf").focusWindow("matprim").enter("05").expectFocus("Dois");
    cashier.press(Key::f2).expectScreen("tbclasf");
    EXPECT_EQ(windows(), 2);
    cashier.press(Key::down).enter().expectScreen("matprim").expectValue("Um", "05").expectValue("Dois", "02");
    EXPECT_THAT(taken, ElementsAre("05", "02"));
}

// A cell of a grid belongs to its row: the list opened there closes when the cursor goes to another row, and a choice
// never lands in the row beneath.
TEST_F(ListBesideTest, AListOpenedFromACellBelongsToItsRow) {
    struct Line {
        std::string fiscalClass;
    };
    std::vector<Line> lines{{"01"}, {"01"}, {"01"}};
    cashier.start([&] {
        forms::Form form{station.desktop(), "matprim", "Matéria Prima"};
        forms::VectorRows<Line> rows{lines};
        auto& grid = form.grid(rows).editable();
        auto& cell = grid.text("Class. Fiscal", rows.field(&Line::fiscalClass), 2);
        lookupBeside(
            cell, [this] { return fiscalClassList(station); }, clafisc::cfl);
        form.run();
    });

    // Chosen on the row it was opened on, the class reaches that row.
    cashier.press(Key::f2).expectScreen("tbclasf").press(Key::down).enter().expectScreen("matprim");
    EXPECT_EQ(lines[0].fiscalClass, "02");

    // The cursor goes on a row while the list is open: the list goes, and no row takes what is chosen there.
    cashier.press(Key::up).press(Key::f2).expectScreen("tbclasf").focusWindow("matprim").press(Key::down);
    EXPECT_EQ(windows(), 1);
    EXPECT_THROW(cashier.focusWindow("tbclasf"), std::runtime_error);
    EXPECT_EQ(lines[0].fiscalClass, "02");
    EXPECT_EQ(lines[1].fiscalClass, "01");
    EXPECT_EQ(lines[2].fiscalClass, "01");
}

TEST_F(ListBesideTest, ACallerThatRefusesTheListOpensNothing) {
    openRecord({.key = clafisc::cfl}, false).press(Key::f2).expectMessage("Acesso Negado");
    cashier.expectScreen("matprim").expectFocus("Class. Fiscal");
    EXPECT_EQ(windows(), 1);
}

}  // namespace
}  // namespace orvak::lookups
