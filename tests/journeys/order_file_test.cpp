// An order file imported at the console and taken up at the NFC-e counter: one whose sum no order could total is
// refused at the line where it stops fitting, with nothing written; the next is stored, recalled, paid and authorised.

#include "data/tables/cfiscal.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "support/counters/nfce_test_base.h"
#include "support/peers/shop_peers.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Answer;
using support::Key;

class OrderFileJourney : public support::NfceTestBase<support::ProgramTest> {
protected:
    OrderFileJourney() {
        shop.add(cfiscal::table, "al|cf\n17|T17\n12|T12");
        shop.set(cliente::table, cliente::byCodigo, "0100002", cliente::pf_cpf, "11444777000161");
        // A reseller's profile, whose lines to a customer of the state take their CFOP from the product's CST.
        shop.config(config::mrelf, "204");
        shop.set(cliente::table, cliente::byCodigo, "0100002", cliente::uf_cli, "ES");
        for (const char* code : {"1001", "1002"})
            shop.set(estoque::table, estoque::byCodigo, code, estoque::ccf, "000");
    }

    support::Operator& openCounter() override { return logIn().enter(); }

    /// From the main screen: the console's command window.
    void openCommands() {
        cashier.press(forms::ctrl('L')).enter("8051").enter();
        for (int pressed = 0; pressed < 40 && cashier.focus() != "Janela de Comando"; ++pressed)
            cashier.press(Key::tab);
        cashier.expectFocus("Janela de Comando").press(Key::enter);
    }

    /// From the command window: the import, the file, its review and the confirmation.
    support::Operator& import(const std::string& name, const std::string& lines) {
        shop.files().write(station.folders().company / name, lines);
        cashier.expectScreen("janelacomando").enter("do importatxt");
        cashier.expectFocus("Browse arquivo TXT:").enter(name).expectScreen("importa").click("Continuar");
        return cashier.expectMessage("Confirma Importação?").answer(Answer::yes);
    }

    support::ShopPeers peers{shop};
};

TEST_F(OrderFileJourney, AnOrderThatNoHeaderCouldTotalIsRefusedAndTheNextIsSoldWhole) {
    logIn();
    openCommands();
    const auto lastNumber = station.filial()[filial::ultnota];
    import("grande.txt",
           "11444777000161,001,1001,1,999999.99\r\n11444777000161,001,1002,1000000,99999.99\r\n"
           "11444777000161,001,1001,1,1\r\n");
    cashier.expectMessage(
        "Linha 2: a soma do pedido até ela, 100.000.989.999,99, não cabe no campo 'tot_dolar' do "
        "pedido");
    EXPECT_TRUE(shop.rows(notasaid::table).empty());
    EXPECT_TRUE(shop.rows(saida::table).empty());
    EXPECT_EQ(station.filial()[filial::ultnota], lastNumber);

    import("pedido.txt", "11444777000161,001,1001,2,15.00\r\n11444777000161,001,1002,1,20.50\r\n");
    const tables::Row order = shop.rows(notasaid::table).at(0);
    EXPECT_EQ(order[notasaid::cliente], "0100002");
    EXPECT_THAT(shop.column(saida::table, saida::total1), testing::ElementsAre(30, "20.5"_d));

    // The counter takes the order up and closes it whole.
    startProgram().enter().expectScreen("senha").enter(demo::userPassword).enter();
    recall(order[notasaid::nota]);
    closeWithoutDiscount();
    payCash();
    cashier.expectMessage("Nova NFC-e");
    const tables::Row closed = shop.header(order[notasaid::nota]);
    EXPECT_EQ(closed[notasaid::total], "50.5"_d);
    EXPECT_EQ(closed[notasaid::tot_dolar], "50.5"_d);
    EXPECT_EQ(closed[notasaid::valor1], "50.5"_d);
    EXPECT_NE(closed[notasaid::nprot], "");
}

}  // namespace
}  // namespace orvak
