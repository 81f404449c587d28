/*
 * Drives the cutting order screen with a scripted cashier and then looks at the tables. One test
 * follows a full generation with its refusals, sums and shortages; the other covers the ways that
 * end without generating. Each starts from the same two executed orders, and the tables in use are
 * emptied first so that row counts can be exact.
 */
#include "stock/production/cutting_order_screen.h"

#include "data/tables/envio.h"
#include "data/tables/gordem.h"
#include "data/tables/mordem.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntenvio.h"
#include "data/tables/ordentr.h"
#include "data/tables/receber.h"
#include "data/tables/transord.h"
#include "support/shop/shop.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Answer;

class CuttingOrderScreenTest : public support::ShopTest {
protected:
    CuttingOrderScreenTest() {
        for (const tables::TableDef* table : {&envio::table, &ntenvio::table, &notasaid::table, &receber::table,
                                              &gordem::table, &transord::table, &mordem::table, &ordentr::table})
            shop.empty(*table);
        // Orders 000001 and 000002 of production order 000010 are executed; the second repeats a reference and colour.
        shop.add(ntenvio::table, "lote|ordem\n000001|000010\n000002|000010");
        shop.add(mordem::table, "ordem\n000010");
        shop.add(notasaid::table, "nota\n000001\n000002");
        // The second line of 1001 AZ has the label X where the first has P. Pieces are summed by
        // slot, so slot 1 gives 4 + 1 = 5 and slot 2 gives 2 + 3 = 5, under the first line's
        // labels.
        shop.add(envio::table,
                 "lote|ordem|ref|cor|tipo|tam1|qtd1|tam2|qtd2|tam3|qtd3\n"
                 "000001|000010|1001|AZ|POLO|P|4|M|2|GG|0\n"
                 "000002|000010|1001|AZ|OUTRA|X|1|M|3|GG|0\n"
                 "000002|000010|20020|VM|SAIA|38|5||0||0");
        // What stock holds: -3 of 1001P AZ, 0 of 1001M AZ, 2 of the skirt; 1001GGAZ is not registered.
        shop.product("1001P AZ", {.quant = -3});
        shop.product("1001M AZ", {.quant = 0});
        // The code is reference, size and colour: 20020, 38 and VM. In the codes above, a size of
        // one letter is filled with a blank to two characters.
        shop.product("2002038VM", {.quant = 2});
    }

    void open() {
        cashier.start([&] { showCuttingOrder(station); }).expectScreen("tabrel").expectFocus("vgeracor");
    }

    // On a failure the cashier's transcript is written out, to show how far the dialogue got.
    void TearDown() override {
        if (HasFailure())
            for (const std::string& line : cashier.transcript()) std::cerr << line << "\n";
        ShopTest::TearDown();
    }
};

TEST_F(CuttingOrderScreenTest, SumsThePiecesOfEachReferenceAndColourWithWhatStockLacksAndPrintsThem) {
    // Another production order is held, so the screen has to generate, and this row is the one
    // expected in the archive.
    shop.add(gordem::table, "ordem|ref|cor\n000009|9999|VM");
    open();
    // The blank and the unknown number are both refused with the cursor still in the field, so the
    // next entry goes to the same place.
    cashier.enter("S").enter("").expectMessage("Ordem Invalida");
    cashier.enter("000011").expectMessage("Atenção ordem não cadastrada");
    cashier.enter("000010").expectMessage("Confirma gerar entrada de ordem de corte").answer(Answer::yes);
    cashier.expectScreen("preview").expectText("1001 POLO").expectText("-3");

    const std::vector<tables::Row> lines = shop.rows(gordem::table);
    ASSERT_EQ(lines.size(), 2U);
    const tables::Row& polo = lines[0];
    EXPECT_EQ(polo[gordem::tipo] + "|" + polo[gordem::tam1], "POLO|P") << "the first line's description and labels";
    EXPECT_EQ(polo[gordem::qtd1], 5);
    EXPECT_EQ(polo[gordem::qtd2], 5);
    EXPECT_EQ(polo[gordem::falta1], -3) << "the balance below zero";
    EXPECT_EQ(polo[gordem::falta2], 0) << "a balance of zero lacks nothing";
    EXPECT_EQ(polo[gordem::faltatot], -3);
    EXPECT_EQ(lines[1][gordem::faltatot], 0) << "a five-character reference and a product with stock";
    EXPECT_EQ(shop.column(transord::table, transord::ref), std::vector<std::string>{"9999"});
    EXPECT_EQ(shop.column(mordem::table, mordem::gerado), std::vector<std::string>{"X"});
    cashier.press(forms::Key::escape).expectFinished();
}

TEST_F(CuttingOrderScreenTest, PrintsTheHeldOrderAgainAndRefusesAnotherWhilePiecesAreStillToBeEntered) {
    // The same order is already held, so no question is expected before the preview.
    shop.add(gordem::table, "ordem|ref|cor|qtd1\n000010|1001|AZ|7");
    open();
    // The first `enter` without text accepts the default "N" of the colour question.
    cashier.enter().enter("000010").expectScreen("preview").expectText("1001").press(forms::Key::escape);
    cashier.expectFinished();
    EXPECT_TRUE(shop.rows(transord::table).empty()) << "printed again without generating";

    shop.empty(gordem::table);
    shop.add(gordem::table, "ordem|ref|cor\n000077|9999|VM");
    // Added before the screen opens, because the least total is read at that moment.
    shop.add(ordentr::table, "ordem|ref|cor|quanttotal\n000077|9999|VM|-2");
    open();
    cashier.enter().enter("000010").expectMessage(
        "Ordem de corte de numero 000077Faltando dar entrada de mercadoria impossivel gerar uma nova ordem de corte");
    cashier.press(forms::Key::escape).expectFinished();

    // The total of -2 is still there, but with no cutting order held it does not block, and the
    // question appears.
    shop.empty(gordem::table);
    open();
    cashier.enter().enter("000010").expectMessage("Confirma gerar entrada de ordem de corte").answer(Answer::no);
    cashier.expectFinished();
    EXPECT_TRUE(shop.rows(gordem::table).empty()) << "No changes nothing";
}

}  // namespace
}  // namespace orvak::stock::production
