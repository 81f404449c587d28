/*
 * Drives the product, price, raw material and batch lists through a simulated cashier and checks
 * which row is highlighted, which rows remain and what the list hands back. The fixture refills
 * the product table for each test, and tests about raw materials or batches replace those tables
 * themselves. `open` starts a list, the cashier's keys and clicks act on it, and `highlighted`,
 * `codes` and `chosen` read the outcome. `kept` lives as long as the fixture, so a test can open
 * the product list again as the same screen would and find its narrowing.
 */
#include "lookups/products.h"

#include "data/tables/estoque.h"
#include "data/tables/lote.h"
#include "data/tables/matprim.h"
#include "lookups/list_fixture.h"

namespace orvak::lookups {
namespace {

using namespace data;
using forms::Answer;
using forms::Key;
using testing::ElementsAre;

class ProductLists : public ListTest {
protected:
    ProductLists() {
        // By description the rows of firm 00 stand as 20, 40, 30, 10, and the tests rely on this
        // differing from code order. R1 and R10 share a beginning, so a reference matched by
        // prefix would show up as a wrong extra row. Row 50 has the same word and reference in
        // another firm and must not appear, which is why a whole list counts four.
        replace(estoque::table,
                "emp|codigo|desc|venda|codesp|quant\n"
                "00|30|CAMISA AZUL|12.50|R1|2.5\n"
                "00|10|MEIA|7||\n"
                "00|20|BONE AZUL|12|R1|\n"
                "00|40|CALCA|80|R10|\n"
                "01|50|AZUL DE OUTRA FIRMA|99|R1|\n");
    }

    /// The list as one screen opens it again and again.
    support::Operator& openProducts() {
        return open([this](common::Station& at) { return pickProduct(at, kept); });
    }

    std::vector<std::string> codes() const {
        std::vector<std::string> shown;
        for (const auto& row : cashier.rows()) shown.push_back(row.front());
        return shown;
    }

    ProductNarrowing kept;
};

TEST_F(ProductLists, ALetterOpensTheBoxAndTheButtonsSearch) {
    openProducts().type("cam").expectValue("busca", "CAM");
    // Typing in the box moves nothing yet: the highlight is still on MEIA, last by description,
    // where the list opened. The search runs from the button that Enter leads to, and one more
    // Enter chooses.
    EXPECT_EQ(highlighted(), "10");
    cashier.enter().expectFocus("Descrição").enter().enter();
    EXPECT_EQ(chosen(estoque::codigo), "30");

    openProducts().type("2");
    EXPECT_FALSE(cashier.sees("busca"));
    EXPECT_FALSE(cashier.isEnabled("Por Palavra"));
    cashier.click("Nova Pesquisa").type("2").press(forms::alt('C')).enter();
    EXPECT_EQ(chosen(estoque::codigo), "20");
}

TEST_F(ProductLists, OpensInCodeOrderUntilTheFirstKey) {
    shop.switches().tipoprocura = "C";
    openProducts();
    EXPECT_EQ(highlighted(), "40");
    // The first key also turns the list to description order. Above 40 stands 20 there, whereas
    // code order would have given 30.
    cashier.press(Key::up);
    EXPECT_EQ(highlighted(), "20");
    EXPECT_EQ(shop.switches().tipoprocura, "SD");
}

TEST_F(ProductLists, AWordOrAReferenceNarrowsTheListUntilANewSearch) {
    openProducts().type("azul").click("Por Palavra");
    EXPECT_THAT(codes(), ElementsAre("20", "30"));
    // Row 40 does have R10, but it lies outside the rows that the word left, so the reference is
    // not found and the narrowing stays.
    cashier.type("r10").click("Referência").expectMessage("Referencia não cadastrada");
    EXPECT_THAT(codes(), ElementsAre("20", "30"));
    cashier.type("c").click("Descrição");
    EXPECT_EQ(highlighted(), "30");
    // A word that fails brings the whole list back, unlike the reference that failed above.
    cashier.click("Por Palavra").expectMessage("Referencia não cadastrada");
    EXPECT_EQ(codes().size(), 4);

    cashier.type("r1").click("Referência");
    EXPECT_THAT(codes(), ElementsAre("20", "30"));
    cashier.enter().expectFinished();
    openProducts();
    EXPECT_THAT(codes(), ElementsAre("20", "30")) << "the next opening from the same screen";
    // OUTRA occurs just in the row of firm 01, so for this firm the word has no row.
    cashier.type("outra").click("Por Palavra").expectMessage("Referencia não cadastrada");
    EXPECT_EQ(codes().size(), 4) << "a word replaces the reference, even one that no row has";

    cashier.type("r1").click("Referência").press(Key::escape).expectFinished();
    ProductNarrowing another;
    open([&another](common::Station& at) { return pickProduct(at, another); });
    EXPECT_EQ(codes().size(), 4) << "another screen's list is whole";
}

TEST_F(ProductLists, AScreenThatKeepsTheNarrowingOpensTheListOnTheSameRows) {
    openProducts().type("r1").click("Referência");
    EXPECT_THAT(codes(), ElementsAre("20", "30"));
    cashier.enter().expectFinished();
    openProducts();
    EXPECT_THAT(codes(), ElementsAre("20", "30"));
    EXPECT_EQ(highlighted(), "30") << "on the last of them";
    cashier.press(Key::escape).expectFinished();

    // A word replaces the reference, and a word that no row has leaves the whole list.
    openProducts().type("calca").click("Por Palavra");
    cashier.press(Key::escape);
    openProducts();
    EXPECT_THAT(codes(), ElementsAre("40"));
    cashier.type("xyz").click("Por Palavra").expectMessage("Referencia não cadastrada").press(Key::escape);
    openProducts();
    EXPECT_EQ(codes().size(), 4);

    // The kept narrowing is cleared by the button itself, so leaving with Escape afterwards does
    // not bring it back.
    cashier.type("r1").click("Referência").click("Nova Pesquisa").press(Key::escape).expectFinished();
    openProducts();
    EXPECT_EQ(codes().size(), 4) << "a new search shows all again";

    // A reference that no product has any more is dropped.
    cashier.type("r10").click("Referência").press(Key::escape);
    // Row 40 was the one product with R10. With its reference changed, the kept narrowing would
    // give an empty list, so the opening shows all four rows and resets `kept`.
    shop.set(estoque::table, estoque::byCodigo, {"40"}, estoque::codesp, "R11");
    openProducts();
    EXPECT_EQ(codes().size(), 4);
    EXPECT_EQ(kept.by, ProductNarrowing::By::nothing);
}

TEST_F(ProductLists, FindsAProductByItsPrice) {
    // The firm's prices are 7, 12, 12.50 and 80. Decimals past the second are cut, not rounded:
    // 12,509 finds 12.50, which 12.51 would miss. Above 80 the code comes back empty, while blank
    // or unreadable input ends on the last row.
    const std::pair<std::string, std::string> cases[] = {{"", "40"},   {"12", "20"}, {"12,5", "30"}, {"12,509", "30"},
                                                         {"7,", "10"}, {"81", ""},   {"x", "40"}};
    for (const auto& [typed, code] : cases) {
        open(pickProductByPrice).enter(typed);
        EXPECT_EQ(chosen(estoque::codigo), code) << typed;
    }
    // Eleven characters are refused although their number is just 1, and the list then has no
    // answer at all.
    open(pickProductByPrice).enter("00000000001").expectMessage("Valor inválido");
    EXPECT_EQ(chosen(estoque::codigo), "(nothing)");
}

TEST_F(ProductLists, RawMaterialsFollowTheSearchMode) {
    replace(matprim::table, "codigo|desc\n1|ZIPER\n2|BOTAO\n3|LINHA\n");
    // By description the order is 2, 3, 1. In mode SD the digit finds nothing and the highlight
    // stays on the last row, ZIPER; in SC the 1 of "12" opens the box and the 2 is what is sought.
    const struct {
        std::string mode, typed, reached;
    } cases[] = {{"D", "li", "3"}, {"C", "2", "2"}, {"SD", "b\n", "2"}, {"SD", "2", "1"}, {"SC", "12\n", "2"}};
    for (const auto& [mode, typed, reached] : cases) {
        shop.switches().tipoprocura = mode;
        open(pickRawMaterial).type(typed);
        EXPECT_EQ(highlighted(), reached) << mode << " " << typed;
    }
}

TEST_F(ProductLists, ADigitOpensTheCodeSearchBoxWithoutTypingItself) {
    replace(matprim::table, "codigo|desc\nMP001|ZIPER\nMP003|BOTAO\nMP009|LINHA\n");
    shop.switches().tipoprocura = "SC";
    for (const auto& list : {pickRawMaterial, pickRawMaterialForSheet}) {
        open(list).type("1MP003");
        cashier.expectValue("busca", "MP003");
        cashier.enter();
        EXPECT_EQ(highlighted(), "MP003") << "the digit that opened the box is not sought";
        cashier.type("m").expectValue("busca", "M").type("p009\n");
        EXPECT_EQ(highlighted(), "MP009") << "a letter is";
    }
}

TEST_F(ProductLists, ABatchIsConfirmedAndItsChangesStayInTheAnswer) {
    // The returned opener copies the product code, because the parameter is gone by the time
    // `open` calls it.
    const auto batchesOf = [](std::string product) { return [product](auto& at) { return pickBatch(at, product); }; };
    replace(lote::table, "codigo|lote|quantidade\n10|A|0\n10|B|5\n100|C|5\n");
    open(batchesOf("20")).expectFinished();

    open(batchesOf("10")).enter().expectMessage("Confirma Lote B").answer(Answer::no);
    // One row is left of three: batch A has no stock, and C belongs to product 100, which a prefix
    // match on 10 would let in.
    EXPECT_EQ(cashier.rows().size(), 1);
    cashier.press(Key::right, 4).enter("3").enter().answer(Answer::yes).expectFinished();
    EXPECT_EQ(choice->get(lote::quantidade), 3);
    // The 3 typed over the quantity travels in the answer alone; the stored batch still has 5.
    EXPECT_THAT(shop.column(lote::table, lote::quantidade), ElementsAre(0, 5, 5));
}

// A batch listed with stock left that another station empties meanwhile no longer belongs to the list: told once,
// it leaves it as a deleted one does, and Enter then takes the batch that stands.
TEST_F(ProductLists, ABatchEmptiedElsewhereWhileListedLeavesTheList) {
    replace(lote::table, "codigo|lote|quantidade\n10|B|5\n10|D|4\n");
    open([](auto& at) { return pickBatch(at, "10"); });
    tables::Table batches = station.open(lote::table);
    batches
        .update(*batches.find(lote::byCodigoLote, {"10", "B"}),
                [](tables::Row& batch) { batch.set(lote::quantidade, 0); })
        .orThrow();
    cashier.enter().expectMessageWith("em outro terminal").enter();
    EXPECT_EQ(cashier.rows().size(), 1);
    cashier.press(Key::home).enter().expectMessage("Confirma Lote D").answer(Answer::yes).expectFinished();
    EXPECT_EQ(choice->get(lote::lote), "D");
}

}  // namespace
}  // namespace orvak::lookups
