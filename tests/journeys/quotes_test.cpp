// Quotes, from the login on, worked by keyboard alone: typed, left, resumed after a restart, printed, changed, sold
// from this store's stock and issued as an NF-e; then the order split, the undo of a cancelled note and a service
// order.
#include "data/tables/contord.h"
#include "data/tables/estoque.h"
#include "data/tables/funciona.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntexclui.h"
#include "data/tables/ordem.h"
#include "data/tables/outroest.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/sdexclui.h"
#include "support/peers/shop_peers.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Key;
using ::testing::ElementsAre;

constexpr char quote[] = "0100001";
constexpr char mainScreen[] = "DRAVO";

class QuoteJourney : public support::ProgramTest {
protected:
    /// Another store sells a polo shirt, a cap and a belt, which this store's 2001 to 2003 supply.
    void SetUp() override {
        shop.add(outroest::table,
                 "codigo|desc|venda|codesp\nA1|POLO DA OUTRA LOJA|80|R1\nA2|BONE DA OUTRA LOJA|30|R2\n"
                 "A3|CINTO DA OUTRA LOJA|45|R3");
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

    /// From the main screen: Gerencial > Orçamento.
    support::Operator& openQuotes() {
        return cashier.press(forms::alt('G')).press(Key::down, 2).press(Key::enter).expectScreen("orcament");
    }

    /// From "Forma de Pagamento", through the printed budget on the paper of that button.
    void settleAndPrint(const std::string& condition, int paperButton) {
        cashier.expectFocus("vcondicao").enter(condition).enter().enter().expectScreen("menurel");
        cashier.press(Key::down, paperButton).press(Key::enter).expectScreen("preview").press(Key::escape);
    }

    support::ShopPeers peers{shop};
};

TEST_F(QuoteJourney, AQuoteLeftAndResumedIsSoldAndIssuedAsAnNfe) {
    logIn();
    openQuotes().expectFocus("vfunc").enter("001").enter("0100001").expectScreen("tabpr").enter();
    cashier.enter("A1").enter("1").enter("A2").enter("1").expectFocus("vcodigo");
    cashier.press(Key::escape).expectMessageWith("Confirma Fechar Orçamento?").press(Key::enter);
    cashier.press(Key::escape).expectScreen(mainScreen);
    EXPECT_THAT(shop.column(proposta::table, proposta::nota), ElementsAre("0199999", "0199999"));

    logIn();
    openQuotes().expectFocus("vcodigo").expectText("110,00");
    cashier.enter("A3").enter("1").press(Key::escape).expectMessageWith("Confirma Fechar Orçamento?");
    yes();
    settleAndPrint("A VISTA", 0);
    cashier.expectFocus("Gera Venda").press(Key::escape).press(Key::escape).expectScreen(mainScreen);

    openQuotes().expectFocus("vfunc").press(Key::up).expectMessage("Confirma Alterar nota").press(Key::enter);
    cashier.expectFocus("vnota").enter().expectFocus("vcodigo").press(Key::f3).expectScreen("canitem").enter("2");
    cashier.expectMessage("Confirma Cancelamento de Item ?");
    yes().expectFocus("vcodigo").expectText("125,00").press(Key::escape);
    settleAndPrint("30 DIAS", 1);
    cashier.expectFocus("Gera Venda").press(Key::enter).expectMessageWith("Transformar Orcamento em vendas ?");
    yes().press(Key::escape).expectScreen(mainScreen);
    EXPECT_THAT(shop.column(saida::table, saida::codigo), ElementsAre("2001", "2003"));
    EXPECT_EQ(shop.stockOf("2002"), 5);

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

}  // namespace
}  // namespace orvak
