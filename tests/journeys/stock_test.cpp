/*
 * Enters goods, takes the inventory at a past date and zeroes the stock of a product. The fixture
 * leaves one entry of 30 and one sale of 4 a day later, so the sums depend on known movements. The
 * inventory must not touch the live balance; the zeroing must.
 */
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/saida.h"
#include "support/program/program_test_base.h"

namespace orvak {
namespace {

using namespace data;
using support::Answer;
using support::Key;

class StockJourney : public support::ProgramTest {
protected:
    StockJourney() {
        shop.empty(entra::table);
        shop.add(entra::table, "emp|codigo|quant_e|n_fiscal|dataen\n00|1001|30|000001|20260310");
        shop.add(saida::table, "emp|codigo|quantidade|tipo_c_d|nota|datal\n00|1001|4|C|0000001|20260311");
    }
};

TEST_F(StockJourney, GoodsEnteredAreCountedAtAPastDateAndZeroed) {
    logIn().menu("Gerencial > Produto > Entrada de Produto em Estoque").expectScreen("entraest");
    cashier.enter("1001").enter("5").expectMessageWith("Confirma entrada").answer(Answer::yes);
    cashier.press(Key::escape, 2).expectMessageWith("Confirma imprimir entrada?").answer(Answer::no);
    const Decimal live = shop.stockOf("1001");
    cashier.press(Key::escape, 3);

    // The 30 and the 5 just entered count, while the sale of 4 on the 11th falls after the date:
    // 35.
    cashier.menu("Relatório > Estoque > Inventário").expectScreen("contaest").fill("vdt2", "10/03/2026");
    cashier.click("Gerar Relatório").expectText("35,000").press(Key::escape);
    EXPECT_EQ(shop.stockOf("1001"), live) << "the live balance stays";
    cashier.press(Key::escape, 3);

    cashier.menu("Gerencial > Produto > Zerar Estoque").expectScreen("at_zero").click("Produto");
    cashier.answer(Answer::yes).answer(Answer::yes);
    EXPECT_EQ(shop.stockOf("1001"), 0);
    // The zeroing is recorded as an outgoing movement of what the movements leave, 30 + 5 - 4 =
    // 31.
    EXPECT_EQ(shop.row(saida::table, saida::byNotaCliente, {"ZERA"})[saida::quantidade], 31);
}

}  // namespace
}  // namespace orvak
