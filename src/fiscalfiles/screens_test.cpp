/*
 * Drives the fiscal file dialogs from the keyboard and by clicks through a scripted cashier, then
 * checks what they leave behind. A test seeds or empties the shop's tables, starts a dialog inside
 * a lambda handed to the cashier, and answers its fields and messages in the order they come up.
 * The results are then read from outside the dialog: files in the shop's file store, rows in its
 * tables, and the transcript of what was shown. Steps that must change nothing are checked the
 * same way, by a file that does not exist or a row count that stays put.
 */
#include "data/tables/bl0100.h"
#include "data/tables/checfop.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/r03.h"
#include "data/tables/saida.h"
#include "data/tables/tipo50.h"
#include "data/tables/tipo90.h"
#include "data/tables/totalr03.h"
#include "fiscalfiles/sintegra/sintegra_screen.h"
#include "fiscalfiles/sped/sped_screens.h"
#include "platform/forms/form.h"
#include "support/basics/fiscal_check.h"
#include "support/screens/plain_message.h"
#include "support/shop/shop.h"

namespace orvak::fiscalfiles {
namespace {

using forms::Key;

class FiscalFileScreens : public support::ShopTest {
protected:
    // Returns the cashier already waiting on the screen, so a test can chain its first fill or
    // click. No date is filled here; a test that generates a file must give both.
    support::Operator& openSintegra() {
        return cashier.start([this] { showSintegraScreen(station); }).expectScreen("sintegra");
    }
};

// One run leaves the same file name in three folders. The name takes month and two-digit year from
// the period, so March 2026 gives SINT0326, while the folder under arqfiscal uses the four-digit
// year, 032026.
TEST_F(FiscalFileScreens, TheSintegraScreenWritesTheMonthAndSaysWhere) {
    openSintegra().fill("Mes Data de Inicio", "01/03/2026").fill("Mes Data Final", "31/03/2026");
    cashier.click("Gerar Arquivo").expectMessageWith("SINT0326.TXT gravado com").expectFinished();
    EXPECT_THAT(cashier.transcript(), testing::Contains(testing::HasSubstr("Gerador de Arquivo Sintegra")));
    EXPECT_THAT(cashier.transcript(), testing::Contains(testing::HasSubstr(" GERANDO  ENTSAI.PDF ")));
    EXPECT_TRUE(shop.files().exists("C:\\SINTEGRA\\SINT0326.TXT"));
    EXPECT_TRUE(shop.files().exists("c:\\KX360\\arqfiscal\\032026\\SINT0326.TXT"));
    EXPECT_TRUE(shop.files().exists("C:\\ORVAK-E\\BACKUP\\SINT0326.TXT"));
}

// Each table starts with one row and the cashier leaves by Sair without generating, so the
// clearing seen here does not depend on Gerar Arquivo.
TEST_F(FiscalFileScreens, TheSintegraScreenOpensOnEmptyRegisterTablesButKeepsRegister90s) {
    shop.add(data::tipo90::table, "tipo90|cgc\n90|44555666000181\n");
    shop.add(data::tipo50::table, "numero\n000001\n");
    shop.add(data::checfop::table, "cfop\n5102\n");
    openSintegra().click("Sair").expectFinished();
    EXPECT_EQ(shop.rows(data::tipo90::table).size(), 1U);
    EXPECT_TRUE(shop.rows(data::tipo50::table).empty());
    EXPECT_TRUE(shop.rows(data::checfop::table).empty());
}

// The sale's header and its item agree on note, customer, date, CFOP and amount (1 x 10 = 10); the
// item's product code is NAOEXISTE. The run ends in the cancelled validation message.
TEST_F(FiscalFileScreens, ARefusedSintegraRunTellsOfNoPdf) {
    shop.add(data::notasaid::table,
             "nota|nf_fiscal|tipo|esp|data|datal|cliente|cd_fiscal|modelo|serie|icm|total\n"
             "0100001|0000957|C|NF|20260310|20260310|0100003|5102|55|1|17|10");
    shop.add(data::saida::table,
             "nota|cliente|codigo|quantidade|unitario|datal|codfisc|st|tipo_c_d\n"
             "0100001|0100003|NAOEXISTE|1|10|20260310|5102|040|C");
    openSintegra().fill("Mes Data de Inicio", "01/03/2026").fill("Mes Data Final", "31/03/2026");
    cashier.click("Gerar Arquivo").expectMessageWith("validação cancelada");
    cashier.expectFinished();
    // This check has meaning only while its text matches the notice that the successful run
    // expects, two spaces included. If the wording changed in the screen alone, it would pass
    // without testing anything.
    EXPECT_THAT(cashier.transcript(), testing::Not(testing::Contains(testing::HasSubstr("GERANDO  ENTSAI.PDF"))));
    EXPECT_FALSE(shop.files().exists(station.folders().company / "ENTSAI.PDF"));
}

// The message is the same for both refusals, so the focus tells them apart: with nothing typed it
// goes to the start date, and with 10/03 to 01/03 it goes to the end date.
TEST_F(FiscalFileScreens, TheSintegraScreenRefusesAPeriodThatEndsBeforeItStarts) {
    openSintegra().click("Gerar Arquivo");
    support::expectPlainMessage(cashier, "Atenção", "Data inválida");
    cashier.expectFocus("Mes Data de Inicio");
    cashier.fill("Mes Data de Inicio", "10/03/2026").fill("Mes Data Final", "01/03/2026").click("Gerar Arquivo");
    support::expectPlainMessage(cashier, "Atenção", "Data inválida");
    cashier.expectFocus("Mes Data Final");
    cashier.click("Sair").expectFinished();
    EXPECT_FALSE(shop.files().exists("C:\\SINTEGRA\\SINT0326.TXT"));
}

TEST_F(FiscalFileScreens, TheSintegraScreenOpensTheInventoryDateUntilTheInventoryIsRefused) {
    openSintegra();
    EXPECT_TRUE(cashier.isEnabled("Informe a data do inventario"));
    cashier.fill("Incluir Inventario", "N");
    EXPECT_FALSE(cashier.isEnabled("Informe a data do inventario"));
    cashier.fill("Incluir Inventario", "S");
    EXPECT_TRUE(cashier.isEnabled("Informe a data do inventario"));
    cashier.click("Sair").expectFinished();
}

TEST_F(FiscalFileScreens, TheSpedPeriodWritesTheFileOnceAWholePeriodIsGiven) {
    cashier.start([this] { askSpedPeriod(station); }).expectScreen("garq");
    // Enter walks the fields in order: the start date is left blank, the version keeps its value,
    // and the period is judged only when the end date is entered.
    cashier.enter("").enter().enter("31/03/2026").expectMessage("Data Invalida");
    // After a refusal the focus is still on the end date, so two presses of Up pass the version
    // and reach the start date again.
    cashier.press(Key::up, 2).enter("10/03/2026").enter().enter("01/03/2026").expectMessage("Data Invalida");
    cashier.press(Key::backTab).expectMessage("Data Invalida").expectFocus("A");
    cashier.press(Key::up, 2).enter("01/03/2026").enter().enter("31/03/2026").expectFinished();
    EXPECT_THAT(cashier.transcript(), testing::Not(testing::Contains(testing::HasSubstr("perfil_A.txt"))))
        << "no message reports the file";
    // The opening record carries the version and then both dates as day, month and year without
    // separators: 01/03/2026 becomes 01032026.
    EXPECT_TRUE(shop.files().read("c:\\sintegra\\perfil_A.txt").starts_with("|0000|009|1|01032026|31032026|"));
}

TEST_F(FiscalFileScreens, TheSpedVersionIsSetByKeyboardBeforeTheEndDateIsLeft) {
    cashier.start([this] { askSpedPeriod(station); }).expectScreen("garq").expectValue("Versao:", "009");
    cashier.enter("01/03/2026").expectFocus("Versao:").type("017").press(Key::tab).expectFocus("A");
    cashier.type("31/03/2026").press(Key::up).expectFocus("Versao:").press(Key::backTab).expectFocus("Periodo");
    EXPECT_FALSE(shop.files().exists("c:\\sintegra\\perfil_A.txt")) << "going back runs nothing";
    // Only the arrows go back from the end date; Shift+Tab accepts the period like Enter.
    cashier.press(Key::tab, 2).expectFocus("A").press(Key::backTab).expectFinished();
    const os::Path file = shop.files().absolute("c:\\sintegra\\perfil_A.txt");
    EXPECT_TRUE(shop.files().read(file).starts_with("|0000|017|"));
    EXPECT_EQ(support::fileFaults("check-sped", shop.files().nativePath(file)), "");
    // A new opening shows 009 again, so the 017 typed before served that one run.
    cashier.start([this] { askSpedPeriod(station); }).expectValue("Versao:", "009").press(Key::escape);
    cashier.expectFinished();
}

TEST_F(FiscalFileScreens, TheSpedPeriodSaysWhenNoAccountantIsRecorded) {
    shop.empty(data::bl0100::table);
    // With a title on the desktop, the empty brackets expected in the transcript prove that the
    // message does not borrow it.
    station.desktop().setTitle("ORVAK-e");
    cashier.start([this] { askSpedPeriod(station); }).expectScreen("garq");
    cashier.enter("01/03/2026").enter().enter("31/03/2026");
    cashier.expectMessage("Faltou Informar dados do Contabilista").expectFinished();
    EXPECT_THAT(cashier.transcript(),
                testing::Contains(testing::HasSubstr("message []: Faltou Informar dados do Contabilista")));
    EXPECT_FALSE(shop.files().exists("c:\\sintegra\\perfil_A.txt"));
}

// F5 is handled by the main form itself, and the handler sets the flag after the call. The flag is
// already true while the second window is open, so showing that window does not block its caller.
TEST_F(FiscalFileScreens, TheSpedWindowTakesTheMainWindowsTitleAndLeavesItFree) {
    station.desktop().setTitle("ORVAK-e  Data: 31/03/2026  LOJA TESTE");
    bool returned = false;
    cashier
        .start([&] {
            forms::Form mainWindow{station.desktop(), "principal", ""};
            mainWindow.fullScreen().onKey(Key::f5, [&] {
                showSpedWindow(station);
                returned = true;
            });
            mainWindow.run();
        })
        .press(Key::f5)
        .expectScreen("geradorsped");
    EXPECT_EQ(cashier.screen().title, "ORVAK-e  Data: 31/03/2026  LOJA TESTE");
    EXPECT_TRUE(returned);
    EXPECT_EQ(cashier.screen().windows, 2);
    cashier.press(Key::escape).expectScreen("principal").press(Key::escape).expectFinished();
}

// A key that opens the window from anywhere opens no second one; once it closes the main window has the keys again.
TEST_F(FiscalFileScreens, TheSpedWindowIsOneAndGivesTheKeysBackToTheMainWindowWhenItCloses) {
    std::vector<std::string> mainKeys;
    cashier
        .start([&] {
            // The key is registered on the desktop and not on the form, so it still fires while
            // the SPED window has the focus. The second F5 depends on that, and the window count
            // must stay at 2.
            station.desktop().hotKey(Key::f5, [&] { showSpedWindow(station); });
            forms::Form mainWindow{station.desktop(), "principal", ""};
            std::string typed;
            mainWindow.fullScreen().text("Busca", typed, 10).onLeave([&] {
                mainKeys.push_back(typed);
                return forms::Verdict::goOn();
            });
            mainWindow.run();
        })
        .press(Key::f5)
        .expectScreen("geradorsped")
        .press(Key::f5)
        .expectScreen("geradorsped");
    EXPECT_EQ(cashier.screen().windows, 2);
    cashier.press(Key::escape).expectScreen("principal");
    EXPECT_EQ(cashier.screen().windows, 1);
    cashier.enter("x");
    // Exactly one entry means the field was left once, by the final Enter. Opening and closing the
    // other window did not run its leave handler.
    EXPECT_EQ(mainKeys, std::vector<std::string>{"x"});
}

TEST_F(FiscalFileScreens, TheAccountantsGridKeepsOneAccountantWhenItCloses) {
    shop.empty(data::bl0100::table);
    shop.add(data::bl0100::table, "campo2|campo3\nJOAO CONTADOR|12345678909\nMARIA CONTADORA|98765432100");
    // Escape comes at once, with no edit, so closing alone drops the second accountant and keeps
    // the first.
    cashier.start([this] { editAccountant(station); }).expectScreen("bl0100").press(Key::escape).expectFinished();
    EXPECT_EQ(shop.column(data::bl0100::table, data::bl0100::campo2), std::vector<std::string>{"JOAO CONTADOR"});
    EXPECT_EQ(station.open(data::bl0100::table).recordCount(), 1) << "the others are gone from the file";
}

TEST_F(FiscalFileScreens, TheTotalisersAreTakenOnceFromTheLastReductionAndTyped) {
    // 01T1800 appears on both days and F1 only on the 16th, the last one. The grid must list each
    // once, giving two rows and not three.
    shop.add(data::r03::table,
             "datacupom|nnfecf|totalparc|valoracum\n20260315|ECF1|01T1800|100\n20260316|ECF1|01T1800|200\n"
             "20260316|ECF1|F1|300");
    cashier.start([this] { editTotalisers(station); }).expectScreen("totalr03");
    // Right skips the totaliser's name to reach the first typed column. The three values land in
    // the first row, which is why F1 keeps an empty CFOP below.
    cashier.press(Key::right).enter("5102").enter("000").enter("18").press(Key::escape).expectFinished();
    EXPECT_THAT(shop.column(data::totalr03::table, data::totalr03::totalparc), testing::ElementsAre("01T1800", "F1"));
    EXPECT_THAT(shop.column(data::totalr03::table, data::totalr03::cfop), testing::ElementsAre("5102", ""));
    // A later reduction brings the new totaliser T2, yet reopening leaves two rows: once the table
    // is filled, it is not taken again from the reductions.
    shop.add(data::r03::table, "datacupom|nnfecf|totalparc|valoracum\n20260317|ECF1|T2|1");
    cashier.start([this] { editTotalisers(station); }).expectScreen("totalr03").press(Key::escape).expectFinished();
    EXPECT_EQ(shop.column(data::totalr03::table, data::totalr03::totalparc).size(), 2U);
}

}  // namespace
}  // namespace orvak::fiscalfiles
