/*
 * Checks the price tables by calling their builders, and then the two screens through a scripted
 * cashier. The fixture fills three shop tables with a few rows, most of them there for one filter
 * or edge case. The builder tests change one set of filters step by step, so an expectation
 * depends on the options set earlier in the same test.
 */
#include "reports/price_tables.h"

#include "data/tables/estoque.h"
#include "data/tables/familia.h"
#include "data/tables/grupo.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

class PriceTables : public support::ShopTest {
protected:
    PriceTables() {
        shop.empty(data::estoque::table);
        // Product 1001 has a stock that is not zero but rounds to it, 1002 has none, 1003 has no
        // group, 1004 is marked to stay out of the table and 1005 belongs to another company.
        shop.add(data::estoque::table,
                 "emp|codigo|desc|grupo|quant|venda|prazo|compra|consu|emb|tabela\n"
                 "00|1001|CAMISA|MALHA|0.001|35|30|20|40|PECA|\n"
                 "00|1002|BERMUDA|JEANS|0|60|55|30|70|UN|\n"
                 "00|1003|AVULSO||4|5|4|2|6|UN|\n"
                 "00|1004|FORA DA TABELA|MALHA|4|5|4|2|6|UN|N\n"
                 "01|1005|DE OUTRA EMPRESA|MALHA|4|5|4|2|6|UN|");
        shop.empty(data::grupo::table);
        shop.add(data::grupo::table, "numero|desc\nJEANS|Jeans\nMALHA|Malharia");
        shop.empty(data::familia::table);
        // The references are stored out of code order, and one belongs to company 01, which the
        // table must still list. 00030 skips its fourth size, and the description of 00020 is
        // longer than the thirty characters kept.
        shop.add(data::familia::table,
                 "emp|codigo|desc|grupo|tam1|tam2|tam3|tam5|preco|preco1\n"
                 "00|00020|VESTIDO LONGO DE FESTA COM BORDADO|MALHA|P|M|G||80|100\n"
                 "01|00010|ABADA|JEANS|||||10|12\n"
                 "00|00030|CALCA|MALHA|36|38|40|44|50|70");
    }

    // Gives a column as text whatever its type, numbers with two decimals, so one comparison
    // serves both.
    static std::vector<std::string> column(const WorkTable& table, std::size_t field) {
        std::vector<std::string> values;
        for (const WorkTable::Row& line : table.rows()) {
            const auto* number = std::get_if<Decimal>(&line[field]);
            values.push_back(number ? number->toString(2) : std::get<std::string>(line[field]));
        }
        return values;
    }
};

TEST_F(PriceTables, ChoosesTheProductsAndThePriceThatTheOptionsAskFor) {
    using namespace priceLine;
    ProductPriceFilters filters;
    // The default order is by description: AVULSO, BERMUDA, CAMISA.
    EXPECT_EQ(column(productPrices(station, filters), code), (std::vector<std::string>{"1003", "1002", "1001"}));
    filters.byDescription = "N";
    filters.nonZero = "S";
    const WorkTable stocked = productPrices(station, filters);
    EXPECT_EQ(column(stocked, code), (std::vector<std::string>{"1003", "1001"}));  // group and code order
    // 0.001 passes the stock filter although it shows as "0.00".
    EXPECT_EQ(column(stocked, quantity), (std::vector<std::string>{"4.00", "0.00"}));
    EXPECT_EQ(column(stocked, price), (std::vector<std::string>{"4.00", "30.00"}));
    filters.all = "N";
    // A group range with both bounds empty keeps just the product without a group.
    EXPECT_EQ(column(productPrices(station, filters), code), std::vector<std::string>{"1003"});
    filters.firstGroup = "JEANS";
    filters.lastGroup = "MALHA";
    filters.priceKind = "V";
    // 1002 is inside the range too, but `nonZero` is still "S" and drops it.
    EXPECT_EQ(column(productPrices(station, filters), price), std::vector<std::string>{"35.00"});

    shop.profile(138);
    filters.priceKind = "P";
    const WorkTable withPurchase = productPrices(station, filters);
    // "P" alone would give 30.00; the profile turns the column to the retail price.
    EXPECT_EQ(column(withPurchase, price), std::vector<std::string>{"35.00"});
    // The unit column holds three characters, so "PECA" is cut.
    EXPECT_EQ(column(withPurchase, unit), std::vector<std::string>{"PEC"});
}

TEST_F(PriceTables, ListsEachReferenceWithItsSizes) {
    using namespace referenceLine;
    ReferencePriceFilters filters{.firstCode = "00010", .lastCode = "00030"};
    WorkTable all = referencePrices(station, filters);
    EXPECT_EQ(column(all, code), (std::vector<std::string>{"00010", "00020", "00030"}));
    EXPECT_EQ(column(all, sizes), (std::vector<std::string>{"", "P/M/G/", "36/38/40/44/"}));
    EXPECT_EQ(column(all, description)[1], "VESTIDO LONGO DE FESTA COM BOR");
    filters.firstGroup = "MALHA";
    // A first group without a last one selects nothing, since no group sorts up to five blanks.
    EXPECT_TRUE(referencePrices(station, filters).rows().empty());
    filters.lastGroup = "MALHA";
    filters.byCode = "N";
    filters.groupBreak = "S";
    const WorkTable grouped = referencePrices(station, filters);
    // By description CALCA comes before VESTIDO, the reverse of the code order.
    EXPECT_EQ(column(grouped, code), (std::vector<std::string>{"00030", "00020"}));
    EXPECT_EQ(column(grouped, groupName), (std::vector<std::string>{"Malharia", "Malharia"}));
}

TEST_F(PriceTables, EachScreenRunsFromItsLastFieldAndStaysForAnother) {
    cashier.start([&] { showProductPriceTable(station); }).expectScreen("rtfgrupo").enter("X");
    cashier.expectMessage("Favor Digitar <S> ou <N>").press(forms::Key::backspace).enter("S");
    // The wrong answer had to be erased first, as a refused field keeps the cursor.
    cashier.enter().enter().enter().enter("10").enter().enter("MARCO/2026").expectText("CAMISA");
    cashier.screenshot("/tmp/rtfgrupo.png").press(forms::Key::escape).expectScreen("rtfgrupo");
    cashier.expectValue("Ordem de Descrição", "N").expectValue("Percentual de Acréscimo na Tabela", "10,00");
    cashier.press(forms::Key::escape).expectFinished();

    // The final code comes filled in with the highest code of the fixture.
    cashier.start([&] { showReferencePriceTable(station); }).expectScreen("rfg1").expectValue("Codigo Final", "00030");
    cashier.enter().enter().enter().enter().enter().enter("X").expectMessage("Favor Digitar <S> ou <N>");
    cashier.press(forms::Key::backspace).enter("S").expectText("36/38/40/44/").screenshot("/tmp/rfg1.png");
}

}  // namespace
}  // namespace orvak::reports
