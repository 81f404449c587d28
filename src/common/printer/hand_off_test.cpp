/*
 * Drives the port dialog, the WordPad fallback and the check of copied names, with a test shell
 * that records what it was asked to start.
 */
#include "common/printer/hand_off.h"

#include "support/shop/shop.h"

namespace orvak::common {
namespace {

using support::PrinterJob;
using ::testing::ElementsAre;
using PrintHandOff = support::ShopTest;

TEST_F(PrintHandOff, EachButtonOfThePortDialogPrintsTheFileAgain) {
    // The literal is split because a hex escape takes in every hex digit that follows: "\x0FA"
    // would be read as one character.
    savePrintFile(station,
                  "\x0F"
                  "AÇÃO");
    cashier.start([&] { choosePrinterPort(station); }).expectFocus("LPT1");
    cashier.click("COM1").click("LPT2").click("LPT1").click("Click para Impressao");
    cashier.press(forms::Key::escape).expectFinished();

    const std::string bytes =
        "\x0F"
        "A\xC7\xC3O";
    EXPECT_THAT(shop.shell.printerJobs, ElementsAre(PrinterJob{"COM1", bytes}, PrinterJob{"LPT2", bytes}));
    // Two batches, one from LPT1 and one from the print button; the other two clicks are the
    // printer jobs above.
    EXPECT_EQ(shop.shell.batches, std::vector(2, station.folders().company / "IMPRESSAO1.BAT"));
}

TEST_F(PrintHandOff, WithoutWordPadTheUsersOwnProgramIsTriedBeforeGivingUp) {
    // The failure meets both attempts, so the message appears once, after the document was tried.
    shop.shell.failure = Error{ErrorNumber::cannotStartProgram, "Programa ausente"};
    cashier.start([&] { openInWordPad(station); }).expectMessage("Programa ausente").expectFinished();
    EXPECT_THAT(shop.shell.documents, ElementsAre(station.folders().textReport()));
}

TEST_F(PrintHandOff, ACopyCannotLeaveTheReadingFolder) {
    savePrintFile(station, "texto");
    EXPECT_THROW(copyToReadingFolder(station, "..\\x"), Error);
}

}  // namespace
}  // namespace orvak::common
