/*
 * Drives the quote screen and its small dialogs through a simulated cashier, and checks the result
 * both on the screen and in the stored lines. Most of the tests type a two-line quote with
 * `typeQuote` and then press a key on it; `lines` reads back a column of the line table, so a
 * removal counts only once it has reached storage. Where a removal must be refused, a second
 * terminal holds a lock on a line or on the header while the cashier answers "Sim". The viewer
 * test instead calls `pickQuote` directly on headers that it stores itself.
 */
#include "sales/quotes/quote_dialogs.h"

#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "sales/quotes/quote_counter.h"
#include "support/shop/shop.h"

namespace orvak::quotes {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The number under which the lines of a quote still being typed are stored, and under which its
// header is looked for. The tests need it to lock those rows from the other terminal.
constexpr char placeholder[] = "0199999";

class QuoteDialogs : public support::ShopTest {
protected:
    /// A quote of two lines, being typed.
    void typeQuote() {
        cashier.start([this] { showQuotes(station); });
        cashier.expectFocus("vfunc").enter("001").enter("0100001").expectScreen("tabpr").enter();
        cashier.enter("1001").enter("2").enter("1002").enter("1").expectFocus("vcodigo");
    }
    template <typename T>
    std::vector<T> lines(const tables::Field<T>& field) {
        return shop.column(proposta::table, field);
    }
};

TEST_F(QuoteDialogs, F3TakesOutTheLineOfTheTypedNumberAndLowersTheSubtotal) {
    typeQuote();
    cashier.press(Key::f3).expectScreen("canitem").screenshot("/tmp/orvak-canitem.png");
    EXPECT_TRUE(cashier.sees("Descrição")) << "the heading stands before a line is found";
    EXPECT_EQ(cashier.value("Descrição"), "");
    EXPECT_FALSE(cashier.sees("Confirma Cancelamento de Item ?")) << "no question before a line is found";
    cashier.enter("7").expectMessage("Item Invalido");
    cashier.enter("1").expectScreen("canitem").expectText("Confirma Cancelamento de Item ?").expectFocus("Não");
    EXPECT_FALSE(cashier.isEnabled("vitem")) << "the number is fixed once its line is found";
    EXPECT_THAT(cashier.value("Descrição"), testing::HasSubstr("x"));
    cashier.screenshot("/tmp/orvak-canitem-question.png").click("Sim");
    cashier.expectFocus("vcodigo").expectText("89,90");
    EXPECT_THAT(lines(proposta::codigo), ElementsAre("1002"));

    cashier.press(Key::f3).enter("2").expectText("Confirma Cancelamento de Item ?").click("Não");
    cashier.expectFocus("vcodigo");
    EXPECT_THAT(lines(proposta::codigo), ElementsAre("1002"));
}

// Before a product is typed, the quote shows a starting line numbered 0, which the dialog accepts
// as a choice. The refusal after "Sim" has the text that `removeQuoteLine` answers when the quote
// or the table has no such line.
TEST_F(QuoteDialogs, TheEmptyStartingLineOfAQuoteWithoutLinesIsChosenButNotTakenOut) {
    cashier.start([this] { showQuotes(station); });
    cashier.expectFocus("vfunc").enter("001").enter("0100001").expectScreen("tabpr").enter().expectFocus("vcodigo");
    cashier.press(Key::f3).expectScreen("canitem").enter("0").expectText("Confirma Cancelamento de Item ?");
    cashier.click("Sim").expectMessage("Não é permitido excluir o item especificado nesta nota");
    cashier.expectFocus("vcodigo");
    EXPECT_THAT(lines(proposta::codigo), IsEmpty());
}

TEST_F(QuoteDialogs, ALineHeldElsewhereIsNotTakenOutAndTheSubtotalStays) {
    typeQuote();
    const auto other = shop.terminal();
    tables::Table stored = other->open(proposta::table);
    // The lock lasts as long as `held`, which therefore stays in scope until the end of the test.
    auto held = stored.lock(*stored.find(proposta::byNotaCliente, {placeholder, "0100001", "C", "1001"}));
    ASSERT_TRUE(held);

    cashier.press(Key::f3).enter("1").expectText("Confirma Cancelamento de Item ?").click("Sim");
    // A refused removal does not close the dialog: the question still stands and the cashier
    // leaves with Esc. The subtotal of 109,90 shows that nothing was taken out.
    cashier.expectMessage("Registro em uso em outro terminal").expectScreen("canitem");
    cashier.expectText("Confirma Cancelamento de Item ?").press(Key::escape).expectFocus("vcodigo");
    cashier.expectText("109,90");
    EXPECT_THAT(lines(proposta::codigo), ElementsAre("1001", "1002"));
}

TEST_F(QuoteDialogs, F4TakesOutTheWholeQuoteAndClosesTheScreen) {
    typeQuote();
    cashier.press(Key::f4).expectScreen("canorc").press(Key::escape).expectFocus("vcodigo");
    EXPECT_EQ(lines(proposta::codigo).size(), 2U);
    // Enter alone answers "Não".
    cashier.press(Key::f4).expectScreen("canorc").expectFocus("Não").press(Key::enter).expectFocus("vcodigo");
    EXPECT_EQ(lines(proposta::codigo).size(), 2U);
    // Only "Sim" removes the lines, and the quote screen then ends as well, because there is no
    // quote left to type in.
    cashier.press(Key::f4).expectScreen("canorc").click("Sim").expectFinished();
    EXPECT_THAT(lines(proposta::codigo), IsEmpty());
}

TEST_F(QuoteDialogs, AQuoteWhoseHeaderIsHeldElsewhereIsNotTakenOutAtAll) {
    // The header is stored by hand under the placeholder number, so that there is a row for the
    // other terminal to hold.
    shop.add(pnotasai::table, std::string{"nota\n"} + placeholder);
    typeQuote();
    const auto other = shop.terminal();
    auto held = other->open(pnotasai::table).lock(pnotasai::byNota, placeholder);
    ASSERT_TRUE(held);
    cashier.press(Key::f4).click("Sim").expectMessage("Registro em uso em outro terminal").expectScreen("canorc");
    cashier.press(Key::escape).expectFocus("vcodigo");
    // Both lines survive although nobody held them: `removeQuote` takes out the header before it
    // touches a line, and stops when that fails.
    EXPECT_EQ(lines(proposta::codigo).size(), 2U);
    EXPECT_EQ(shop.rows(pnotasai::table).size(), 1U);
}

TEST_F(QuoteDialogs, TheQuoteViewerGivesTheNumberOfTheQuoteChosen) {
    shop.add(pnotasai::table, "nota|nome|total|desconto\n0100007|ANA|50|5\n0100009|JOSE|20|0");
    std::optional<std::string> chosen;
    cashier.start([&] { chosen = pickQuote(station, pnotasai::table); });
    // The viewer shows the total less the discount, 50 - 5 = 45,00. It opens below the first
    // quote, so Up is needed to reach 0100007.
    cashier.expectScreen("visorc").expectText("45,00").press(Key::up).enter().expectFinished();
    EXPECT_EQ(chosen, "0100007");
}

TEST_F(QuoteDialogs, CtrlF9ListsTheLinesAndPrintsTheirWarrantyLabelsByTheirGroups) {
    shop.add(grupo::table, "numero|etq\nJOIAS|2\nROUPAS|");
    shop.set(estoque::table, estoque::byCodigo, "1001", estoque::grupo, "JOIAS");
    shop.set(estoque::table, estoque::byCodigo, "1002", estoque::grupo, "ROUPAS");
    typeQuote();
    // Each preview closes back to the list of lines, and the list back to the product field, so
    // the quote is still being typed after the printing.
    cashier.press(forms::ctrl(Key::f9)).expectScreen("itensorc").expectText("CAMISETA BASICA B");
    cashier.click("Gerar Garantia ouro 18k").expectScreen("preview").expectText("OURO 18K").press(Key::escape);
    cashier.click("Geração de todas Etiquetas").expectScreen("preview").expectText("PRATA").press(Key::escape);
    cashier.expectScreen("itensorc").press(Key::escape).expectFocus("vcodigo");
}

}  // namespace
}  // namespace orvak::quotes
