/*
 * Checks the document procedures against shop tables: the two item tax passes, the average cost,
 * the Sintegra totals and the removal of a final line break. Most tests set up rows, run a
 * procedure and compare whole columns, so the expected lists follow the order in which the rows
 * were added. Amounts are chosen so that each branch leaves a different value.
 */
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "data/tables/tipo50.h"
#include "data/tables/tipo54.h"
#include "fiscal/documents/procedures/average_cost.h"
#include "fiscal/documents/procedures/final_line_break.h"
#include "fiscal/documents/procedures/item_tax_passes.h"
#include "fiscal/documents/procedures/sintegra_totals.h"
#include "support/shop/shop.h"

namespace orvak::documents {
namespace {

using namespace data;
using testing::ElementsAre;
using ItemTaxPasses = support::ShopTest;
using SintegraTotals = support::ShopTest;

TEST_F(ItemTaxPasses, SubstitutionFollowsTheNcmAndNeedsEveryCfop) {
    shop.product("A", {.classi = "27101932", .cfop = "5401", .csosn = "900"});
    shop.product("B", {.cfop = "5401", .csosn = "900"});
    shop.product("C", {.cfop = "", .csosn = "900"});
    const std::string nota = shop.sale({.items = {{"A", 10, 5}, {"B"}, {"C"}}});
    EXPECT_EQ(applyTaxSubstitution(station, nota).error().message(), "Produto sem CFOP C");
    // Item A was already changed in memory when C was refused, so this shows that nothing had been
    // committed.
    EXPECT_THAT(shop.column(saida::table, saida::st), testing::Each("900"));

    shop.product("C", {.cfop = "5101"});
    applyTaxSubstitution(station, nota).orThrow();
    // A matches prefix 2710, B has CFOP 5401 but no listed NCM and keeps its code, and C is
    // cleared under 5101.
    EXPECT_THAT(shop.column(saida::table, saida::st), ElementsAre("202", "900", "102"));
    EXPECT_THAT(shop.column(saida::table, saida::basesub), ElementsAre(65, 0, 0));
    // 17 per cent of 65 is 11.05, less the item's own ICMS of 8.50.
    EXPECT_THAT(shop.column(saida::table, saida::valorsub), ElementsAre("2.55"_d, 0, 0));
    EXPECT_EQ(shop.header(nota)[notasaid::imposto], "8.50"_d);
    // C is the last item handled, so the header takes its CFOP.
    EXPECT_EQ(shop.header(nota)[notasaid::cd_fiscal], "5101");
}

TEST_F(ItemTaxPasses, TollManufacturingTellsTheWorkFromTheGoods) {
    shop.product("A", {.ccf = "000"});
    shop.product("B", {.ccf = "050"});
    shop.product("C", {.ccf = "060"});
    const auto cfopOf = [&](const demo::Sale& sale) {
        const std::string nota = shop.sale(sale);
        // The pass fills only an empty header CFOP, so the one from the sale is cleared first.
        shop.set(notasaid::table, notasaid::byNota, nota, notasaid::cd_fiscal, "");
        applyTollManufacturingTaxes(station, nota).orThrow();
        return shop.header(nota)[notasaid::cd_fiscal];
    };
    // The work in A makes the header follow the last item handled, B. C belongs to neither class
    // and is passed over.
    EXPECT_EQ(cfopOf({.items = {{"A"}, {"B"}, {"C"}}}), "5902");
    EXPECT_THAT(shop.column(saida::table, saida::codfisc), ElementsAre("5124", "5902", "5102"));
    EXPECT_THAT(shop.column(saida::table, saida::vlicms), ElementsAre("1.70"_d, 0, 0));
    EXPECT_THAT(shop.column(saida::table, saida::cstpis), ElementsAre("99", "99", ""));
    // With returned goods alone the header still gets the code for work.
    EXPECT_EQ(cfopOf({.items = {{"B"}}}), "5124");
}

class AverageCost : public support::ShopTest {
protected:
    AverageCost() {
        shop.profile(130);
        shop.empty(entra::table);
        // This average differs from the `prcustoant` of 3 in the first line, so the results show
        // which of the two is used.
        shop.set(estoque::table, estoque::byCodigo, "1001", estoque::medio, 2);
        shop.add(entra::table,
                 "n_fiscal|cod_fornec|codigo|quant_e|compra|quant_ant|prcustoant|outrasdesp|totalipi\n"
                 "000123|01001|1001|10|5|10|3|6|4\n"
                 "000123|01001|1002|0|5|0|3|0|0\n"
                 "000123|01001|GONE|1|5|0|0|0|0\n"
                 "000123|01002|1001|5|2|25|5|0|0");
    }

    Decimal average() const { return shop.row(estoque::table, estoque::byCodigo, "1001")[estoque::medio]; }
};

TEST_F(AverageCost, TakesEachLineOnce) {
    {
        // Holds the product of the second line, so the refusal has to cover the first line's
        // product as well.
        const auto held = shop.hold(estoque::table, estoque::byCodigo, "1002");
        EXPECT_FALSE(includeInAverageCost(station, "000123", "01001"));
    }
    includeInAverageCost(station, "000123   ", "01001").orThrow();
    // The line with quantity zero is marked too, while the other supplier's line of the same note
    // number stays unmarked.
    EXPECT_THAT(shop.column(entra::table, entra::jacalculou), ElementsAre("S", "S", "S", ""));
    includeWithChargesInAverageCost(station, "000123", "01001").orThrow();
    // 4 is (10 × 3 + 10 × 5) / 20, from the line's earlier quantity and cost. The second pass
    // finds the lines marked and changes nothing.
    EXPECT_EQ(average(), 4);

    shop.profile(0);
    // Outside profile 130 the call succeeds without touching the average.
    includeInAverageCost(station, "000123", "01002").orThrow();
    EXPECT_EQ(average(), 4);
}

TEST_F(AverageCost, MayIncludeTheChargesAndBeTakenBack) {
    includeWithChargesInAverageCost(station, "000123", "01001").orThrow();
    // The charges of 6 + 4 over 10 units raise the cost from 5 to 6: (10 × 3 + 10 × 6) / 20 is
    // 4.5.
    EXPECT_EQ(average(), "4.5"_d);
    // The line now holds 2, the average that the product had before.
    EXPECT_EQ(shop.rows(entra::table).front()[entra::prcustoant], 2);

    // Runs under the cashier because the procedure shows a message. Taking 5 units at 2 out of 25
    // at 5 leaves (125 - 10) / 20 = 5.75.
    cashier.start([&] { excludeFromAverageCost(station, shop.rows(entra::table).back()).orThrow(); });
    cashier.expectMessageWith("5,75").expectFinished();
    EXPECT_EQ(average(), "5.75"_d);
}

TEST_F(SintegraTotals, OutgoingNotesTakeTheirIcmsFromTheirItems) {
    shop.add(tipo50::table,
             "numero|cfop|tiporeg|valortotal|basecalicm|valoricms|aliquota|icmretido\n"
             "000001|5102|E|100|100|17|1700|0\n"
             "000002|5102|S|100|0|0|1700|0\n"
             "000002|5401|S|100000|100|17|1700|2500");
    shop.add(tipo54::table, "numero|cfop|baseicms|aliquotaic\n000002|5401|98765|1700\n000002|5401|0|1700");

    reconcileSintegraNotes(station).orThrow();
    // The first row is of type E and is skipped. The second has no ICMS base and loses its rate.
    EXPECT_THAT(shop.column(tipo50::table, tipo50::aliquota), ElementsAre("1700", "0000", "1700"));
    EXPECT_THAT(shop.column(tipo50::table, tipo50::basecalicm), ElementsAre("100", "0", "0000000098765"));
    // 17 per cent of 987.65 is 167.90, written as 13 digits.
    EXPECT_THAT(shop.column(tipo50::table, tipo50::valoricms), ElementsAre("17", "0", "0000000016790"));
    // 1000.00 plus the withheld 25.00, set because the note has a second row.
    EXPECT_THAT(shop.column(tipo50::table, tipo50::valortotal), ElementsAre("100", "100", "0000000102500"));
    EXPECT_THAT(shop.column(tipo54::table, tipo54::aliquotaic), ElementsAre("1700", "0000"));
}

TEST(FinalLineBreak, GoesWithTheBlanksAfterIt) {
    const support::TemporaryRoot root;
    for (const auto& [before, after] :
         {std::pair{"a\r\nb\r\n  ", "a\r\nb"}, std::pair{"a\r\nb ", "a\r\nb "}, std::pair{"\n", "\n"}}) {
        root.put("text.txt", before);
        // Compared as a view so that the contents count, and not the addresses of two literals.
        EXPECT_EQ(removeFinalLineBreak(root.files(), "text.txt"), std::string_view{before} != after);
        EXPECT_EQ(root.files().read("text.txt"), after);
    }
}

}  // namespace
}  // namespace orvak::documents
