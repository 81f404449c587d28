/*
 * Checks how the product lists find and narrow goods, on two small tables whose rows are laid out
 * so that each order gives a different sequence. The lists are opened by the fixture's `open`,
 * worked by key or button, and judged by the codes on the screen and by the choice handed back.
 */
#include "sales/quotes/quote_lists.h"

#include "data/tables/estoque.h"
#include "data/tables/outroest.h"
#include "lookups/list_fixture.h"

namespace orvak::quotes {
namespace {

using namespace data;
using forms::Key;
using testing::ElementsAre;

class QuoteLists : public lookups::ListTest {
protected:
    QuoteLists() {
        // Only O1 has a `codexp`, and O1 and O3 share reference R1, so the order of those two
        // tells which index is in use.
        shop.add(outroest::table,
                 "codigo|desc|venda|codesp|codexp\nO1|POLO|8|R1|789\nO2|BERMUDA|250.50|R2|\nO3|CAMISA|7.99|R1|\n"
                 "O4|JAQUETA|12000|R3|");
        replace(estoque::table,
                "emp|codigo|desc|venda|codesp|quant\n00|E1|PECA UM|10|R1|3\n00|E2|PECA DOIS|10|R1|0\n"
                "00|E3|OUTRA|10|R9|1");
    }

    std::vector<std::string> codes() const {
        std::vector<std::string> shown;
        for (const auto& row : cashier.rows()) shown.push_back(row.front());
        return shown;
    }
};

TEST_F(QuoteLists, TheOtherStoresCatalogueIsFoundByItsPrice) {
    // Prices are typed with a decimal comma. 13000 is above the dearest product, 12000, so the
    // choice has an empty code, which differs from the "(nothing)" left by Esc.
    const std::pair<std::string, std::string> cases[] = {
        {"8", "O1"}, {"250,5", "O2"}, {"7,99", "O3"}, {"12000", "O4"}, {"13000", ""}};
    for (const auto& [typed, code] : cases) {
        open(pickOtherStoreProductByPrice).enter(typed);
        EXPECT_EQ(chosen(outroest::codigo), code) << typed;
    }
}

TEST_F(QuoteLists, AReferenceNarrowsTheCatalogueUntilANewSearch) {
    // A digit does not open the box, yet it already puts the list in `codexp` order. That is why
    // O3, whose `codexp` is blank, comes before O1 with 789.
    open(pickOtherStoreProduct).type("9");
    EXPECT_FALSE(cashier.sees("busca"));
    cashier.type("r7").click("Referência").expectMessage("Referencia não cadastrada");
    EXPECT_EQ(codes().size(), 4U);
    cashier.type("r1").click("Referência");
    EXPECT_THAT(codes(), ElementsAre("O3", "O1"));
    cashier.click("Nova Pesquisa");
    EXPECT_EQ(codes().size(), 4U);
    cashier.press(Key::escape);
    EXPECT_EQ(chosen(outroest::codigo), "(nothing)");
    EXPECT_EQ(shop.switches().tipoprocura, "SD");
}

TEST_F(QuoteLists, TheSupplyingListKeepsItsReferenceOnANewSearch) {
    open(pickSupplyingProduct).type("p");
    EXPECT_FALSE(cashier.sees("busca"));
    cashier.click("Nova Pesquisa").type("r1").click("Referência");
    // The list is in description order, so PECA DOIS (E2) stands before PECA UM (E1).
    EXPECT_THAT(codes(), ElementsAre("E2", "E1"));
    cashier.press(Key::down).enter();
    EXPECT_EQ(chosen(estoque::codigo), "E1");

    open(pickSupplyingProduct).click("Nova Pesquisa").type("r1").click("Referência").click("Nova Pesquisa");
    EXPECT_THAT(codes(), ElementsAre("E2", "E1"));
}

}  // namespace
}  // namespace orvak::quotes
