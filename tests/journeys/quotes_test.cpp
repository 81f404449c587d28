// Quotes, from the login on, worked by keyboard: typed, left, resumed after a restart, printed, changed, sold from this
// store's stock and issued as an NF-e; then the order split and the undo of a cancelled note.
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/outroest.h"
#include "data/tables/proposta.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "support/counters/nfe_clerk.h"
#include "support/peers/shop_peers.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Key;
using ::testing::ElementsAre;

// The number of the sale made from the quote, and of the first NF-e in the undo test. The quote
// itself is stored under 0199999 until then.
constexpr char quote[] = "0100001";
constexpr char mainScreen[] = "DRAVO";

class QuoteJourney : public support::ProgramTest {
protected:
    /// Another store sells a polo shirt, a cap and a belt, which this store's 2001 to 2003 supply.
    void SetUp() override {
        shop.add(outroest::table,
                 "codigo|desc|venda|codesp\nA1|POLO DA OUTRA LOJA|80|R1\nA2|BONE DA OUTRA LOJA|30|R2\n"
                 "A3|CINTO DA OUTRA LOJA|45|R3");
        // The reference in codesp ties each product to the other store's: A1 carries R1 and so
        // does 2001. A quote typed with A1 can thus be sold as 2001, from the five pieces held
        // here.
        const std::tuple<const char*, const char*, Decimal> own[]{
            {"2001", "R1", 80}, {"2002", "R2", 30}, {"2003", "R3", 45}};
        for (const auto& [code, reference, price] : own) {
            shop.product(code, {.desc = std::string{"PECA "} + code, .venda = price, .quant = 5});
            shop.set(estoque::table, estoque::byCodigo, code, estoque::codesp, reference);
        }
    }

    /// Yes, where a question proposes No.
    support::Operator& yes() { return cashier.press(forms::alt('S')); }
    support::Operator& no() { return cashier.press(forms::alt('N')); }

    /// From the main screen: Gerencial > Orçamento, past Estoque, Consolidar Cliente and Comunicação.
    support::Operator& openQuotes() {
        return cashier.press(forms::alt('G')).press(Key::down, 3).press(Key::enter).expectScreen("orcament");
    }

    /// From "Forma de Pagamento", through the budget printed on the roll.
    void settleAndPrint(const std::string& condition) {
        cashier.expectFocus("vcondicao").enter(condition).enter().enter().expectScreen("preview");
        cashier.expectText(condition).press(Key::escape);
    }

    support::ShopPeers peers{shop};
};

TEST_F(QuoteJourney, AQuoteLeftAndResumedIsSoldAndIssuedAsAnNfe) {
    logIn();
    openQuotes().expectFocus("vfunc").enter("001").enter("0100001").expectScreen("tabpr").enter();
    // The two items make 80 + 30 = 110,00. The closing question proposes No, so Enter keeps the
    // quote open and the next Escape leaves it unfinished, with its two lines already stored.
    cashier.enter("A1").enter("1").enter("A2").enter("1").expectFocus("vcodigo");
    cashier.press(Key::escape).expectMessageWith("Confirma Fechar Orçamento?").press(Key::enter);
    cashier.press(Key::escape).expectScreen(mainScreen);
    EXPECT_THAT(shop.column(proposta::table, proposta::nota), ElementsAre("0199999", "0199999"));

    logIn();
    openQuotes().expectFocus("vcodigo").expectText("110,00");
    // The resumed quote gains the belt and stands at 155,00. This time it is closed with yes(),
    // since a plain Enter would leave it open again.
    cashier.enter("A3").enter("1").press(Key::escape).expectMessageWith("Confirma Fechar Orçamento?");
    yes();
    settleAndPrint("A VISTA");
    cashier.expectFocus("Gera Venda").press(Key::escape).press(Key::escape).expectScreen(mainScreen);

    // Up from vfunc reaches the last quote for a change. Cancelling item 2, the cap at 30, takes
    // 155,00 down to 125,00, and the quote is then settled anew under another condition.
    openQuotes().expectFocus("vfunc").press(Key::up).expectMessage("Confirma Alterar nota").press(Key::enter);
    cashier.expectFocus("vnota").enter().expectFocus("vcodigo").press(Key::f3).expectScreen("canitem").enter("2");
    cashier.expectText("Confirma Cancelamento de Item ?")
        .click("Sim")
        .expectFocus("vcodigo")
        .expectText("125,00")
        .press(Key::escape);
    settleAndPrint("30 DIAS");
    cashier.expectFocus("Gera Venda").press(Key::enter).expectMessageWith("Transformar Orcamento em vendas ?");
    yes().press(Key::escape).expectScreen(mainScreen);
    // The sale holds this store's codes and not A1 and A3. The cap was cancelled before the sale,
    // so the stock of 2002 is untouched.
    EXPECT_THAT(shop.column(saida::table, saida::codigo), ElementsAre("2001", "2003"));
    EXPECT_EQ(shop.stockOf("2002"), 5);

    // The sale already exists, so the offer of a new NF-e is declined and the one to alter
    // accepted; the note is then issued from the lines already there.
    cashier.press(forms::alt('O')).press(Key::enter).expectMessage("Nova NF-e");
    no().expectMessage("Alterar NF-e");
    yes().expectFocus("vnota").enter(quote).expectFocus("vcodigo").press(Key::escape);
    cashier.expectFocus("VDESCONTO").enter().enter().expectScreen("dnfe").press(forms::alt('S'));
    cashier.expectFocus("vezes").enter("1").enter().enter().enter("D").enter().expectMessage("Confirma Gerar NF-e?");
    yes().expectMessage("Nova NF-e");

    const tables::Row header = shop.header(quote);
    EXPECT_EQ(header[notasaid::nprot], peers.authority().protocolOf(header[notasaid::chavenf]));
    EXPECT_EQ(peers.fiscalFaults(), "");
    EXPECT_EQ(shop.stockOf("2001"), 4);
}

TEST_F(QuoteJourney, AnOrderIsSplitInTwoAndKeepsItsHeaderWithTheTotalOfItsTitles) {
    // The header, the two lines (20 + 89,90) and the single title agree on 109,90 before the
    // split, so a difference afterwards comes from the split.
    shop.add(notasaid::table, "nota|cliente|nome|total|tot_dolar|tipo1\n123456|0100001|ANA|109.90|109.90|D");
    shop.add(saida::table,
             "nota|cliente|tipo_c_d|codigo|item|quantidade|unitario|total1|vendedor\n"
             "123456|0100001|C|1001|1|2|10|20|001\n123456|0100001|C|1002|2|1|89.90|89.90|001");
    shop.add(receber::table, "numero|pedido|valor\n123456 /1|123456|109.90");
    logIn().press(forms::alt('P')).press(Key::up).press(Key::enter).expectScreen("desmemb");
    // Down moves to the second line and X marks it for the new order; the sum button then shows
    // the marked line alone, 89,90.
    cashier.enter("123456").expectFocus("Grid1").press(Key::down).type("X").press(Key::enter);
    cashier.press(Key::tab).expectFocus("Somar Pedido Desmembrado").press(Key::enter).expectText("89,90");
    cashier.press(Key::tab).expectFocus("Desmembrar Pedido").press(Key::enter);
    cashier.expectMessageWith("Confirmar Desmembrar Pedido?").press(Key::enter);
    // The new order's number is the old one with a 1 added at its end.
    cashier.expectMessage("Pedido modificado para ->1234561 com sucesso");

    EXPECT_THAT(shop.column(saida::table, saida::nota), ElementsAre("123456", "1234561"));
    // The old header keeps 109,90 although a line of 89,90 has left it, because its title still
    // stands for the whole amount. The new order gets a total of its own but no title.
    EXPECT_EQ(shop.header("123456")[notasaid::total], "109.90"_d);
    EXPECT_EQ(shop.header("1234561")[notasaid::total], "89.90"_d);
    EXPECT_THAT(shop.column(receber::table, receber::valor), ElementsAre("109.90"_d));
}

TEST_F(QuoteJourney, ACancelledNfeIsUndoneAndCountsAgainAsASale) {
    shop.config(config::gimpressao, "A");
    support::NfeClerk clerk{cashier};
    logIn().click("MENUNFE");
    clerk.beginSale();
    clerk.ringUp("1001", "3");
    clerk.finishSale().expectMessage("Nova NF-e").press(Key::escape);
    while (cashier.screen().kind == forms::Snapshot::Kind::message) cashier.press(Key::escape);
    // The key is read before the cancellation, to ask the authority about this very note and to
    // check later that the undo brings the same one back.
    const std::string key = shop.header(quote)[notasaid::chavenf];
    cashier.expectScreen(mainScreen).click("Operações Fiscal").click("Eventos NF-e").click("Cancelar NF-e");
    cashier.enter("1").enter("Cliente desistiu da compra").click("Confirmar Cancelamento");
    cashier.expectMessage("Confirmar cancelamento?").answer(support::Answer::yes);
    while (cashier.screen().kind == forms::Snapshot::Kind::message) cashier.answer(support::Answer::ok);
    // The undo proves nothing unless the note was really cancelled and its three pieces returned,
    // so the test stops here if either failed.
    ASSERT_TRUE(peers.authority().isCancelled(key));
    ASSERT_EQ(shop.stockOf("1001"), 1000);

    cashier.expectScreen(mainScreen).press(forms::alt('G')).press(Key::down, 6).press(Key::enter);
    cashier.expectScreen("rntexcl").expectFocus("vcJ2").enter("1").press(Key::tab, 2);
    cashier.expectFocus("Desfazer cancelamento").press(Key::enter);
    // Enter accepts here, unlike at the question that closes a quote, where it means No.
    cashier.expectMessage("Confirma desfazer cancelamento de nota fiscal <0000001>?").press(Key::enter);

    const tables::Row header = shop.header(quote);
    EXPECT_EQ(header[notasaid::chavenf], key);
    EXPECT_EQ(header[notasaid::cancelada], "");
    EXPECT_THAT(shop.column(saida::table, saida::cancelada), ElementsAre("CAN"));  // the header says it stands
    // The three pieces leave the stock a second time, 1000 - 3 = 997, and the note is gone from
    // the excluded ones.
    EXPECT_EQ(shop.stockOf("1001"), 997);
    EXPECT_TRUE(shop.rows(ntexclui::table).empty());
    EXPECT_TRUE(peers.authority().isCancelled(key)) << "the authority is left alone";
}

}  // namespace
}  // namespace orvak
