/*
 * Drives the quote screen through a simulated operator and then reads the shop's tables to see
 * what was written. Each test opens the screen, mostly rings up products 1001 at 10.00 and 1002 at
 * 89.90, and closes or leaves the quote. The fixture's helpers follow the real order of the
 * fields, so a change in that order shows up as a failed focus. All the quotes here are of this
 * store's own products.
 */
#include "sales/quotes/quote_counter.h"

#include "data/tables/config.h"
#include "data/tables/convert.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/gitem.h"
#include "data/tables/lote.h"
#include "data/tables/notasaid.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "support/screens/lists_beside.h"
#include "support/shop/shop.h"

namespace orvak::quotes {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The question is shown padded with blanks by counter::widened; the expected text has to carry the
// same 38 or it does not match.
const std::string closeQuestion = "Confirma Fechar Orçamento?" + std::string(38, ' ');
constexpr char placeholder[] = "0199999";
constexpr char firstQuote[] = "0100001";

class QuoteScreen : public support::ShopTest {
protected:
    // Can be called again within a test once the previous run has finished, which is how a second
    // opening is tried on the same tables.
    support::Operator& open() {
        return cashier.start([this] { showQuotes(station); });
    }
    /// From the seller field, at retail prices.
    void beginQuote() { cashier.expectFocus("vfunc").enter("001").enter("0100001").expectScreen("tabpr").enter(); }
    // Waiting for the code field at the end makes sure the line has been taken before the test
    // reads the tables or presses another key.
    void ringUp(const std::string& code, const std::string& quantity) {
        cashier.expectFocus("vcodigo").enter(code).enter(quantity).expectFocus("vcodigo");
    }
    /// From "Forma de Pagamento" to the screen's end. A quote of this store's own products prints nothing.
    void settle(const std::string& condition = {}, const std::string& discount = {}) {
        // The third Enter accepts the total, which stores the terms and returns the focus to the
        // condition. The next two walk back to the total, because for this store's own products
        // Esc ends the quote only there.
        cashier.expectFocus("vcondicao").enter(condition).enter(discount).enter().expectFocus("vcondicao");
        cashier.enter().enter().expectFocus("vtotal").press(Key::escape).expectFinished();
    }
    template <typename T>
    std::vector<T> lines(const tables::Field<T>& field) {
        // One value for each stored line, whatever its quote; tests with two quotes see the lines
        // of both.
        return shop.column(proposta::table, field);
    }
    tables::Row quoteHeader(const std::string& nota) { return shop.row(pnotasai::table, pnotasai::byNota, nota); }
};

TEST_F(QuoteScreen, AClosedQuoteHasANumberAHeaderAndItsLinesButMovesNoStock) {
    open();
    beginQuote();
    ringUp("1001", "3");
    ringUp("1002", "1");
    // A quote's lines have no tax codes, and its list no columns for them.
    EXPECT_THAT(cashier.screen().find("Grid1")->headersInSight,
                ElementsAre("TP", "Items", "Quantidade", "Código", "Descrição", "Unitario", "Total"));
    cashier.press(Key::escape).expectMessage(closeQuestion).answer(Answer::yes);
    // A negative discount keeps the focus on its field, so the 5 entered next replaces it without
    // going back.
    cashier.expectFocus("vcondicao").enter("30 DIAS").enter("-5");
    cashier.expectMessage("O valor -5,00 do campo 'Desconto' não é válido.").expectFocus("vdesconto");
    cashier.enter("5").enter().expectFocus("vcondicao");
    cashier.enter().enter().expectFocus("vtotal").press(Key::escape).expectFinished();

    const tables::Row header = quoteHeader(firstQuote);
    // 3 x 10.00 + 1 x 89.90 = 119.90. The discount of 5 is kept in its own field and not taken off
    // the stored total.
    EXPECT_EQ(header[pnotasai::total], "119.90"_d);
    EXPECT_EQ(header[pnotasai::desconto], "5"_d);
    EXPECT_EQ(header[pnotasai::condicao], "30 DIAS");
    EXPECT_EQ(header[pnotasai::tipo], "");
    EXPECT_EQ(header[pnotasai::tipo1], "U");
    EXPECT_EQ(header[pnotasai::tipo7], "U");
    EXPECT_EQ(header[pnotasai::vendedor], "001");
    EXPECT_EQ(header[pnotasai::nome], "ANA PAULA RIBEIRO");
    EXPECT_EQ(header[pnotasai::data], station.day());
    EXPECT_THAT(lines(proposta::nota), ElementsAre(firstQuote, firstQuote));
    EXPECT_THAT(lines(proposta::item), ElementsAre(1, 2));
    // Both descriptions stop at 17 characters, with Ç counted as one.
    EXPECT_THAT(lines(proposta::desc), ElementsAre("CAMISETA BASICA B", "CALÇA JEANS MASCU"));
    EXPECT_THAT(lines(proposta::total1), ElementsAre("30"_d, "89.90"_d));
    EXPECT_THAT(lines(proposta::xmod), ElementsAre("V", "V"));
    // The stock is still 1000 after 3 pieces were quoted; only the last number used has moved on.
    EXPECT_EQ(shop.stockOf("1001"), 1000);
    EXPECT_EQ(shop.rows(gitem::table).front()[gitem::ggitem], 0);
    EXPECT_EQ(shop.rows(filial::table).front()[filial::ultnota], firstQuote);
}

TEST_F(QuoteScreen, TheScreenIsCaptionedNamesItsKeysFromTheStartAndListsTheCustomersInGeneral) {
    open().expectScreen("orcament").expectFocus("vfunc");
    EXPECT_EQ(cashier.screen().title, "Orçamento ");
    for (const char* label : {"F2 - TABELA DE SISTEMA", "F3 - CANCELAR ITEM", "F4 - CANC. ORCAMENTO",
                              "Esc - FINALIZAR ORCAM.", "F7 - NAVEGAR ITEM", "Alt  F1 - CALCULADORA"}) {
        EXPECT_TRUE(cashier.screen().shows(label)) << label;
    }
    // The customers' own list, in name order, which adds none.
    cashier.enter("001").press(Key::f2).expectScreen("clienteb");
    EXPECT_FALSE(cashier.screen().shows("Novo"));
    cashier.enter().expectScreen("tabpr");
}

TEST_F(QuoteScreen, AWalkInQuoteAsksNoBuyerAndKeepsTheDescriptionAsStoredAndTheDayItClosed) {
    shop.add(convert::table, "asc|cod_conver\n193|A\n199|C");  // the printers' Á and Ç
    shop.set(estoque::table, estoque::byCodigo, {"1001"}, estoque::desc, "CAMISA ÁGUA AÇO");
    shop.config(config::clav, "S");
    open().expectFocus("vfunc").enter("001").enter("").expectScreen("tabpr").enter();
    ringUp("1001", "1");
    EXPECT_THAT(lines(proposta::datal), ElementsAre(Date{}));  // a quote left open has no date yet
    // Closing is what dates the lines: the same field read empty just above holds the station's
    // day afterwards.
    cashier.press(Key::escape).expectMessage(closeQuestion).answer(Answer::yes);
    settle();

    const tables::Row header = quoteHeader(firstQuote);
    // An empty buyer is stored as seven zeros and not as a blank.
    EXPECT_EQ(header[pnotasai::cliente], "0000000");
    EXPECT_EQ(header[pnotasai::data], station.day());
    EXPECT_EQ(header[pnotasai::datal], station.day());
    EXPECT_THAT(lines(proposta::desc), ElementsAre("CAMISA ÁGUA AÇO"));
    EXPECT_THAT(lines(proposta::datal), ElementsAre(station.day()));
}

TEST_F(QuoteScreen, ALeftQuoteComesBackAtTheNextOpeningAndIsClosedThen) {
    open();
    beginQuote();
    ringUp("1001", "2");
    // Answering "Não" leaves without a number: the line stays under the placeholder and no header
    // is written.
    cashier.press(Key::escape).expectMessage(closeQuestion).answer(Answer::no).expectFinished();
    EXPECT_THAT(lines(proposta::nota), ElementsAre(placeholder));
    EXPECT_TRUE(shop.rows(pnotasai::table).empty());

    // The focus starts on the code, skipping seller, buyer and price table, because an unclosed
    // line was found.
    open().expectFocus("vcodigo");
    ringUp("1002", "1");
    cashier.press(Key::escape).expectMessage(closeQuestion).answer(Answer::yes);
    settle();
    EXPECT_THAT(lines(proposta::nota), ElementsAre(firstQuote, firstQuote));
    // 2 x 10.00 from the first opening plus 89.90 from the second: both lines take the same number
    // and count in one total.
    EXPECT_EQ(quoteHeader(firstQuote)[pnotasai::total], "109.90"_d);
}

TEST_F(QuoteScreen, AStoredQuoteIsReopenedChangedAndKeepsItsNumber) {
    open();
    beginQuote();
    ringUp("1001", "1");
    cashier.press(Key::escape).expectMessage(closeQuestion).answer(Answer::yes);
    settle();

    // Up in the seller's field steps back to the stored quotes, and Enter accepts the number
    // proposed, that of the latest quote.
    open().expectFocus("vfunc").press(Key::up).expectMessage("Confirma Alterar nota").answer(Answer::yes);
    cashier.expectFocus("vnota").enter().expectFocus("vcodigo");
    ringUp("1002", "2");
    // 10.00 + 2 x 89.90 = 189.80, already in the header before the quote is closed again: a
    // numbered quote's header follows its lines.
    EXPECT_EQ(quoteHeader(firstQuote)[pnotasai::total], "189.80"_d);
    // No closing question is expected here, since admitClose lets a quote that has a number
    // through at once.
    cashier.press(Key::escape);
    settle();

    EXPECT_THAT(lines(proposta::nota), ElementsAre(firstQuote, firstQuote));
    EXPECT_EQ(quoteHeader(firstQuote)[pnotasai::tipo], "C");
    EXPECT_EQ(quoteHeader(firstQuote)[pnotasai::total], "189.80"_d);
    EXPECT_EQ(shop.rows(pnotasai::table).size(), 1U);
}

TEST_F(QuoteScreen, EscOnAnEmptyNewQuoteWritesNothingAndAQuantityOfZeroIsRefused) {
    open();
    beginQuote();
    cashier.enter("1001").enter("0").expectMessage("Quantidade zerada ou negativa não é válida!");
    // The first Esc goes from the quantity back to the code; the second leaves without a question,
    // as there is no line to close.
    cashier.press(Key::escape).expectFocus("vcodigo").press(Key::escape).expectFinished();
    EXPECT_THAT(lines(proposta::nota), IsEmpty());
    EXPECT_TRUE(shop.rows(pnotasai::table).empty());
}

TEST_F(QuoteScreen, TheNumberSkipsThoseOfQuotesAndSalesAndStopsShortOfThePlaceholder) {
    // Counting on from 0100004, the next number belongs to a quote and the one after it to a sale,
    // so the first free one is 0100007.
    shop.set(filial::table, filial::ultnota, "0100004");
    shop.add(pnotasai::table, "nota\n0100005");
    shop.add(notasaid::table, "nota\n0100006");
    open();
    beginQuote();
    ringUp("1001", "1");
    cashier.press(Key::escape).expectMessage(closeQuestion).answer(Answer::yes);
    settle();
    EXPECT_THAT(lines(proposta::nota), ElementsAre("0100007"));

    // The number after 0199998 is the placeholder itself, which no closed quote may take. The
    // program ends with a message, and the line stays under the placeholder.
    shop.set(filial::table, filial::ultnota, "0199998");
    open();
    beginQuote();
    ringUp("1002", "1");
    cashier.press(Key::escape).expectMessage(closeQuestion).answer(Answer::yes);
    cashier.expectMessage("Sistema com problema em numeração de nota favor contactar suporte tecnico");
    EXPECT_TRUE(cashier.exitCode());
    EXPECT_THAT(lines(proposta::nota), ElementsAre("0100007", placeholder));
    // The header added by hand and that of 0100007; the failed closing wrote none.
    EXPECT_EQ(shop.rows(pnotasai::table).size(), 2U);
}

TEST_F(QuoteScreen, WithLotControlALineNamesTheLotChosen) {
    shop.config(config::stcl, "S");
    // The lot with a quantity of 0 comes first in the table, yet Enter on the opened list takes
    // L-7.
    shop.add(lote::table, "codigo|lote|quantidade|data\n1001|L-EMPTY|0|20260101\n1001|L-7|5|20260201");
    open();
    beginQuote();
    cashier.enter("1001").expectScreen("tablote").expectText("L-7").enter();
    cashier.expectMessage("Confirma Lote L-7").answer(Answer::yes).enter("1").expectFocus("vcodigo");
    // 1002 has no lots, so no list opens and its line is stored with an empty lot and date.
    cashier.enter("1002").enter("1").expectFocus("vcodigo");
    EXPECT_THAT(lines(proposta::lote), ElementsAre("L-7", ""));
    EXPECT_THAT(lines(proposta::datalote), ElementsAre(Date{2026, 2, 1}, Date{}));
}

// The list by price beside the item's code belongs to the quote's items: once they are closed and the quote is being
// settled, what is chosen in it adds no item; chosen while items are taken, the product comes to its quantity.
TEST_F(QuoteScreen, TheListByPriceGoesWithItsQuotesItemsAndAChoiceWhileTheyAreTakenLands) {
    open();
    beginQuote();
    ringUp("1001", "3");
    const std::string window = cashier.screen().id;
    const support::ListBesideAt beside{window, "tabestv", "vcodigo", "vquant"};
    cashier.press(Key::f8).expectScreen(beside.list).focusWindow(window).expectFocus("vcodigo");
    cashier.press(Key::escape).expectMessage(closeQuestion).answer(Answer::yes).expectFocus("vcondicao");
    // The list may already have closed with the items. If it is still open, a choice is made in
    // it, and it must neither leave a window behind nor add a line.
    if (cashier.screen().windows > 1) support::chooseInList(cashier, beside);
    EXPECT_EQ(cashier.screen().windows, 1);
    settle();
    EXPECT_THAT(lines(proposta::codigo), ElementsAre("1001"));

    open();
    beginQuote();
    ringUp("1001", "3");
    cashier.press(Key::f8).expectScreen(beside.list);
    support::expectChoiceLands(cashier, beside);
    // The screen is still taking items at this point, so the run is stopped here instead of being
    // finished.
    cashier.stop();
}

}  // namespace
}  // namespace orvak::quotes
