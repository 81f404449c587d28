/*
 * Works the slip screens as a cashier would, entering values and expecting focus and messages, and
 * then checks what was left behind: the stream on disk, the programs or batches started and the
 * stored settings. The fixture gives one customer three receivables under the same number, two
 * with "/" and one with "\", so a wrong filter or count shows in the printed "number-count" text.
 * The cases cover both roads of the shared screen, Banestes, the Caixa, HSBC, and a terminal that
 * writes to the network folder.
 */
#include "finance/preprinted/slip_screens.h"

#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "platform/base/encoding.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using forms::Answer;
using testing::HasSubstr;
using testing::Not;
namespace config = data::config;

// GoogleTest builds the fixture anew for each test, so a text or profile stored by one does not
// reach the next.
class SlipScreensTest : public support::ShopTest {
protected:
    SlipScreensTest() {
        shop.customer("0000123", {.name = "MARIA DA SILVA"});
        // The count tells which rows a run took: 2 for "/", 1 for "\", 3 for both. The last row
        // alone has a fiscal note, for the Caixa's document number, and the doubled backslash is
        // one character in the table.
        shop.add(data::receber::table,
                 "numero|codigo|valor|dt_emissao|dt_venc|pedido|nf_fiscal\n"
                 "0000100/1|0000123|150|20260301|20260410|0000100|\n"
                 "0000100/2|0000123|150|20260301|20260510|0000100|\n"
                 "0000100\\1|0000123|99|20260301|20260410|0000100|0001234");
        shop.set(config::table, config::mobscabe, "NAO RECEBER APOS O VENCIMENTO");
    }

    // Decoded back to UTF-8, so the expected texts can be written as ordinary literals.
    std::string stream(const os::Path& folder) const {
        return fromWindows1252(station.files().read(folder / "teste.txt"));
    }
    // Looks at the company folder only; a stream in the network folder does not count here.
    bool printed() const { return station.files().exists(station.folders().company / "teste.txt"); }
    std::size_t programsStarted() const { return shop.shell.programs.size(); }
};

TEST_F(SlipScreensTest, BancoDoBrasilPrintsTheNotesInstalmentsFromTheThirdText) {
    cashier.start([this] { openBancoDoBrasilSlips(station); }).expectScreen("bbrasil");
    // Enter on the empty code takes the order road, which moves the focus to the order number; the
    // refused 9999999 then keeps it there.
    cashier.enter().expectFocus("vpedido").enter("9999999").expectMessage("Numero nao Existe");
    cashier.enter("0000100").expectFocus("vpedido1").enter("X").expectMessage("Digitar <P> ou <N>");
    cashier.enter("N").expectFocus("mobscabe").enter().enter().enter().expectMessage("Confirma Imprimir Boleto");
    cashier.answer(Answer::yes);
    const std::string text = stream(station.folders().company);
    // The 2 after the dash is the number of "/" instalments; had the "\" row been counted too, it
    // would be 3.
    EXPECT_THAT(text, HasSubstr("0000100/1-2     NF"));
    EXPECT_THAT(text, HasSubstr("0000100/2-2     NF"));
    EXPECT_THAT(text, Not(HasSubstr("0000100\\1")));
    EXPECT_THAT(text, HasSubstr("NAO RECEBER APOS O VENCIMENTO"));
    // An assertion that stops the test, because `front()` on the next line needs an element.
    ASSERT_EQ(programsStarted(), 1U);
    EXPECT_EQ(shop.shell.programs.front().program, station.folders().company / "IMPR.EXE");
    EXPECT_EQ(cashier.value("vpedido"), "0000100");
}

TEST_F(SlipScreensTest, BancoDoBrasilPrintsNothingByOrderForAnotherProfile) {
    // A profile for which this bank has no order form: the question is still asked, and the yes
    // must leave neither a file nor a started program.
    shop.set(config::table, config::mrelf, 7);
    cashier.start([this] { openBancoDoBrasilSlips(station); });
    cashier.enter().enter("0000100").enter("P").enter().enter().enter().answer(Answer::yes);
    EXPECT_FALSE(printed());
    EXPECT_EQ(programsStarted(), 0U);
}

TEST_F(SlipScreensTest, BancoDoBrasilPrintsATypedSlipForACustomer) {
    cashier.start([this] { openBancoDoBrasilSlips(station); });
    cashier.enter("0000999").expectMessage("Cliente Inválido");
    // A found customer closes the order number and its type, so the focus goes straight to the
    // issue date.
    cashier.enter("0000123").expectValue("nome", "MARIA DA SILVA").expectFocus("vdt_emissa");
    cashier.enter("01/03/2026").enter("10/04/2026").enter("BOL123").enter("150,00");
    cashier.enterUntil("obs7").type("GUARDADO").enter().expectMessage("Confirma Imprimir Boleto").answer(Answer::yes);
    const std::string text = stream(station.folders().company);
    EXPECT_THAT(text, HasSubstr(" 01/03/2026     BOL123"));
    // The eighth text is stored when its field is left but has no place on the typed form, hence
    // absent from the stream and present in the settings.
    EXPECT_THAT(text, Not(HasSubstr("GUARDADO")));
    // The texts live in the settings, printed or not.
    EXPECT_EQ(station.config()[config::obs7], "GUARDADO");
}

// The customer list beside a slip's code belongs to the slip as it stood: once the code is accepted blank, the slip
// goes the order's way for the rest of the screen, and a customer chosen after that reaches nothing; chosen while the
// slip is still to be typed, the customer reaches the code and his name is shown.
TEST_F(SlipScreensTest, ACustomerChosenAfterTheSlipWentTheOrdersWayReachesNothing) {
    // Both screens must behave alike here, so the same steps run for each, with the window's name
    // in any failure.
    const struct {
        const char* window;
        void (*open)(common::Station&);
    } screens[] = {{"bbrasil", openBancoDoBrasilSlips}, {"boleto", openBanestesSlips}};
    for (const auto& each : screens) {
        SCOPED_TRACE(each.window);
        cashier.start([&] { each.open(station); }).expectScreen(each.window).press(forms::Key::f2);
        // The list is opened first and left open while the code behind it is accepted blank.
        cashier.expectScreen("clienteb").focusWindow(each.window).enter().expectFocus("vpedido");
        // The list may already have closed with the code or may still be there; if it is, choosing
        // its first customer must change nothing.
        if (cashier.screen().windows > 1) cashier.focusWindow("clienteb").press(forms::Key::home).enter();
        cashier.expectScreen(each.window).expectFocus("vpedido").expectValue("vcodigo", "").expectValue("nome", "");
        EXPECT_EQ(cashier.screen().windows, 1);
        cashier.stop();

        // The opposite case: the code is still open when the first row is chosen, so code and name
        // must both arrive.
        cashier.start([&] { each.open(station); }).press(forms::Key::f2).expectScreen("clienteb");
        const auto rows = cashier.rows();
        ASSERT_FALSE(rows.empty());
        cashier.press(forms::Key::home).enter().expectScreen(each.window);
        EXPECT_EQ(cashier.value("vcodigo"), rows.front().at(0));
        EXPECT_NE(cashier.value("nome"), "");
        cashier.stop();
    }
}

TEST_F(SlipScreensTest, BanestesFindsTheOrderOfAFiscalNoteAndStoresTheChangedTexts) {
    // Ties fiscal note 0005555 to order 0000100, so that entering the note's number must lead to
    // the order's receivables.
    shop.add(data::notasaid::table, "nota|nf_fiscal\n0000100|0005555");
    station.files().write(station.folders().company / "IMPRESSAO.BAT", "");
    cashier.start([this] { openBanestesSlips(station); }).expectScreen("boleto");
    cashier.enter().enter("0009999").expectMessage("Não existe pedido nem nota fiscal com este numero verifique!");
    // After the number come instalment 1, the reference and a daily rate of 1 percent.
    cashier.enter("0005555").enter("1").enter("REF-77").enter("1,00");
    cashier.expectValue("Vmobscabe", "NAO RECEBER APOS O VENCIMENTO").enter().type("protestar").enter().enter();
    cashier.expectMessage("Confirma a Impressão do Boleto?").answer(Answer::yes);

    const std::string text = stream(station.folders().company);
    // One slip is printed but the count is 3, since instalments of both separators are counted and
    // the choice of one does not reduce it.
    EXPECT_THAT(text, HasSubstr("01/03/2026        0000100/1-3"));
    EXPECT_THAT(text, Not(HasSubstr("0000100/2")));
    // 1 percent of the value 150 is 1,50 per day.
    EXPECT_THAT(text, HasSubstr("Valor em REAL de Mora Dia:   1,50"));
    // Typed in lower case and stored in capitals.
    EXPECT_EQ(station.config()[config::obs1], "PROTESTAR");
    EXPECT_EQ(shop.shell.batches.size(), 1U);
    // This screen empties the number after printing, where the Banco do Brasil screen keeps it.
    EXPECT_EQ(cashier.value("vpedido"), "");
}

// Here a changed text waits for the yes; on the shared screen, the Caixa's and HSBC's it is stored
// as soon as it is changed.
TEST_F(SlipScreensTest, BanestesDeclinedKeepsTheStoredTexts) {
    cashier.start([this] { openBanestesSlips(station); });
    cashier.enter("0000123").enterUntil("Vobs1").type("outro").enter().enter().answer(Answer::no);
    EXPECT_EQ(station.config()[config::obs1], "");
    EXPECT_FALSE(printed());
}

TEST_F(SlipScreensTest, CaixaPrintsEveryReceivableIssuedInThePeriodByCustomerAndDueDate) {
    cashier.start([this] { openCaixaSlips(station); }).expectScreen("bcaixa");
    // The same day twice still selects all three receivables issued on it, because both ends are
    // included.
    cashier.enter("01/03/2026").enter("01/03/2026").enter().enterUntil("obs7").enter().answer(Answer::yes);
    const std::string text = stream(station.folders().company);
    const auto first = text.find(" 01/03/26     0000100/1 ");
    // The fiscal note replaces the first seven characters of 0000100\1 and the separator and
    // instalment stay.
    const auto note = text.find(" 01/03/26     0001234\\1 ");
    const auto second = text.find(" 01/03/26     0000100/2 ");
    // These must stop the test: `npos` is the largest value, so a missing last slip would
    // otherwise pass the order checks below.
    ASSERT_NE(first, std::string::npos);
    ASSERT_NE(note, std::string::npos);
    ASSERT_NE(second, std::string::npos);
    // The first two are due on 10 April and 0000100/2 on 10 May, so it comes last although its
    // number sorts before the "\" one.
    EXPECT_LT(first, note);
    EXPECT_LT(note, second);
}

TEST_F(SlipScreensTest, HsbcWritesInTheNetworkFolderAndClosesForANumberWithoutInstalments) {
    cashier.start([this] { openHsbcSlips(station); }).expectScreen("bhsbc");
    // "P" takes the single "\" instalment, giving 1-1, and after a successful run the screen stays
    // open.
    cashier.enter("0000100").enter("P").enterUntil("obs5").enter().answer(Answer::yes).expectScreen("bhsbc");
    EXPECT_THAT(stream(station.folders().network), HasSubstr("0000100\\1-1"));
    cashier.press(forms::Key::escape).expectFinished();

    cashier.start([this] { openHsbcSlips(station); });
    // No receivable has this number, yet it is accepted on entry; the message comes after the yes
    // and the screen closes with it.
    cashier.enter("0000200").enter("N").enterUntil("obs5").enter().answer(Answer::yes);
    cashier.expectMessage("Numero nao Existe").expectFinished();
}

TEST_F(SlipScreensTest, OnATerminalBradescoWritesInTheNetworkFolderAndUnibancoNeedsItsProfile) {
    const auto terminal = shop.terminal();
    cashier.start([&] { openBradescoSlips(*terminal); }).expectScreen("bradesco");
    cashier.enter().enter("0000100").enter("N").enter().enter().enter().answer(Answer::yes);
    EXPECT_THAT(stream(terminal->folders().network), HasSubstr("0000100/2-2     NF"));
    EXPECT_FALSE(terminal->files().exists(terminal->folders().company / "teste.txt"));
    // The program must be started in the folder the stream was written to, not in the company's.
    EXPECT_EQ(shop.shell.programs.back().folder, terminal->folders().network);
    cashier.press(forms::Key::escape).expectFinished();

    // Removes the stream left by Bradesco, so that its absence below shows that Unibanco wrote
    // nothing.
    station.files().remove(terminal->folders().network / "teste.txt");
    cashier.start([&] { openUnibancoSlips(*terminal); });
    // The question appears even without a form for the profile, since the layout is looked up only
    // after the yes.
    cashier.enter().enter("0000100").enter("N").enter().enter().enter().expectMessage("Confirma Imprimir Boleto");
    cashier.answer(Answer::yes);
    EXPECT_FALSE(terminal->files().exists(terminal->folders().network / "teste.txt"));
}

}  // namespace
}  // namespace orvak::finance
