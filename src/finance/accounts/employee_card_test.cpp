/*
 * Drives the employee card through a scripted cashier and checks both what the screen answers and
 * what ends up in the contafun table. The tests that work inside the card reach it through the
 * fixture's open(), which returns the operator so that keys and expectations can be chained. The
 * last test starts the card itself, because there the opening is expected to throw before a screen
 * is reached.
 */
#include <algorithm>

#include "common/day/day_guards.h"
#include "data/tables/contafun.h"
#include "finance/accounts/account_cards.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using forms::Answer;
using forms::Key;
namespace contafun = data::contafun;

class EmployeeCardTest : public support::ShopTest {
protected:
    support::Operator& open() {
        return cashier.start([this] { openEmployeeCard(station, "00007"); }).expectScreen("movfun");
    }
};

TEST_F(EmployeeCardTest, TheFirstAdvanceFillsThePlaceholderWithItsHours) {
    open();
    // Opening the card has already stored one row, before a key is pressed.
    ASSERT_EQ(shop.rows(contafun::table).size(), 1U);
    cashier.press(Key::escape).enter(station.day().toString()).enter("VALE1");
    cashier.expectMessage("Titulo não Cadastrado Confirma Inclusão?                ").answer(Answer::yes);
    cashier.enter("150").enter().enter("0800").enter("1200").enter("0100").enter("1300").enter("1800");
    cashier.expectFocus("lobs").enter("adiantamento").expectMessage("Confirma Inclusão?                ");
    cashier.answer(Answer::yes).expectFocus("vdt_emissao");
    const auto rows = shop.rows(contafun::table);
    // Still one row: the confirmed advance went into the placeholder and was not appended beside
    // it.
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0][contafun::numero], "VALE1");
    EXPECT_EQ(rows[0][contafun::codigo], "00007");
    EXPECT_EQ(rows[0][contafun::valor], Decimal{150});
    // Times are typed as four digits and stored with a colon, so "0800" reads back as "08:00".
    EXPECT_EQ(rows[0][contafun::hi], "08:00");
    EXPECT_EQ(rows[0][contafun::hf1], "18:00");
    EXPECT_EQ(rows[0][contafun::obs], "adiantamento");
}

TEST_F(EmployeeCardTest, ACreditedRowIsOnlyLookedAt) {
    // The row has to exist before the card opens. Its number, PAGTO, is then found, so the card
    // offers to view it instead of asking to include it.
    shop.add(contafun::table, "codigo|dt_emissao|numero|valor|pago\n00007|" + station.day().ymd() + "|PAGTO|0|300");
    open();
    // The employee's rows are not coloured, credited or not.
    const forms::Snapshot shown = cashier.screen();
    const auto grid =
        std::ranges::find(shown.controls, forms::ControlSnapshot::Kind::grid, &forms::ControlSnapshot::kind);
    // Stops the test here when the screen has no grid, since the next check dereferences the
    // iterator.
    ASSERT_NE(grid, shown.controls.end());
    EXPECT_THAT(grid->rowTones, testing::Each(forms::Tone::normal));
    cashier.press(Key::escape).enter().enter("PAGTO").expectMessage("Deseja Visualizar?                ");
    cashier.answer(Answer::yes).expectFocus("Data");
    EXPECT_EQ(shop.rows(contafun::table).front()[contafun::pago], Decimal{300});
}

TEST_F(EmployeeCardTest, OpeningItStoresNoPlaceholderWhileADayClosingCutShortWaitsToBePutBack) {
    const tables::TableFile titles = station.file(contafun::table);
    const std::string before = shop.files().read(titles.path());
    // The journal's name existing as a folder is enough for the closing to count as cut short.
    shop.files().makeFolder(station.folders().network / std::string{common::dayClosingJournal});
    // What F9 on the employee's name opens; the error handler shows the refusal, and the register screen carries on.
    EXPECT_THAT([this] { cashier.start([this] { openEmployeeCard(station, "00007"); }); },
                testing::Throws<Error>(testing::Property(&Error::message, common::dayClosingCutShortMessage)));
    // Comparing the file's whole content also catches a write that leaves no visible row behind.
    EXPECT_EQ(shop.files().read(titles.path()), before);
    EXPECT_TRUE(shop.rows(contafun::table).empty());
}

}  // namespace
}  // namespace orvak::finance
