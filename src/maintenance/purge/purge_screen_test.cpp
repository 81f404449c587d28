/*
 * Drives the purge screen and the maintenance panel through a scripted cashier, and checks what
 * they leave in the shop's tables and files. Tests that compare table columns first empty the
 * tables and add a few rows, so the expected values can be written out whole. The function given
 * to start() opens the screen, and the chained calls then type, click and expect in the order
 * written. The dating of remittance entries and the clearing of pending marks are also called
 * directly, without a screen.
 */
#include "maintenance/purge/purge_screen.h"

#include <filesystem>

#include "data/tables/entra.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "maintenance/purge/maintenance_panel.h"
#include "maintenance/purge/movement_purge.h"
#include "platform/forms/form.h"
#include "support/shop/shop.h"

namespace orvak::maintenance {
namespace {

using forms::Key;
namespace saida = data::saida;
namespace entra = data::entra;

class PurgeScreen : public support::ShopTest {
protected:
    // One sale lies on each side of the limit that the test types, 31 January 2026: note 0000011
    // of 10 January and note 0000012 of 1 March.
    PurgeScreen() {
        shop.empty(saida::table);
        shop.add(saida::table,
                 "emp|nota|cliente|codigo|tipo_c_d|quantidade|datal\n"
                 "00|0000011|0000001|1001|C|2|20260110\n00|0000012|0000001|1001|C|1|20260301");
    }
};

TEST_F(PurgeScreen, AsksForADateAndAnAnswerAndPurgesOnlyOnS) {
    cashier.start([this] { showMovementPurge(station); }).expectScreen("geral");
    cashier.enter("").expectMessage("Data Inválida");
    cashier.enter("31012026").enter("X").expectMessage("Favor digitar <S> ou <N>");
    cashier.enter("N").expectFinished();
    // After N both sales are still there and no archive folder exists, so the refused date and the
    // refused answer did no work either.
    EXPECT_EQ(shop.rows(saida::table).size(), 2U);
    EXPECT_FALSE(shop.files().exists(purge::archiveFolder(station)));

    cashier.start([this] { showMovementPurge(station); }).enter("31012026").enter("S").expectFinished();
    // Note 0000011 is gone from the table, 0000012 stays, and the purge has left a row of its own
    // with ENCE as its note.
    EXPECT_EQ(shop.column(saida::table, saida::nota), (std::vector<std::string>{"0000012", "ENCE"}));
    EXPECT_TRUE(shop.files().exists(purge::archiveFolder(station) / "saida.dbf"));
}

class MaintenancePanel : public support::ShopTest {};

// With an archive R010023.ZIP of 3 March, the first two entries take its day, since blanks around
// the number do not matter. R0100234 only begins with that name and 000555 is unlike it, so both
// keep 10 March.
TEST_F(MaintenancePanel, DatesTheEntriesOfEachRemittanceArchiveByTheArchive) {
    shop.empty(entra::table);
    shop.add(entra::table,
             "emp|codigo|n_fiscal|quant_e|dataen\n00|1001|R010023|5|20260310\n"
             "00|1002| R010023 |2|20260310\n00|1003|R0100234|1|20260310\n00|1004|000555|1|20260310");
    EXPECT_TRUE(dateRemittanceEntries(station)->empty()) << "no archive changes nothing";
    EXPECT_EQ(shop.column(entra::table, entra::dataen), std::vector<Date>(4, Date(2026, 3, 10)));

    shop.root.put("C:\\LER\\R010023.ZIP");
    const Date archiveDay{2026, 3, 3};
    // Noon keeps the archive on 3 March in local time for any zone less than twelve hours from
    // UTC.
    shop.files().setModified("C:\\LER\\R010023.ZIP",
                             std::chrono::sys_days{std::chrono::year{2026} / 3 / 3} + std::chrono::hours{12});
    ASSERT_TRUE(dateRemittanceEntries(station));
    EXPECT_EQ(shop.column(entra::table, entra::dataen),
              (std::vector<Date>{archiveDay, archiveDay, Date(2026, 3, 10), Date(2026, 3, 10)}));
}

TEST_F(MaintenancePanel, ShowsTheDatedArchivesAndStaysOpenAndShowsTheInventoryAsAPdf) {
    shop.root.put("C:\\LER\\R010023.ZIP");
    shop.files().setModified("C:\\LER\\R010023.ZIP",
                             std::chrono::sys_days{std::chrono::year{2026} / 3 / 3} + std::chrono::hours{12});
    cashier.start([this] { showMaintenancePanel(station); }).expectScreen("pdfcreador");
    cashier.click("Acerto de Remessa").expectScreen("pdfcreador").expectText("Remessa R010023 Data 03/03/2026");
    cashier.screenshot("/tmp/orvak-pdfcreador.png");

    shop.files().write(station.folders().company / "INVENTA.TXT", "INVENTARIO\r\n");
    cashier.click("PDF CREADORE").expectScreen("formpdf");
    EXPECT_TRUE(shop.files().exists(station.folders().company / "INVETA1.PDF"));
    cashier.press(Key::escape).expectScreen("pdfcreador");

    // A text far larger than any inventory is told by name and not read.
    std::filesystem::resize_file(shop.files().nativePath(station.folders().company / "INVENTA.TXT"),
                                 std::uint64_t{300} << 30);
    // The size is 300 << 30 bytes, that is 300 times 1024 MB, or 307200.0 MB. The panel stays open
    // after the message.
    cashier.click("PDF CREADORE").expectMessageWith("INVENTA.TXT tem 307200.0 MB").expectScreen("pdfcreador");
    cashier.press(Key::escape).expectFinished();
}

TEST_F(MaintenancePanel, LeavesFreeTheScreenThatOpenedIt) {
    std::string typed;
    cashier.start([&] {
        forms::Form console{station.desktop(), "console", "Console"};
        console.text("Comando", typed, 20);
        console.onKey(Key::f5, [&] { showMaintenancePanel(station); });
        console.run();
    });
    // The panel is opened from a key handler of the console form, yet the console can be brought
    // back and typed in while both windows are open. Closing the panel leaves the typed HELP in
    // place.
    cashier.press(Key::f5).expectScreen("pdfcreador").focusWindow("console").type("HELP").expectScreen("console");
    EXPECT_EQ(cashier.screen().windows, 2);
    cashier.focusWindow("pdfcreador").press(Key::escape).expectScreen("console").expectValue("Comando", "HELP");
}

TEST_F(MaintenancePanel, ClearsThePendingMarksOfSalesThatAreNotPending) {
    shop.empty(saida::table);
    shop.empty(data::notasaid::table);
    shop.add(data::notasaid::table, "nota|cliente|tipo1\n0000011|0000001|AV\n0000012|0000001|P");
    shop.add(saida::table,
             "nota|cliente|codigo|situacao\n0000011|0000001|1001|P\n0000011|0000001|1002|P\n"
             "0000012|0000001|1001|P");
    ASSERT_TRUE(clearSettledPendingMarks(station));
    // Note 0000011 has type AV, so both of its lines lose their P; note 0000012 has type P itself
    // and its line keeps the mark.
    EXPECT_EQ(shop.column(saida::table, saida::situacao), (std::vector<std::string>{"", "", "P"}));
}

}  // namespace
}  // namespace orvak::maintenance
