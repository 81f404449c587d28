#include "data/tables/apagar.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "platform/base/encoding.h"
#include "support/counters/nfce_test_base.h"
#include "support/peers/shop_peers.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using ::testing::HasSubstr;

/// A day of the delivered installation, `[0015]S` among its settings, from the first sale to the next day's start.
class CashClosingJourney : public support::NfceTestBase<support::ProgramTest> {
protected:
    support::Operator& openCounter() override { return logIn().enter(); }

    std::string report() { return fromWindows1252(shop.files().read(station.folders().company / "teste.txt")); }

    support::ShopPeers peers{shop};
};

TEST_F(CashClosingJourney, TheDayIsClosedFromTheMenuAndTheNextOneOpensUnasked) {
    ASSERT_TRUE(station.switches().mterm);
    startSale();
    ringUp("1001", "2");
    closeWithoutDiscount();
    payCash();
    cashier.expectMessage("Nova NFC-e").answer(Answer::no).expectMessage("Alterar NFC-e").answer(Answer::no);
    shop.sale({.tipo = "C"});
    shop.sale({.items = {{.codigo = "1003", .quantidade = 4}}, .tipo = "A"});

    cashier.expectScreen("DRAVO").menu("Financeiro > Caixa > Pagamentos").expectScreen("pagame");
    cashier.enter("Cafe").enter("3").enter("D").enter().press(Key::escape).answer(Answer::no);
    cashier.menu("Financeiro > Caixa > Saldo de Caixa").enter("40").answer(Answer::yes);
    cashier.menu("Financeiro > Caixa > Fechar Caixa").expectScreen("reltela");
    for (const char* line :
         {":(D)  20,00\r\n", " VENDA A VISTA CHEQUE   :(C)  10,00\r\n", ":(A)   30,00\r\n",
          "          TOTAL VENDA             60,00\r\n", "       DINHEIRO       :(D)        -23,00\r\n",
          "SALDO DE CAIXA                     40,00\r\n", "   3 NOTA(S) DE: 0100001  A   0100003\r\n"}) {
        EXPECT_THAT(report(), HasSubstr(line));
    }
    cashier.press(Key::escape).expectMessage("Confirma Fechar o Caixa?").answer(Answer::yes);
    cashier.expectMessage("Fim do Fechamento").expectFinished();
    EXPECT_EQ(station.filial()[filial::dataf], station.day());
    EXPECT_TRUE(shop.files().exists(shop.files().absolute("\\LER\\FEC0110")));

    // The new day asks nothing: its backup is made, the user is told, and the login follows.
    shop.clock.advanceDays(1);
    startProgram().enter().expectMessageWith("Atencao favor fazer copia externa").expectScreen("senha");
    cashier.enter(demo::userPassword).expectScreen("DRAVO");
    cashier.menu("Financeiro > Caixa > Fechar Caixa").expectMessageWith("Não existe nenhum movimento feito hoje");
}

}  // namespace
}  // namespace orvak
