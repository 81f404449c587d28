#include "data/tables/cliente.h"
#include "support/peers/shop_peers.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Answer;
using support::Key;

class CustomerJourney : public support::ProgramTest {
protected:
    support::ShopPeers peers{shop};
};

TEST_F(CustomerJourney, AMissingCustomerIsAddedInTheMiddleOfASale) {
    logIn().click("MENUNFE").answer(Answer::yes).enter("001").press(Key::f2).click("Novo");
    cashier.expectScreen("clired").expectValue("Vendedor:", "001").enter().enter("joana dias").enter("39053344705");
    cashier.fill("Cep:", "29010000").expectValue("UF:", "ES").click("Salvar").answer(Answer::yes);

    EXPECT_NE(shop.row(cliente::table, cliente::byCodigo, "0100005")[cliente::end_cli], "");
    cashier.expectScreen("tabpr").enter().expectValue("vcodcli", "0100005");
}

TEST_F(CustomerJourney, TheCreditBureauIsOneKeyAway) {
    logIn().press(forms::alt('X')).expectScreen("serasa").enter("1").enter("2").enter("3").enter("4");
    cashier.expectMessageWith("serasa.consulta");
}

}  // namespace
}  // namespace orvak
