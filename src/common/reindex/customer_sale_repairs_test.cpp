/*
 * Drives both repairs against a test shop whose tables are emptied and refilled from short texts,
 * one row to a line under a line of field names. The customer repair asks questions, so it is
 * started through the cashier, who answers them and then expects it to finish. The sale repair is
 * called directly. Afterwards the stored columns are compared.
 */
#include "common/reindex/customer_sale_repairs.h"

#include "data/tables/cliente.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

using namespace data;
using forms::Answer;
using testing::ElementsAre;

using CustomerSaleRepairs = support::ShopTest;

// BIA and CIA share the earliest date and BIA comes first, so BIA stays. EVA has two receivables
// but is added once, and the receivable with a blank name adds nobody.
TEST_F(CustomerSaleRepairs, KeepTheEarliestChangedOfRepeatedCustomersAndRemakeMissingOnes) {
    shop.empty(cliente::table);
    shop.add(cliente::table,
             "codigo|nm_cli|dt_alt\n0000001|ANA|20260305\n0000001|BIA|20260301\n0000001|CIA|20260301\n"
             "0000002|DUDA|20260301");
    shop.empty(receber::table);
    shop.add(receber::table, "codigo|nm_cli|numero\n0000009|EVA|1\n0000009|EVA|2\n0000008|     |3");

    std::optional<Result<std::string>> listing;
    cashier.start([&] { listing.emplace(repairCustomers(station)); });
    cashier.expectMessage("Verificar e Excluir Clientes Repetidos").answer(Answer::yes);
    cashier.expectMessage("Confirma Excluir os Repetidos").answer(Answer::yes).expectFinished();

    ASSERT_TRUE(listing && *listing);
    // Three customers under 0000001 make two pairs, with one bar in each.
    EXPECT_EQ(std::ranges::count(listing->value(), '|'), 2) << listing->value();
    EXPECT_THAT(shop.column(cliente::table, cliente::nm_cli), ElementsAre("BIA", "DUDA", "EVA"));
    // EVA is added after the blank kinds are filled, so hers stays blank.
    EXPECT_THAT(shop.column(cliente::table, cliente::j), ElementsAre("F", "F", ""));
}

TEST_F(CustomerSaleRepairs, WithoutTheRemovalTheCustomersKeepTheirRowsAndTheirKind) {
    shop.empty(cliente::table);
    shop.add(cliente::table, "codigo|nm_cli|j\n0000001|ANA|\n0000001|BIA|J");
    shop.empty(receber::table);
    shop.add(receber::table, "codigo|nm_cli|numero\n0000009|EVA|1");
    // The rows carry over from call to call: EVA is added in the first, so by the final yes she is
    // an ordinary customer and gets her "F" too. Neither ANA nor BIA has a change date, so ANA,
    // the earlier row, stays.
    for (const Answer removal : {Answer::no, Answer::yes}) {
        cashier.start([&] { ASSERT_TRUE(repairCustomers(station)); });
        cashier.expectMessage("Verificar e Excluir Clientes Repetidos").answer(Answer::no).expectFinished();
        EXPECT_THAT(shop.column(cliente::table, cliente::j), ElementsAre("", "J", "")) << "first question";

        cashier.start([&] { ASSERT_TRUE(repairCustomers(station)); });
        cashier.expectMessage("Verificar e Excluir Clientes Repetidos").answer(Answer::yes);
        cashier.expectMessage("Confirma Excluir os Repetidos").answer(removal).expectFinished();
    }
    EXPECT_THAT(shop.column(cliente::table, cliente::nm_cli), ElementsAre("ANA", "EVA"));
    EXPECT_THAT(shop.column(cliente::table, cliente::j), ElementsAre("F", "F"));
}

TEST_F(CustomerSaleRepairs, SumEveryInstalmentAndGiveCostlessProductsTheirEntriesCost) {
    shop.empty(notasaid::table);
    shop.add(notasaid::table, "nota|valor1|valor2|valor13|valor20|total\n0000001|10|20|5|1|0");
    shop.empty(estoque::table);
    shop.add(estoque::table, "emp|codigo|codesp|compra\n00|A|B|0,40\n00|B|A|0,60\n00|C||0");
    shop.empty(entra::table);
    // A's 0.40 counts as no cost, so it ends with the 2 and that entry's date. B's 0.60 rounds to
    // 1 and stays. Neither of C's entries reaches half a unit, so its first one, 0.1, remains.
    shop.add(entra::table,
             "codigo|compra|dataen\nA|2|20260101\nA|0,2|20260201\nB|9|20260101\nC|0,1|20260102\n"
             "C|0,3|20260103");

    ASSERT_TRUE(repairSales(station));

    EXPECT_EQ(shop.rows(notasaid::table).front()[notasaid::total], 36) << "all twenty instalments";
    EXPECT_THAT(shop.column(estoque::table, estoque::compra), ElementsAre(2, "0.6"_d, "0.1"_d))
        << "by the product code, not the special one";
    EXPECT_EQ(shop.rows(estoque::table).front()[estoque::data], Date(2026, 1, 1));
}

/// Instalments as wide as their slots keep add up to more than the sale's total can keep: that sale keeps its total and
/// is named, and every other sale and product is repaired all the same.
TEST_F(CustomerSaleRepairs, ASaleWhoseInstalmentsItsTotalCannotKeepIsNamedAndTheRestRepaired) {
    shop.empty(notasaid::table);
    // The first sale's slots come to 1199999999.988, the second's to 30.
    shop.add(notasaid::table,
             "nota|valor1|valor2|valor6|total\n0000001|99999999,999|99999999,999|999999999,99|7\n0000002|10|20||0");
    const Result<void> repaired = repairSales(station);
    ASSERT_FALSE(repaired);
    EXPECT_EQ(repaired.error().message(), "O valor 1199999999.988 não cabe no campo 'total' da nota 0000001.");
    EXPECT_THAT(shop.column(notasaid::table, notasaid::total), ElementsAre(7, 30));
}

}  // namespace
}  // namespace orvak::common
