/*
 * Checks the two settings screens and the note number screen by typing into them and then reading
 * back the stored rows. The settings tests look at values stored field by field, the sealed
 * password, and what merely opening the short screen changes. The note number tests share a
 * fixture that starts with known counters and the screen already open, so each can change a
 * counter behind the screen's back before pressing the button.
 */
#include "common/settings/sealed_settings.h"
#include "data/tables/config.h"
#include "data/tables/notaf.h"
#include "data/tables/notanfce.h"
#include "maintenance/settings/note_numbers.h"
#include "maintenance/settings/settings_screen.h"
#include "support/shop/shop.h"

namespace orvak::maintenance {
namespace {

using namespace data;
using support::Key;
using testing::HasSubstr;
using testing::Not;
using Settings = support::ShopTest;

TEST_F(Settings, AreStoredAsEachFieldIsLeftAndThreeAreChecked) {
    cashier.start([&] { editSettings(station); }).expectScreen("config").enter("19").enter("07");
    // Both values are read while the screen is still open, so leaving a field is enough to store
    // it and have the station use it.
    EXPECT_EQ(station.profile().number(), 19);
    EXPECT_EQ(station.terminal(), "07");

    cashier.enterUntil("descmax").enter("101").expectMessage("Perecentual de desconto invalido");
    cashier.expectFocus("descmax").expectValue("descmax", "100").enter("15");
    // An empty answer is refused in impresim; then the s goes to that field and the n to the one
    // after it, both raised to capitals.
    cashier.enter().expectMessage("Favor Digitar <S> ou <N>").enter("s").enter("n");
    // The comma is the decimal sign when typing, so 17,5 is stored as 17.5. Esc comes after the
    // field was left and does not undo it.
    cashier.enterUntil("jaliquota").enter("17,5").press(Key::escape).expectFinished();

    EXPECT_EQ(station.config()[config::descmax], 15);
    EXPECT_EQ(station.config()[config::impresim], "S");
    EXPECT_EQ(station.config()[config::jaliquota], "17.5"_d);
}

TEST_F(Settings, KeepTheFtpPasswordSealedButRecoverableAndWriteNothingThatWasNotChanged) {
    const auto file = [&] { return shop.files().read(station.file(config::table).path()); };
    shop.config(config::ftpsenha, "antiga");
    const std::string untouched = file();
    cashier.start([&] { editSettings(station); }).press(Key::escape).expectFinished();
    // The whole file is compared, so opening the screen and leaving it with Esc must not write a
    // single byte.
    EXPECT_EQ(file(), untouched);
    EXPECT_EQ(common::revealSetting(station.files(), station.config()[config::ftpsenha]), "antiga");

    cashier.start([&] { editSettings(station); }).click("Balança, FTP e outros");
    // This text has 23 characters, over the limit of 20, so it is refused and the shorter one is
    // typed in its place.
    cashier.fill("ftpsenha", "uma-senha-de-vinte-e-um");
    cashier.expectMessage("A senha pode ter no máximo 20 caracteres");
    cashier.fill("ftpsenha", "segredo");
    EXPECT_THAT(cashier.value("ftpsenha"), testing::MatchesRegex("\\*+"));
    cashier.press(Key::escape).expectFinished();
    EXPECT_THAT(file(), Not(HasSubstr("segredo")));
    EXPECT_EQ(common::revealSetting(station.files(), station.config()[config::ftpsenha]), "segredo");
}

TEST_F(Settings, ShortScreenSwitchesTheElectronicNoteOn) {
    shop.config(config::nfeletro, "N");
    shop.config(config::tipoint, "");
    cashier.start([&] { editShortSettings(station); }).expectValue("tipoint", "A").fill("tipoint", "U");
    cashier.click("Sair").expectFinished();
    EXPECT_EQ(station.config()[config::nfeletro], "S");
    EXPECT_EQ(station.config()[config::tipoint], "U");
}

class NoteNumbers : public support::ShopTest {
protected:
    // The counters are set before the screen opens, so it reads 5 and 8 as the numbers that later
    // changes are compared with.
    NoteNumbers() {
        shop.set(notaf::table, notaf::nfiscal, 5);
        shop.set(notanfce::table, notaf::nfiscal, 8);
        cashier.start([this] { editNoteNumbers(station); });
    }
    Decimal last(const tables::TableDef& counter) { return station.open(counter).firstOrBlank()[notaf::nfiscal]; }
};

TEST_F(NoteNumbers, LeaveAloneACounterThatWasNotChanged) {
    // The first Enter passes over the NF-e counter and leaves it at 5; 120 goes into the NFC-e
    // one. The 6 set afterwards must survive, since an untouched counter is not written.
    cashier.enter().enter("120");
    shop.set(notaf::table, notaf::nfiscal, 6);
    cashier.click("Sair").expectFinished();
    EXPECT_EQ(last(notaf::table), 6);
    EXPECT_EQ(last(notanfce::table), 120);
}

/// A number typed over a counter that another station moved since the screen opened would hand out its numbers again.
TEST_F(NoteNumbers, DoNotTypeOverACounterThatAnotherStationMovedMeanwhile) {
    cashier.enter("3").enter("120");
    const std::unique_ptr<common::Station> other = shop.terminal();
    other->change(notaf::table, [](tables::Row& row) { row.set(notaf::nfiscal, 6); });
    cashier.click("Sair").expectMessage("Registro alterado em outro terminal. Não foi possível fazer alteração.");
    // The NF-e counter was 5 when read and is 6 now, so the typed 3 is dropped. The 120 is not
    // stored either, because rows are committed only after all changed counters have passed.
    EXPECT_EQ(last(notaf::table), 6);
    EXPECT_EQ(last(notanfce::table), 8);
    // What the other station left is on show now; a number typed over it, seen, is stored.
    cashier.expectValue("Numeracao de NF-e", "6").fill("Numeracao de NF-e", "9").click("Sair").expectFinished();
    EXPECT_EQ(last(notaf::table), 9);
    // The 120 typed before the refusal was still in its field, and the second press stored it.
    EXPECT_EQ(last(notanfce::table), 120);
}

TEST_F(NoteNumbers, AreNotWrittenWhileOneIsHeldNorAfterEsc) {
    const auto held = shop.hold(notanfce::table);
    cashier.enter("50").enter("120").click("Sair").expectMessage("Registro em uso em outro terminal");
    cashier.press(Key::escape).expectFinished();
    // The NF-e row had been locked and given 50 before the held NFC-e row stopped the storing, but
    // without a commit it stays at 5.
    EXPECT_EQ(last(notaf::table), 5);
    EXPECT_EQ(last(notanfce::table), 8);
}

}  // namespace
}  // namespace orvak::maintenance
