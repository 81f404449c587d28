/*
 * Runs the order print against a small shop and checks the text by row and column. The fixture
 * fills the tables, and each test changes what it needs: no size headings, a second heading row,
 * missing records or a registered second reference. The text is built inside the cashier's
 * session, where the expected messages are checked. Row numbers in the text match indexes in the
 * split lines, since row 0 is kept as an empty first line.
 */
#include "printing/production/customer_order.h"

#include <gmock/gmock.h>

#include "data/tables/cliente.h"
#include "data/tables/envio.h"
#include "data/tables/familia.h"
#include "data/tables/grade.h"
#include "data/tables/venda.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::printing {
namespace {

using namespace data;
using testing::HasSubstr;
using testing::Not;

/// Order 000042: polo shirts in blue and red, sizes P to GG, with pieces in the twelfth slot too.
class CustomerOrder : public support::ShopTest {
protected:
    // Reference 2002 is added before 1001 and is not registered in familia, so the same data shows
    // both the sorting and the message for a missing reference. Order 000043 has nine pieces in
    // each of three sizes for the layout by label.
    CustomerOrder() {
        for (const tables::TableDef* table : {&envio::table, &grade::table, &familia::table}) shop.empty(*table);
        shop.customer("0100001", {.name = "MALHARIA BOA VISTA"});
        shop.add(venda::table, "numero|nome\n007|JOANA");
        shop.add(familia::table, "codigo|desc\n1001|CAMISA POLO PIQUET MANGA CURTA");
        shop.add(grade::table, "tam1|tam2|tam3|tam4|tam5\nPP|P|M|G|GG");
        shop.add(envio::table,
                 "lote|ordem|ref|cor|prazo|cliente|vendedor|obs|tam1|qtd1|tam2|qtd2|tam5|qtd5|tam12|qtd12\n"
                 "000042|OP1|2002|PR|30|0100001|007||PP|1|P|0|GG|0||\n"
                 "000042|OP1|1001|AZ|49.9|0100001|007|ENTREGAR CEDO|PP|2|P|3|GG|1|XXG|5\n"
                 "000043|OP1|1001|AZ|49.9|0100001|007||PP|9|P|9|GG|9||");
    }

    // For orders that raise no message, as none is expected here. An order that is refused comes
    // back as an empty list.
    std::vector<std::string> rows(const CustomerOrderPrint& order = {"000042"}) {
        std::optional<std::string> text;
        cashier.start([&] { text = customerOrderText(station, order); });
        if (text) return splitLines(*text);
        return {};
    }
};

TEST_F(CustomerOrder, PrintsEachLineUnderItsSizesAndCountsEverySlot) {
    std::optional<std::string> text;
    cashier.start([&] { text = customerOrderText(station, {"000042"}); })
        .expectMessage("Referencia nao Cadastrada Numero:2002 Pedido:000042")
        .expectFinished();
    const std::vector<std::string> shown = splitLines(*text);
    // Rows 0 to 55 make 56 lines, which shows that the text was extended to its last row.
    ASSERT_GE(shown.size(), 56U);
    EXPECT_THAT(shown[2], HasSubstr("N.ORDEM: OP1   |PAG:001  |"));
    EXPECT_THAT(
        shown[4],
        testing::MatchesRegex(
            R"(\| P E D I D O  N o \.:000042     Cliente:0100001  MALHARIA BOA VISTA    Repr\.:007 JOANA +\|)"));
    EXPECT_THAT(shown[12],
                testing::StartsWith("| REF.|DESCRICAO DO PRODUTO | PRECO | COR  |  PP  |  P   |  M   |  G   |"));
    EXPECT_EQ(trimRight(shown[12]).size(), 131U);
    // The total is 2 + 3 + 0 + 0 + 1 from the printed slots and 5 from the twelfth, which makes
    // 11. The description is cut after 21 characters.
    EXPECT_EQ(
        shown[14],
        "|1001 |CAMISA POLO PIQUET MA|  49,90|  AZ  |   2  |     3|     0|     0|     1|     0|     0|     0|     0|  "
        "   0|     0  |  11   |")
        << "in reference order; the twelfth slot is not printed, but counted";
    EXPECT_THAT(shown[16], testing::StartsWith("|2002 |                     |  30,00|  PR  |   1  |"));
    // The 11 pieces of reference 1001 and the 1 of 2002.
    EXPECT_THAT(shown[19], testing::MatchesRegex(" {10} T O T A L =+>>> +12"));
    EXPECT_EQ(shown[19].size(), 127U) << "the order's total in five places at column 122";
    EXPECT_EQ(trim(shown[21]), "Obs: ENTREGAR CEDO");
    EXPECT_EQ(shown.back(), " ") << "the text ends at row 55";
}

TEST_F(CustomerOrder, WithoutSizeHeadingsEachQuantityStandsUnderTheColumnOfItsLabel) {
    // With no row of headings the grade is empty, which switches the print to the layout by label.
    shop.empty(grade::table);
    const std::vector<std::string> shown = rows({"000043", false});
    ASSERT_GE(shown.size(), 15U);
    EXPECT_THAT(shown[10], HasSubstr("|  PP  |  P   |  M   |  G   | U/ GG |  XG   |"));
    EXPECT_EQ(shown[14].substr(0, 44), "|1001 |CAMISA POLO PIQUET MA|  49,90|      |") << "the colour is left out";
    // The 35 characters of empty number cells, then the PP quantity at columns 79 to 82 and its
    // bar at 83.
    EXPECT_EQ(shown[14].substr(44, 40), "      |      |      |      |      |   9|");
    EXPECT_EQ(shown[14].substr(86, 4), "   9");
    // GG, held by slot 5, stands under the "U/ GG" caption and not beside P.
    EXPECT_EQ(shown[14].substr(108, 4), "   9");
    // Three sizes of nine pieces each.
    EXPECT_EQ(shown[14].substr(122), "|  27   |");
}

TEST_F(CustomerOrder, ASecondHeadingLineAndAPageOfTwentyTwoLines) {
    // A second row in the grade table gives the second line of headings, which moves the first
    // order line from row 14 to row 17.
    shop.add(grade::table, "tam1|tam2\n36|38");
    // With the fixture's two lines the order has 22. The new ones share reference 1001, so the
    // unregistered 2002 sorts last and its message comes once.
    for (int line = 0; line < 20; ++line) shop.add(envio::table, "lote|ref|cliente|vendedor\n000042|1001|0100001|007");
    std::vector<std::string> shown;
    cashier.start([&] { shown = splitLines(*customerOrderText(station, {"000042"})); })
        .expectMessage("Referencia nao Cadastrada Numero:2002 Pedido:000042")
        .expectFinished();
    EXPECT_THAT(shown[15], testing::StartsWith("| REF.|DESCRICAO DO PRODUTO | PRECO | COR  |  36  |  38  |      |"));
    EXPECT_THAT(shown[15], testing::EndsWith("  |-------|"));
    EXPECT_THAT(shown[17], testing::StartsWith("|1001 |"));
    const auto pageBreak = std::ranges::find_if(shown, [](const std::string& row) { return row.ends_with("\f"); });
    ASSERT_NE(pageBreak, shown.end()) << "the next page's first row follows its form feed";
    // Lines start at row 17 and take two rows each, so the nineteenth stands at 17 + 2 x 18 = 53
    // with its rule at 54.
    EXPECT_EQ(pageBreak - shown.begin(), 54) << "19 lines fit the first page with two heading lines";
    // The row that ends in the form feed counts as row 0 of the new page, so the offsets 2 and 17
    // are that page's own row numbers.
    EXPECT_THAT(*(pageBreak + 2), HasSubstr("|PAG:002  |"));
    EXPECT_THAT(*(pageBreak + 17), testing::StartsWith("|1001 |")) << "the twentieth line";
}

TEST_F(CustomerOrder, RefusesAnOrderWithoutLinesOrCustomer) {
    // Starts filled, so that an empty result can only come from the call itself.
    std::optional<std::string> text = "unset";
    cashier.start([&] { text = customerOrderText(station, {"999999"}); })
        .expectMessage("Pedido/Lote Nao cadastrado")
        .expectFinished();
    EXPECT_FALSE(text);

    // The reference is registered but the customer is not, so the customer's message is the one
    // expected.
    shop.add(envio::table, "lote|ref|cliente|vendedor\n000050|1001|0999999|007");
    cashier.start([&] { text = customerOrderText(station, {"000050"}); })
        .expectMessage("Cliente nao cadastrado ")
        .expectFinished();
    EXPECT_FALSE(text);

    // A missing seller gives a message as well, but the print goes on with blank seller fields.
    shop.add(envio::table, "lote|ref|cliente|vendedor\n000051|1001|0100001|999");
    cashier.start([&] { text = customerOrderText(station, {"000051"}); })
        .expectMessage("Repr. nao cadastrado")
        .expectFinished();
    ASSERT_TRUE(text);
    EXPECT_THAT(*text, HasSubstr("Repr.:    "));
}

TEST_F(CustomerOrder, IsOpenedAsPedidoPdf) {
    // Registering 2002 keeps the missing reference message away, so the print finishes without
    // one.
    shop.add(familia::table, "codigo|desc\n2002|BERMUDA");
    cashier.start([&] { printCustomerOrder(station, {"000042"}); }).expectFinished();
    EXPECT_THAT(shop.files().read(station.folders().company / "PEDIDO.PDF"), testing::StartsWith("%PDF"));
    // A blank description would leave this run of spaces after the reference; BERMUDA must stand
    // there instead.
    EXPECT_THAT(shop.files().read(station.folders().textReport()), Not(HasSubstr("2002 |           ")));
}

}  // namespace
}  // namespace orvak::printing
