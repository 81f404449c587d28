/*
 * Plays a cashier at the consumer counter, key by key, and compares the screen and the stored
 * tables with what the sale should leave behind. A test prepares products, customers and settings,
 * then opens the counter and goes from the items through discount and note data to the payment.
 * The steps are chained in the order in which the cashier meets them, so one cannot be moved on
 * its own. The amounts rest on the shop's prices, such as 10.00 for product 1001 and 7.50 for
 * 1003.
 */
#include <algorithm>
#include <string>

#include "common/access/permissions.h"
#include "common/installation/preparation.h"
#include "common/stock/movement_sum.h"
#include "data/tables/cad_cli.h"
#include "data/tables/cliente.h"
#include "data/tables/email.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/gitem.h"
#include "data/tables/kvrconf.h"
#include "data/tables/mensagem.h"
#include "data/tables/modpag.h"
#include "data/tables/notanfce.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "fiscal/documents/loading.h"
#include "support/counters/counter_test_base.h"
#include "support/counters/nfce_test_base.h"

namespace orvak::nfce {
namespace {

using namespace data;
using support::Answer;
using support::Key;
using tables::Row;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

/// Without a sender, so that a sale ends when its note is numbered.
class NfceCounter : public support::NfceTestBase<support::CounterTestBase> {
protected:
    NfceCounter() { shop.config(config::tipoint, ""); }

    void set(const std::string& product, const tables::FieldSpec& field, const tables::Value& value) {
        shop.set(estoque::table, estoque::byCodigo, product, field, value);
    }
};

TEST_F(NfceCounter, ACashSaleLeavesHeaderLinesTitleStockAndCounters) {
    startSale();
    cashier.expectValue("vrepr", "LOJA").expectValue("VDESC1", "NFC-e -   CAIXA LIVRE").expectValue("vnota", "*******");
    ringUp("1001", "3");
    // Three pieces at 10.00 and two at 18.75 make 30.00 + 37.50 = 67.50, the figure that the
    // banner, the header and the title must agree on.
    ringUp("1004", "2");
    cashier.expectValue("VDESC1", "CAFE TORRADO 500G").expectValue("vsubtot", "67,50");
    // While the sale is open its lines carry a placeholder and not a number, yet the stock has
    // already fallen by the three pieces. The real number reaches the lines at the close, as
    // checked further down.
    EXPECT_THAT(lines(saida::nota), ElementsAre(placeholder, placeholder));
    EXPECT_THAT(shop.column(gitem::table, gitem::ggitem), ElementsAre(2));
    EXPECT_EQ(shop.stockOf("1001"), 997);

    cashier.press(Key::escape).enter().enter();
    saveNoteData();
    // One cent below the total is refused. With 100 the dialog stays open to show 100.00 - 67.50 =
    // 32.50, and the space bar closes it.
    cashier.enter("1").enter().enter().enter("D").enter().enter("67,49").expectMessage("Valor Invalido");
    cashier.enter("100").expectValue("vtroco", "32,50").press(Key::space);
    beginSale();
    cashier.expectValue("VDESC1", "NFC-e - CAIXA LIVRE").expectValue("vsubtot", "0,00");
    EXPECT_TRUE(cashier.screen().shows("Subtotal :"));
    EXPECT_FALSE(cashier.screen().shows("Troco"));
    EXPECT_THAT(cashier.rows(), IsEmpty());

    const Row header = shop.header(firstSale);
    EXPECT_EQ(header[notasaid::total], "67.5"_d);
    EXPECT_EQ(header[notasaid::valor1], "67.5"_d);
    EXPECT_EQ(header[notasaid::n_vezes], 1);
    // The columns are joined so that one comparison covers them, in the order in which they are
    // added.
    EXPECT_EQ(header[notasaid::tipo1] + header[notasaid::tipo12] + header[notasaid::tipo13], "DU");
    EXPECT_EQ(header[notasaid::modelo] + header[notasaid::esp] + header[notasaid::cd_fiscal], "65NF5102");
    EXPECT_EQ(header[notasaid::nnf], "000000001");
    EXPECT_EQ(header[notasaid::datal], station.day());
    // The note data stores the figures it shows, none of which this sale had.
    for (const auto* figure :
         {&notasaid::icm, &notasaid::frete, &notasaid::basecal, &notasaid::bassubst, &notasaid::icmsubst}) {
        // A stored zero and a field never written could both compare equal to 0, so the test first
        // makes sure that something was stored.
        EXPECT_FALSE(header.isEmpty(*figure)) << figure->name;
        EXPECT_EQ(header[*figure], 0) << figure->name;
    }
    EXPECT_THAT(lines(saida::nota), ElementsAre(firstSale, firstSale));
    EXPECT_THAT(lines(saida::total1), ElementsAre(30, "37.5"_d));
    EXPECT_THAT(titles(receber::numero), ElementsAre("0100001\\1"));
    // A cash title is settled as it is made: the amount paid is the whole 67.50, and the payment
    // date is the station's day.
    EXPECT_THAT(titles(receber::pago), ElementsAre("67.5"_d));
    EXPECT_THAT(titles(receber::dt_pag), ElementsAre(station.day()));
    EXPECT_EQ(station.filial()[filial::ultnota], firstSale);
    EXPECT_THAT(shop.column(gitem::table, gitem::ggitem), ElementsAre(0));
}

/// The labels that follow "TECLAS DE ATALHO".
std::vector<std::string> keysShown(const support::Operator& cashier) {
    std::vector<std::string> keys = support::labelsFrom(cashier, "TECLAS DE ATALHO");
    // `erase` on an empty vector is undefined behaviour, so a screen without the legend gives an
    // empty list.
    if (!keys.empty()) keys.erase(keys.begin());
    return keys;
}

TEST_F(NfceCounter, KeepsItsFirstLooksAndSmallLettersUntilTheFirstSaleIsOver) {
    // The product exists in capitals only. That makes "abc" unknown during the first sale and
    // valid during the second, when the field turns it into "ABC".
    shop.product("ABC");
    startSale();
    cashier.expectValue("VDESC1", "NFC-e -   CAIXA LIVRE")
        .expectValue("vunid", "UNIDADE")
        .expectValue("vvalor", "0,00");
    // The calculator entry must be missing here, because it becomes visible only once the first
    // sale is over.
    EXPECT_THAT(keysShown(cashier),
                ElementsAre("<F2> Consulta", "<F3> Cancelar item", "<ESC> Finalizar Nota", "<F7> Alterar Itens"));

    cashier.enter("abc").expectMessage("Codigo Invalido");
    ringUp("1001");
    closeWithoutDiscount();
    payCash();
    beginSale();
    cashier.expectValue("VDESC1", "NFC-e - CAIXA LIVRE").expectValue("vunid", "").expectValue("vvalor", "");
    EXPECT_THAT(keysShown(cashier), ElementsAre("<F2> Consulta", "<F3> Cancelar item", "<ESC> Finalizar Nota",
                                                "<F7> Alterar Itens", "<ALT>+<F1> Calculadora"));
    // The calculator is only named.
    cashier.press(forms::alt(Key::f1)).expectFocus("vcodigo");
    // Pressing the key must start no program and must leave the focus in the code field.
    EXPECT_THAT(shop.shell.programs, IsEmpty());
    cashier.type("abc").expectValue("vcodigo", "ABC").enter().expectFocus("vquant");
}

TEST_F(NfceCounter, TheBannerKeepsTheLastProductAndItsSubtotalAndTheCodeCaptionFollowsTheLine) {
    // Takes a new snapshot at each call, so the caption is the one on show at that moment.
    const auto codeCaption = [this] { return cashier.screen().find("vcodigo")->caption; };
    startSale();
    EXPECT_EQ(codeCaption(), "Código <F2>");
    ringUp("1003", "4");
    // The caption goes through three forms, which differ in the accent and the key: with <F2>
    // before the first line, without the accent after a line, and with the accent again after Esc
    // in the quantity field.
    EXPECT_EQ(codeCaption(), "Codigo");
    // A product given up in the quantity field stays in the banner.
    cashier.enter("1001").expectFocus("vquant").press(Key::escape).expectFocus("vcodigo");
    cashier.expectValue("VDESC1", "CAMISETA BASICA BRANCA").expectValue("vunid", "UN").expectValue("vvalor", "10,00");
    EXPECT_EQ(codeCaption(), "Código");
    cashier.press(Key::escape).expectFocus("VDESCONTO").expectValue("VDESC1", "CAMISETA BASICA BRANCA");
    cashier.enter().enter();
    saveNoteData();
    // The payment, too, is made under the banner's subtotal of the lines.
    cashier.expectValue("VDESC1", "CAMISETA BASICA BRANCA").expectValue("Label10", "Subtotal :");
    // Four pieces of 1003 at 7.50. Product 1001, given up in the quantity field, adds nothing
    // although it was the last one in the banner.
    cashier.expectValue("vsubtot", "30,00");
    payCash();
    beginSale();
    EXPECT_EQ(codeCaption(), "Código <F2>");
}

TEST_F(NfceCounter, FiftyBarCodesInOneBurstGiveFiftyLines) {
    const std::vector<std::string> products{"1001", "1002", "1003", "1004", "1006"};
    std::string burst;
    std::vector<std::string> expected;
    for (std::size_t scan = 0; scan < 50; ++scan) {
        // Steps of three through five products visit the indexes 0, 3, 1, 4, 2 and start again. No
        // product follows itself, and the fifty scans hold ten of each, so a lost or swapped scan
        // shows in the list of codes.
        expected.push_back(products[scan * 3 % products.size()]);
        burst += shop.row(estoque::table, estoque::byCodigo, expected.back())[estoque::codexp] + "\n";
    }
    startSale();
    // The whole burst is typed in one go, with a line break after each code. One piece of each of
    // the five products comes to 161.05, and ten rounds make 1,610.50.
    cashier.type(burst).expectFocus("vcodigo").expectValue("vsubtot", "1.610,50");

    EXPECT_EQ(lines(saida::codigo), expected);
    EXPECT_EQ(lines(saida::item).back(), 50);
    EXPECT_EQ(cashier.rows().size(), 50U);
    // Ten scans took ten pieces, because a bar code counts as one piece here and proposes no other
    // quantity.
    EXPECT_EQ(shop.stockOf("1002"), 110);
}

TEST_F(NfceCounter, AScaleLabelProposesItsWeightOnce) {
    shop.config(config::tpbalanca, "0");
    shop.product("0457", {.venda = "29.90"_d});
    set("0457", estoque::pesoembal, "S");
    startSale();
    // The proposed 0.334 at 29.90 makes 9.9866, which is shown as 9,99.
    cashier.enter("2045700010005").expectValue("vquant", "0,334").enter().expectValue("vsubtot", "9,99");
    // The plain code of the same product must propose zero again: the weight of the label is not
    // carried over to the next item.
    cashier.enter("0457").expectValue("vquant", "0,000");
}

TEST_F(NfceCounter, RefusedCodesAndQuantitiesWriteNothing) {
    shop.product("SEMNCM", {.classi = ""});
    shop.product("GRATIS", {.venda = 0});
    // A stock of 4 puts the limit within reach: 5 is refused, and 4 passes and leaves exactly 0.
    shop.product("QUATRO", {.quant = 4});
    startSale();
    cashier.enter("9").expectMessage("Codigo Invalido").expectValue("vcodigo", "");
    cashier.enter("SEMNCM").expectMessage("Produto Faltando <NCM>");
    cashier.enter("GRATIS").expectMessage("Valor da mercadoria inválido");
    {
        // The record stays held until the end of this block, which stands in for another terminal
        // using the product. Without the inner scope the hold would last for the rest of the test.
        const auto held = shop.hold(estoque::table, estoque::byCodigo, "1001");
        cashier.enter("1001").expectMessage("Registro em uso em outro terminal");
    }
    // Enter without a quantity counts as zero and is refused by a message of its own, before the
    // stock is compared.
    cashier.enter("QUATRO").enter().expectMessage("Quantidade zerada ou negativa não é válida!");
    cashier.enter("5").expectMessage("Quantidade de saida maior que estoque ->     4.").expectValue("vquant", "0,000");
    // The counter itself holds the product while its quantity is being typed, so a second lock on
    // it must fail.
    EXPECT_FALSE(station.open(estoque::table).lock(estoque::byCodigo, "QUATRO", {}));
    cashier.press(Key::escape).expectFocus("vcodigo");
    // Checked before the first valid line, so that a row written by any of the refusals above
    // would show.
    EXPECT_THAT(shop.rows(saida::table), IsEmpty());

    ringUp("QUATRO", "4");
    EXPECT_THAT(lines(saida::item), ElementsAre(1));
    EXPECT_EQ(shop.stockOf("QUATRO"), 0);
}

/// A line is refused where its quantity is typed, naming the column that cannot keep its figure with all its decimals:
/// the price of 9.999.999,99 that a line's `unitario` cannot keep. The cashier goes back to the code and the sale goes
/// on to its note.
TEST_F(NfceCounter, ALineWhoseFigureNoColumnKeepsIsRefusedAtItsQuantityAndTheSaleGoesOn) {
    // The stock of 2000 covers the 1000 pieces typed below, so the refusal comes from the width of
    // the column and not from a lack of goods.
    shop.product("WIDE", {.venda = "9999999.99"_d, .quant = 2000});
    shop.product("LARGE", {.venda = "999999.99"_d, .quant = 2000});
    startSale();
    cashier.enter("WIDE").enter("1000").expectMessage("O valor 9999999.99 não cabe no campo 'unitario'.");
    cashier.press(Key::escape).expectFocus("vcodigo");
    EXPECT_THAT(shop.rows(saida::table), IsEmpty());
    EXPECT_EQ(shop.stockOf("WIDE"), 2000);

    // The same sale goes on with a price that fits. The refused line must leave no trace in its
    // total, which is this one piece at 999,999.99.
    ringUp("LARGE", "1");
    closeWithoutDiscount();
    payCash();
    beginSale();
    EXPECT_EQ(shop.header(firstSale)[notasaid::total], "999999.99"_d);
    EXPECT_THAT(titles(receber::valor), ElementsAre("999999.99"_d));
    EXPECT_EQ(shop.stockOf("LARGE"), 1999);
}

/// A sale that the counter rings up can be paid in cash, however large; a line that would take the total beyond what
/// the note keeps is refused where it is typed, saying so.
TEST_F(NfceCounter, EverySaleRungUpIsPayableAndALineBeyondTheNotesTotalSaysSo) {
    shop.switches().msalzero = true;
    shop.product("GRANDE", {.venda = "999999.99"_d});
    startSale();
    ringUp("GRANDE");
    cashier.enter("GRANDE").enter("20000");
    // One piece is already in the sale, so 20,000 more make 20,001 x 999,999.99 =
    // 20,000,999,799.99. The message gives the total that the sale would have had, and not the
    // value of the line alone.
    cashier.expectMessage("Valor Invalido: o total da venda, 20.000.999.799,99, não cabe no campo 'tot_dolar' da nota");
    cashier.press(Key::escape).expectFocus("vcodigo");
    EXPECT_THAT(lines(saida::quantidade), ElementsAre(1));
    cashier.press(Key::escape).enter().enter();
    saveNoteData();
    // The cash has seven digits before the decimals, one more than `moneyPicture` takes. The field
    // uses `totalPicture`, which has room for it, and the change is a single cent.
    cashier.enter("1").enter().enter().enter("D").enter().expectScreen("troco").enter("1.000.000,00");
    cashier.expectValue("vtroco", "0,01").press(Key::space);
    beginSale();
    EXPECT_EQ(shop.header(firstSale)[notasaid::valor1], "999999.99"_d);
}

/// A price or a balance wider than the picture that shows it is shown whole.
TEST_F(NfceCounter, FiguresWiderThanTheirPicturesAreShownWhole) {
    // Seven digits before the decimals against six in the picture for prices: a picture that cut
    // the figure would show another price.
    shop.product("WIDE", {.venda = "9999999.99"_d});
    shop.product("OWED", {.quant = -150'000});
    startSale();
    cashier.enter("WIDE").expectValue("vvalor", "9.999.999,99").press(Key::escape).expectFocus("vcodigo");
    // The balance normally fills six places, as in "->     4." with its five blanks. "-150000"
    // needs seven, so it follows the arrow directly and loses neither its sign nor a digit.
    cashier.enter("OWED").enter("1").expectMessage("Quantidade de saida maior que estoque ->-150000.");
}

TEST_F(NfceCounter, OptionalDialogsPriceAndDescribeTheItem) {
    shop.switches().alterarprecodoitemnanota = true;
    for (const auto& option : {config::exibserv, config::imcupom1, config::avmpro}) shop.config(option, "S");
    shop.product("0001");
    startSale();
    // The price dialog comes before the quantity. A price of 0 is refused, and then 12.50 for 2
    // pieces gives the first line of 25.00.
    cashier.enter("1001").expectScreen("preco").press(Key::escape).enter("0").expectMessage("Preço Inválido");
    cashier.enter("12,5").enter("2").expectScreen("memcup").enter("PARA PRESENTE");
    cashier.enter("0001").enter("30").expectScreen("mudesc").enter("BAINHA").enter("SV").enter().enter("1").enter();
    // The message about a product already in the sale is only a notice: the price dialog opens
    // after it as for any other item. The lines are read at this point, so there are still two.
    cashier.enter("1001").expectMessage("Produto ja Cadastrado na nota").expectScreen("preco");

    EXPECT_THAT(lines(saida::total1), ElementsAre(25, 30));
    EXPECT_THAT(lines(saida::desc), ElementsAre("CAMISETA BASICA BRANCA", "BAINHA"));
    // The text typed for the first item is stored in the second line as well.
    EXPECT_THAT(lines(saida::numid), ElementsAre("PARA PRESENTE", "PARA PRESENTE"));
}

TEST_F(NfceCounter, TheListsFillTheFields) {
    openCounter().answer(Answer::yes);
    cashier.press(Key::f2).expectScreen("venda").enter().expectFocus("vcodcli").enter(ana);
    cashier.press(Key::f2).expectScreen("tabest").enter().expectFocus("vquant").enter("1");
    closeWithoutDiscount();
    // The payment slot shows the type chosen, with its name, and takes it when the cashier confirms it.
    cashier.enter().enter().enter().press(Key::f2).expectScreen("tbpag").enter().expectFocus("vtpg1");
    // The code and its name are checked together after each choice, since a name left over from
    // the former type would mislead the cashier.
    cashier.expectValue("vtpg1", "D").expectValue("vlabel1", "Dinheiro");
    cashier.press(Key::f2).expectScreen("tbpag").press(Key::down).enter().expectFocus("vtpg1");
    cashier.expectValue("vtpg1", "C").expectValue("vlabel1", "Cheque");
    cashier.press(Key::f2).expectScreen("tbpag").press(Key::up).enter().expectFocus("vtpg1");
    cashier.expectValue("vtpg1", "D").enter().expectFocus("vvalor1");
}

TEST_F(NfceCounter, TheProductListStaysNarrowedToAReferenceForTheRestOfTheSale) {
    for (const char* product : {"1001", "1002", "1004"}) set(product, estoque::codesp, "BASICOS");
    // Counted before the counter opens, as the measure of the whole list for the end of the test.
    const std::size_t all = shop.column(estoque::table, estoque::codigo).size();
    startSale();
    // The word is typed in small letters although the products store it in capitals. The click on
    // the column heading is what narrows the list to the three of them.
    cashier.press(Key::f2).expectScreen("tabest").type("basicos").click("Referência");
    EXPECT_EQ(cashier.rows().size(), 3U);
    cashier.enter().expectFocus("vquant").enter("1");
    cashier.press(Key::f2).expectScreen("tabest");
    EXPECT_EQ(cashier.rows().size(), 3U) << "the same three, for the next item of this sale";
    cashier.enter().expectFocus("vquant").enter("1");

    closeWithoutDiscount();
    payCash();
    beginSale();
    cashier.press(Key::f2).expectScreen("tabest");
    EXPECT_EQ(cashier.rows().size(), all) << "a new sale starts from the whole list";
}

// The list by price opens on its dearest product and fills the screen; the item list stays above it, at the foot. The
// row that the list stands on is kept where the cashier sees it, above the item list: as it opens, when a price is
// searched for, and when the cashier goes down to the last row again.
TEST_F(NfceCounter, TheListByPriceStandsOnARowClearOfTheItemListAbove) {
    constexpr int products = 60;
    for (int product = 1; product <= products; ++product) {
        // The prices run from 201 to 260 in step with the codes 3001 to 3060. The dearest is
        // therefore 3060, and a search for 215 must stop at 3015.
        shop.product(std::to_string(3000 + product),
                     {.desc = "PRODUTO " + std::to_string(product), .venda = 200 + product});
    }
    startSale();
    ringUp("1001");
    // The item list is left open while the focus goes back to the counter. That is what lets the
    // two lists overlap when F8 opens the second.
    cashier.press(Key::f7).expectScreen("itens").focusWindow("nfce").press(Key::f8).expectScreen("tabestv");
    const auto expectInSight = [&](const std::string& code) {
        const forms::Snapshot list = cashier.screen();
        const auto grid =
            std::ranges::find(list.controls, forms::ControlSnapshot::Kind::grid, &forms::ControlSnapshot::kind);
        // A failed ASSERT returns from this lambda only, which keeps the lines below it from using
        // a missing grid or a negative row. The test itself goes on to the next search.
        ASSERT_NE(grid, list.controls.end());
        ASSERT_GE(grid->currentRow, 0);
        EXPECT_EQ(grid->rows.at(static_cast<std::size_t>(grid->currentRow)).at(0), code);
        // The two checks belong together. If no row were covered, the windows would not overlap,
        // and finding the current row clear would prove nothing.
        EXPECT_THAT(grid->rowsCovered, ::testing::Not(IsEmpty())) << "the item list lies over the foot of the list";
        EXPECT_THAT(grid->rowsCovered, ::testing::Not(::testing::Contains(grid->currentRow)));
    };
    expectInSight("3060");
    cashier.type("215");
    expectInSight("3015");
    // From the 15th product to the 60th it is 45 steps down, back to the last row, where the item
    // list lies closest.
    cashier.press(Key::down, products - 15);
    expectInSight("3060");
}

TEST_F(NfceCounter, TheWholeLegendIsOnShowInEveryFieldAndNoEscapeIsExplained) {
    const std::vector<std::string> legend{"<F2> Consulta", "<F3> Cancelar item", "<ESC> Finalizar Nota",
                                          "<F7> Alterar Itens"};
    openCounter().answer(Answer::yes).expectFocus("vfunc");
    EXPECT_EQ(keysShown(cashier), legend);
    // These are explanations of Esc that must not appear while the legend shows its fixed set of
    // keys.
    for (const char* other : {"Sair", "Desistir do item", "Voltar ao código"})
        EXPECT_FALSE(cashier.screen().shows(other));
    // From here the same four keys are expected in the code field, the quantity, the discount and
    // the payment. A legend that followed the focus would differ in at least one of them.
    cashier.enter().enter(ana);
    EXPECT_EQ(keysShown(cashier), legend);
    cashier.enter("1001").expectFocus("vquant");
    EXPECT_EQ(keysShown(cashier), legend);
    cashier.enter("1").press(Key::escape);
    EXPECT_EQ(keysShown(cashier), legend);
    cashier.enter().enter();
    saveNoteData();
    cashier.enter("1").enterUntil("vtpg1");
    EXPECT_EQ(keysShown(cashier), legend);
}

TEST_F(NfceCounter, CashAndAChequeAfterTheCustomersCredit) {
    shop.profile(19);
    shop.switches().precocommaisdetrescasasdecimal = true;
    shop.set(cliente::table, cliente::byCodigo, ana, cliente::vcredito, 4);
    startSale(ana);
    ringUp("1001", "3");
    closeWithoutDiscount();
    // Three pieces at 10.00 less the credit of 4 leave 26. The third decimal comes from the
    // profile together with the setting for long prices.
    cashier.expectValue("Valor Total da Nota", "26,000");
    EXPECT_FALSE(cashier.screen().shows("Valor do Crédito"));
    // The first instalment is typed as 6 in cash, so the second, a cheque, takes the remaining 20.
    // With two instalments the change dialog does not open.
    cashier.enter("2").enter().enter().enter("D").enter("6");
    cashier.enter("30").enter().enter("C").expectText("Banco").enter("001").enter("02750000099").enter();

    EXPECT_THAT(titles(receber::valor), ElementsAre(6, 20));
    EXPECT_THAT(titles(receber::banco), ElementsAre("", "001"));
    EXPECT_EQ(shop.header(firstSale)[notasaid::total], 26);
}

TEST_F(NfceCounter, SellerAndCustomerAreChecked) {
    // A CEP has eight digits and this one has seven, so the address check refuses the customer
    // before the state is looked at.
    shop.customer("0100010", {.cep = "2901000"});
    shop.set(cliente::table, cliente::byCodigo, "0100002", cliente::credito, "BLOQUEAR");
    // Puts the walk-in customer in another state. The counter must take the customer all the same
    // and correct the register, which the last line of the test reads back.
    shop.set(cliente::table, cliente::byCodigo, "0000000", cliente::uf_cli, "SP");
    shop.add(cad_cli::table, "codigo|vencidot|vencido\n0100002|2|150");
    openCounter().answer(Answer::yes);
    cashier.enter("777").expectMessage("Codigo do Vendedor Invalido").enter("001");
    cashier.enter("XYZ").expectMessage("Codigo do Cliente Invalido");
    cashier.enter("0100010").expectMessage("Favor acertar o CEP do cliente no cadastro");
    cashier.enter("0100004").expectMessage("Opereçã interestadual inválida para NFC-e");
    cashier.enter("0100002").expectMessage("CREDITO:BLOQUEAR").expectText("Tit.Vencidos :     2  (     150,00)");
    cashier.enter("0000000").enter("MARIA").enter("52998224725").enter("RUA A");
    ringUp("1001");
    cashier.press(Key::escape);

    const Row header = shop.header(firstSale);
    // Seller, name, CPF and address are joined in the order in which the cashier typed them, so
    // two values swapped between columns would show.
    EXPECT_EQ(header[notasaid::vendedor] + header[notasaid::nome] + header[notasaid::cpf_cli] + header[notasaid::obsc],
              "001MARIA52998224725RUA A");
    EXPECT_EQ(shop.row(cliente::table, cliente::byCodigo, "0000000")[cliente::uf_cli], "ES");
}

TEST_F(NfceCounter, AnEmptyListLeavesWithoutANumber) {
    const std::string last = station.filial()[filial::ultnota];
    // The first round leaves with Esc on an empty item list, the second with two refusals at the
    // opening questions. Neither may use up a number or store a header.
    startSale();
    cashier.press(Key::escape).expectFinished();
    openCounter().answer(Answer::no).answer(Answer::no).expectFinished();
    EXPECT_THAT(shop.rows(notasaid::table), IsEmpty());
    EXPECT_EQ(station.filial()[filial::ultnota], last);
}

TEST_F(NfceCounter, ASaleLeftOpenIsResumedWithItsNumbersAndParties) {
    startSale(ana);
    ringUp("1001", "2");
    ringUp("1003");
    // F9 closes the counter in the middle of the sale, and the two lines stay stored without a
    // final number.
    cashier.press(Key::f9).expectMessage("Tabela Inválida").expectFinished();

    // The resumed sale goes straight to the code field, past seller and customer. Its subtotal is
    // rebuilt from the stored lines: 2 x 10.00 + 7.50 = 27.50.
    openCounter().answer(Answer::yes).expectFocus("vcodigo");
    cashier.expectValue("vnmcli", "ANA PAULA RIBEIRO").expectValue("vsubtot", "27,50");
    ringUp("1001");
    // Numbering goes on after the highest stored line and does not start again at 1.
    EXPECT_THAT(lines(saida::item), ElementsAre(1, 2, 3));
    EXPECT_EQ(shop.stockOf("1001"), 997);
}

TEST_F(NfceCounter, ACancelledItemGivesBackItsStockButNotItsNumber) {
    startSale();
    ringUp("1001", "2");
    ringUp("1003", "4");
    // There are only two items, so 7 is refused and the dialog asks again. Item 2 is the one of
    // 30.00, which takes the subtotal from 50.00 to 20.00.
    cashier.press(Key::f3).expectScreen("canfsm").enter("7").expectMessage("Item Invalido").enter("2");
    {
        const auto held = shop.hold(estoque::table, estoque::byCodigo, "1003");
        // The stock cannot be given back while the product is held elsewhere, so the cancellation
        // must fail as a whole and keep its dialog open. The same click succeeds once the hold is
        // gone.
        cashier.click("Sim").expectMessage("Registro em uso em outro terminal").expectScreen("canfsm");
    }
    cashier.click("Sim").expectValue("vsubtot", "20,00");
    // The sale is open still: the banner keeps the last product, and the status line stays empty.
    cashier.expectValue("VDESC1", "MEIA DE ALGODAO").expectValue("vunid", "PAR").expectValue("vvalor", "7,50");
    cashier.expectValue("Label21", "");
    ringUp("1004");
    // The number 2 is not used again: the next item becomes 3 and leaves a gap.
    EXPECT_THAT(lines(saida::item), ElementsAre(1, 3));
    EXPECT_EQ(shop.stockOf("1003"), 300);
}

// At a terminal "C" only an NF-e complements a note issued before: an NFC-e sold there moves its goods, as the counter
// posts them and as their movements give them again.
TEST_F(NfceCounter, AnNfceSoldAtATerminalCMovesItsGoods) {
    shop.config(config::nterminal, "C1");
    // Adds up the product's movements from the tables, independently of the balance kept with the
    // product. Compared before and after, it shows whether both ways of counting agree.
    const auto movedOf = [this](const std::string& code) {
        return common::sumMovements(common::tableFoldersOf(station), common::productLedger, {station.emp()})
            .balanceOf(code);
    };
    const Decimal moved = movedOf("1001");
    startSale();
    ringUp("1001", "3");
    ringUp("1003", "4");
    EXPECT_EQ(shop.stockOf("1003"), 296);
    cashier.press(Key::f3).expectScreen("canfsm").enter("2").click("Sim").expectValue("vsubtot", "30,00");
    EXPECT_EQ(shop.stockOf("1001"), 997);
    EXPECT_EQ(shop.stockOf("1003"), 300);

    cashier.press(Key::escape).enter().enter();
    saveNoteData();
    cashier.enter("1").enter().enter().enter("D").enter().enter("50").expectValue("vtroco", "20,00").press(Key::space);
    beginSale();
    // The terminal setting gives the sale the number C100001, in place of the usual first number.
    EXPECT_EQ(shop.header("C100001")[notasaid::modelo], "65");
    EXPECT_THAT(lines(saida::nota), ElementsAre("C100001"));
    // Only the three pieces of 1001 count as moved. The cancelled line of 1003 was already undone
    // in the stock above.
    EXPECT_EQ(movedOf("1001"), moved - 3);
}

TEST_F(NfceCounter, TaxCodesCorrectedWithF7SurviveTheClose) {
    startSale();
    ringUp("1001");
    // The new codes are typed into the stored line while the sale is still open, and the list is
    // closed before the sale is.
    cashier.press(Key::f7).expectScreen("itens").enter().expectFocus("Codfisc").enter("5405").enter("500");
    cashier.click("Finalizar");
    closeWithoutDiscount();
    EXPECT_THAT(lines(saida::codfisc), ElementsAre("5405"));
    EXPECT_THAT(lines(saida::st), ElementsAre("500"));
    // The header takes its fiscal code from the corrected line. An uncorrected sale of this
    // product has 5102 there.
    EXPECT_EQ(shop.header(firstSale)[notasaid::cd_fiscal], "5405");
}

TEST_F(NfceCounter, DiscountsTypedPerItemStayWithinTheLimit) {
    startSale();
    ringUp("1001", "10");
    ringUp("1003", "4");
    // The lines come to 100.00 + 30.00 = 130.00, and the limit is 13.00, a tenth of that. One cent
    // more is refused.
    cashier.press(Key::escape).enter("13,01");
    cashier.expectMessage("Desconto Maximo permitido em Dinheiro é de ->      13,00");
    // The first line is worth 100.00, so 100.01 is more than the line itself, and a negative
    // discount is refused as well. The 14 fits the line but breaks the limit for the whole sale,
    // which is found on leaving the dialog and leads back to the discount field.
    cashier.enter("5").answer(Answer::yes).expectScreen("desconto").enter("100,01").expectMessage("Desconto Invalido");
    cashier.enter("-1").expectMessage("Desconto Invalido").enter("14").press(Key::escape);
    cashier.expectMessageWith("Desconto Maximo permitido").expectFocus("VDESCONTO");
    cashier.enter().answer(Answer::yes).enter("2").press(Key::down).enter("1");
    cashier.press(Key::escape);
    saveNoteData();
    // What counts is the sum of the item discounts, 2 + 1, and not the 5 typed before the dialog:
    // 130.00 - 3.00 = 127.00.
    cashier.expectValue("Valor Total da Nota", "127,00");
    EXPECT_THAT(lines(saida::desconto), ElementsAre(2, 1));
}

TEST_F(NfceCounter, WhereTheDiscountIsSkippedTheAnswerDecidesAboutTheNote) {
    shop.profile(19);
    shop.switches().precocommaisdetrescasasdecimal = true;
    shop.switches().envendapulardesconto = true;
    openCounter();
    // The counter is opened once for both rounds, so the second sale also shows that the answer
    // given for the first does not carry over.
    for (const Answer answer : {Answer::no, Answer::yes}) {
        beginSale();
        ringUp("1001");
        cashier.press(Key::escape).expectMessage("Confirma Nota Fiscal?").answer(answer);
        if (answer == Answer::yes) saveNoteData();
        // Passed over, the discount leaves a summary in cents whatever the prices.
        cashier.expectValue("Valor Total da Nota", "10,00");
        payCash();
    }
    // The sale answered with no is paid and has its title, but no fiscal number. The first fiscal
    // number goes to the second sale.
    EXPECT_THAT(shop.column(notasaid::table, notasaid::nnf), ElementsAre("", "000000001"));
    EXPECT_THAT(titles(receber::numero), ElementsAre("0100001\\1", "0100002\\1"));
}

TEST_F(NfceCounter, WhereTheDiscountIsSkippedTheModalityIsOnlyShownAndTheCountIsTyped) {
    shop.switches().modalidadepagamento = shop.switches().envendapulardesconto = true;
    startSale();
    ringUp("1001");
    cashier.press(Key::escape).expectMessage("Confirma Nota Fiscal?").answer(Answer::no);
    EXPECT_TRUE(cashier.sees("VMODPAG"));
    // The field is on show but takes no input, so the payment begins with the count.
    EXPECT_FALSE(cashier.isEnabled("VMODPAG"));
    payCash();
    EXPECT_THAT(titles(receber::valor), ElementsAre(10));
}

TEST_F(NfceCounter, FiveChequesGoRoundTheFourLines) {
    startSale(ana);
    ringUp("1001", "10");
    ringUp("1004");
    // Ten pieces at 10.00 and one at 18.75 make 118.75. Five equal instalments are 23.75 each, and
    // three would be 39.58.
    closeWithoutDiscount();
    cashier.enter("0").expectMessage("Numero de Parcela tem que ser maior que zero");
    cashier.enter("21").expectMessage("Numero de Parcela Invalida").enter("3");
    cashier.expectText("2 Parcela(s) de 39,58").press(Key::left).expectFocus("vezes").enter("5");
    cashier.enter("30").enter().enter("C").enter("001").enter("02750000099").expectValue("vvalor1", "23,75").enter();
    // Once the first instalment is taken, the count can no longer be changed, since the later ones
    // are worked out from it.
    EXPECT_FALSE(cashier.isEnabled("vezes"));
    EXPECT_FALSE(cashier.sees("vezdesc"));
    cashier.enter("60").enter().enter("D").expectMessage("Dinheiro tem que ser a Primeira").enter("C").enter().enter();
    // 500 is more than is still owed, so it is refused and the proposal of 23.75 comes back.
    cashier.enter("500").expectMessage("Valor Invalido").expectValue("vvalor2", "23,75").enter();
    cashier.enter("90").enterUntil("vvalor3").press(Key::tab);
    cashier.enter("120").enterUntil("vvalor4").enter();
    // The screen has four payment lines, so the fifth instalment is typed in the first one again.
    // Cash is refused there too, because this is not the first instalment although it stands in
    // the first line.
    cashier.enter("150").enter().enter("D").expectMessage("Venda nao Pode ser em Dinheiro").enter("C");
    // The last instalment has to close the sale exactly: four times 23.75 is 95.00, and 118.75 -
    // 95.00 leaves 23.75. With 20 the total would not be reached.
    cashier.enterUntil("vvalor1").enter("20").expectMessage("Valor de venda invalido para o numero de Parcela");
    cashier.expectMessage("Valor informado   20,00    Valor certo   23,75").enter().expectMessage("Nova NFC-e");

    // Only the first cheque number was typed. The others count up from it and keep their leading
    // zeros, also across the step from 99 to 100.
    EXPECT_THAT(titles(receber::cheque),
                ElementsAre("0275/0000099", "0275/0000100", "0275/0000101", "0275/0000102", "0275/0000103"));
    EXPECT_THAT(titles(receber::valor), ::testing::Each("23.75"_d));
    EXPECT_EQ(titles(receber::dt_venc).back(), station.day() + 150);
    EXPECT_EQ(shop.header(firstSale)[notasaid::banco5], "001");
}

TEST_F(NfceCounter, AModalityFixesCountTermsAndType) {
    shop.profile(19);
    shop.switches().modalidadepagamento = true;
    shop.empty(modpag::table);
    // The modality carries the count, the days and the type, so the cashier types none of them.
    // The second one has a count of 0 and must be refused when it is chosen.
    shop.add(modpag::table, "tipo|desc|nvezes|tipo1|pr1|pr2\n2X|DUAS VEZES|2|R|30|60\n0X|NENHUMA|0|R|0|0");
    startSale();
    ringUp("1001", "3");
    closeWithoutDiscount();
    cashier.expectText("Valor do Crédito");
    // The code is stored with a capital X, and this field does not turn small letters into
    // capitals.
    cashier.enter("2x").expectMessage("Modalidade não cadastrada");
    cashier.enter("0X").expectMessage("Numero de Parcela tem que ser maior que zero");
    cashier.press(Key::f2).expectScreen("tbmpag").screenshot("/tmp/orvak-tbmpag.png");
    const auto& shown = cashier.screen().controls;
    EXPECT_TRUE(std::ranges::any_of(shown, [](const forms::ControlSnapshot& control) {
        return control.kind == forms::ControlSnapshot::Kind::label && control.value == "Tabela Modalidade";
    })) << "the heading over the grid";
    cashier.enter().expectText("DUAS VEZES");
    cashier.enterUntil("vvalor2").enter().expectMessage("Nova NFC-e");

    // The due dates are the 30 and 60 days of the modality, counted from the station's day.
    EXPECT_THAT(titles(receber::dt_venc), ElementsAre(station.day() + 30, station.day() + 60));
    EXPECT_THAT(titles(receber::tipo), ElementsAre("R", "R"));
    EXPECT_EQ(shop.header(firstSale)[notasaid::modpag], "2X");
}

TEST_F(NfceCounter, TheShortCutsOfTheSettingsSaveKeys) {
    shop.switches().envendaparardiretonocodigo = true;
    shop.switches().envendanumerodevezesiguala1pulardataevalor = true;
    // Fills in the payment type beforehand. The cashier confirms it with Enter, and the title
    // below is stored as "R".
    shop.switches().tipodevendadefalt = "R";
    shop.set(email::table, email::cfenvnfce, "T");
    startSale(ana);
    ringUp("1001");
    closeWithoutDiscount();
    cashier.enter().enter().expectFocus("vtpg1").enter().expectMessage("Confirma Gerar  NFC-e?");
    // The blanks that end the question belong to it.
    EXPECT_EQ(cashier.screen().message, "Confirma Gerar  NFC-e?" + std::string(38, ' '));
    cashier.answer(Answer::no);
    // This answer belongs to the question about a new sale. The focus goes straight to the code
    // field because seller and customer are kept from the sale before.
    cashier.answer(Answer::yes).expectFocus("vcodigo").expectValue("vcodcli", ana);
    EXPECT_THAT(titles(receber::tipo), ElementsAre("R"));
    // Declining the note leaves the sale paid but without a number for it.
    EXPECT_EQ(shop.header(firstSale)[notasaid::nnfce], "");
}

TEST_F(NfceCounter, ANoteOfAnotherDayKeepsItsNumberAndIsNotSent) {
    // Overrides the empty setting of the fixture, under which the issue would stop before it
    // reaches the check of the date.
    shop.config(config::tipoint, "A");
    startSale();
    ringUp("1001");
    // The date typed here must differ from the station's day, or the note would go on to be sent.
    cashier.press(Key::escape).enter().enter().fill("Saida", "09032026").click("Salvar");
    payCash();
    cashier.expectMessage("Data da nota inválida").expectMessage("Nova NFC-e");
    // The number is given before the date is compared, so it stays with the sale although nothing
    // is sent.
    EXPECT_EQ(shop.header(firstSale)[notasaid::nnf], "000000001");
}

TEST_F(NfceCounter, OnlyAnOpenNfceIsRecalled) {
    const std::string authorised = shop.sale({.modelo = "65"});
    const std::string nfe = shop.sale({.modelo = "55"});
    setHeader(authorised, notasaid::nprot, "132260000000001");
    openCounter();
    // An unknown number and an empty one get different messages, and both leave the cashier in the
    // number field.
    recall("0177777").expectMessage("Nota nao Encontrada").enter().expectMessage("Nota Invalida");
    cashier.enter(authorised).expectMessage("Nota não pode ser alterada");
    {
        const auto held = shop.hold(notasaid::table, notasaid::byNota, nfe);
        cashier.enter(nfe).expectMessage("Nota em uso em Outro Terminal");
    }
    // This case has to come last: a note of the other model closes the counter, while the refusals
    // above let the cashier try another number.
    cashier.enter(nfe).expectMessage("Nota fiscal não é uma NFC-e").expectFinished();
}

/// An order whose lines come to more than its header keeps, as an older import stored them, is refused as it is
/// recalled, naming it, and nothing of it changes: it is never left half closed.
TEST_F(NfceCounter, AnOrderThatNoHeaderCanTotalIsRefusedWholeAtItsRecall) {
    const std::string nota = shop.sale({.items = {{"1001", 1000}, {"1003", 1000}}, .modelo = "65"});
    // Writes the totals directly to the table, because the counter itself would refuse such lines.
    // Two of 9,999,999,990.00 come to 19,999,999,980.00.
    ASSERT_TRUE(station.open(saida::table).updateAll(station.open(saida::table).rows(), [](Row& line) {
        line.set(saida::total1, "9999999990"_d);
    }));
    const auto totals = [&] {
        const Row header = shop.header(nota);
        return std::vector{header[notasaid::total], header[notasaid::totalpro], header[notasaid::tot_dolar]};
    };
    const auto before = totals();
    openCounter();
    recall(nota).expectMessage("Nota " + nota +
                               ": o total da venda, 19.999.999.980,00, não cabe no campo 'tot_dolar' da nota");
    cashier.stop();
    EXPECT_EQ(totals(), before);
    EXPECT_THAT(lines(saida::total1), ElementsAre("9999999990"_d, "9999999990"_d));
    // The refused recall must not leave the header locked, or no other terminal could open the
    // order.
    EXPECT_TRUE(station.open(notasaid::table).lock(notasaid::byNota, nota, {}));
}

TEST_F(NfceCounter, APrintedSaleLosesAnItemOnlyWithASupervisorAndIsPaidAnew) {
    const std::string nota = shop.sale({.items = {{"1001", 2}, {"1003", 2}}, .cliente = ana});
    // Marks the sale as printed. This is what makes F3 ask for the supervisor's password and open
    // another dialog than it does for an open sale.
    setHeader(nota, notasaid::cpimp, "S");
    openCounter();
    recall(nota).expectValue("vsubtot", "35,00");
    cashier.press(Key::f3).expectScreen("senhag").enter(demo::supervisorPassword);
    // Item 2 is worth 2 x 7.50 = 15.00, so 35.00 falls to 20.00, and the sale has to be paid again
    // for that amount.
    cashier.expectScreen("canfs345").enter("2").click("Sim").expectValue("vsubtot", "20,00");
    closeWithoutDiscount();
    payCashAgain("20");

    EXPECT_THAT(titles(receber::valor), ElementsAre(20));
    EXPECT_THAT(shop.column(notasaid::table, notasaid::nota), ElementsAre(nota));
    // The removal is recorded with the supervisor's name, the sale and the product. Only the
    // beginning is compared, since the rest of the text is not fixed here.
    EXPECT_THAT(shop.column(mensagem::table, mensagem::mensagem),
                ElementsAre(::testing::StartsWith("Usuario GERENTE, Item da Nota Excluido-> " + nota + ", 1003, ")));
}

TEST_F(NfceCounter, ANewSaleIsTitledAsAnOrderAndAsANoteOnceAlteredAndClosedAgain) {
    const auto payInTwo = [this] {
        // Splits the 30.00 into 10 and 20, due after 30 and 60 days. The closing question about a
        // new sale is left open, so that the caller can go on from there.
        cashier.expectFocus("vezes").enter("2").enter("30").enter().enter("U").enter("10");
        cashier.enter("60").enter().enter("U").enter().expectMessage("Nova NFC-e");
    };
    // The note's payment group is made from the titles that its reader finds under the sale's number.
    const auto paidInNote = [this] {
        std::vector<std::string> numbers;
        const Row header = shop.header(firstSale);
        for (const auto& instalment : documents::loadNote(station, header, documents::Model::nfce).note.instalments) {
            numbers.push_back(instalment.numero);
        }
        return numbers;
    };
    startSale(ana);
    ringUp("1001", "3");
    closeWithoutDiscount();
    payInTwo();
    // A sale closed for the first time has no type yet, and its titles carry a backslash before
    // the instalment number. After the second close the type is "C" and the separator a slash.
    EXPECT_EQ(shop.header(firstSale)[notasaid::tipo], "");
    EXPECT_THAT(titles(receber::numero), ElementsAre("0100001\\1", "0100001\\2"));
    EXPECT_THAT(titles(receber::tipoc), ElementsAre("", ""));
    EXPECT_THAT(paidInNote(), ElementsAre("0100001\\1", "0100001\\2"));

    recall(firstSale).expectValue("vsubtot", "30,00");
    closeWithoutDiscount();
    payInTwo();
    EXPECT_EQ(shop.header(firstSale)[notasaid::tipo], "C");
    // Line 1 found the titles of the new sale by its number, whatever their separator, and took them out.
    EXPECT_THAT(titles(receber::numero), ElementsAre("0100001/1", "0100001/2"));
    EXPECT_THAT(titles(receber::tipoc), ElementsAre("C", "C"));
    EXPECT_THAT(titles(receber::valor), ElementsAre(10, 20));
    // The reader of the note must find two titles in either form. Old ones left behind would show
    // up here as extra instalments.
    EXPECT_THAT(paidInNote(), ElementsAre("0100001/1", "0100001/2"));
}

TEST_F(NfceCounter, AUserWhoMayNotChangeSalesCanStillFinishOne) {
    const std::string nota = shop.sale({.items = {{"1001", 2}}, .cliente = ana, .tipo = "R"});
    // Gives the header a first instalment of 15 that does not match the 20.00 of its lines, so a
    // title taken from the old figure could be told apart.
    setHeader(nota, notasaid::valor1, 15);
    station.permissions() = common::Permissions{Row{kvrconf::table}.set(kvrconf::vendam1, "N")};
    openCounter();
    // The refusal concerns the new item only. The user can still leave the item list and go on to
    // the payment.
    recall(nota).enter("1001").expectMessage("Ususario nao tem permissao de Alterar pedido Fechado");
    cashier.press(Key::escape).enter("1").enter("5");
    saveNoteData();
    // The 3 typed as the count gives way to 1, and the 7 typed as the value does not count either.
    // The single title is for 2 x 10.00 = 20.00.
    cashier.enter("3").expectValue("vezes", "1").enterUntil("vvalor1").enter("7").expectMessage("Nova NFC-e");
    EXPECT_THAT(titles(receber::valor), ElementsAre(20));
}

}  // namespace
}  // namespace orvak::nfce
