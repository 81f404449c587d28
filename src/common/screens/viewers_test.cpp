/*
 * Walks through the viewers with scripted keys and clicks, and checks what each one shows, how it
 * is left and what it answers.
 */
#include "common/screens/viewers.h"

#include "platform/print/text_pdf.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

using forms::Key;
using Viewers = support::ShopTest;

TEST_F(Viewers, ATextReportIsShownWithoutItsPrinterCodesAndCanBePrinted) {
    // 0F is a control code and C7 C3 are "ÇÃ" in Windows-1252, so one line checks both the
    // stripping and the conversion.
    shop.files().write(station.folders().textReport(), "\x0FRELA\xC7\xC3O DE VENDAS");
    cashier.start([&] { showTextReport(station, "Vendas"); }).expectValue("texto", "RELAÇÃO DE VENDAS");
    EXPECT_EQ(cashier.screen().title, "Vendas");
    EXPECT_FALSE(cashier.screen().shows("Sair"));
    // The first Esc closes only the port dialog and returns to the report; the next one ends the
    // report.
    cashier.press(Key::f2).expectScreen("portaimp").press(Key::escape).expectScreen("reltela");
    cashier.press(Key::escape).expectFinished();
}

TEST_F(Viewers, APdfIsShownOnlyOnceChosen) {
    // Written in lower case while the viewer asks for PEDIDO.PDF, so the file must be found
    // whatever its case.
    shop.files().write(station.folders().company / "pedido.pdf", print::textToPdf("PEDIDO", 10));
    cashier.start([&] { showOrderPdf(station); }).expectScreen("formpdf").click("sair").expectFinished();
    cashier.start([&] { chooseAndShowPdf(station); }).press(Key::escape).expectFinished();
    cashier.start([&] { chooseAndShowPdf(station); }).enter("pedido.pdf").expectScreen("formpdf1");
}

TEST_F(Viewers, TheCalendarAnswersADateAndLeavesTheDayAlone) {
    Date chosen;
    // The station's day is 10 March 2026, so one page down shows April.
    cashier.start([&] { chosen = showCalendar(station); }).press(Key::pageDown).expectText("Abril de 2026");
    // From 28 April, down adds a week and gives 5 May, and left takes a day off and gives 4 May.
    cashier.click("28").press(Key::down).press(Key::left).enter().expectFinished();
    EXPECT_EQ(chosen, Date(2026, 5, 4));
    EXPECT_EQ(station.day(), Date(2026, 3, 10));
}

}  // namespace
}  // namespace orvak::common
