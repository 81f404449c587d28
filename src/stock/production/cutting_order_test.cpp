/*
 * Tests the generation without its screen: which orders and lines are taken, what is archived and
 * marked, and which calls are refused. The fixture sets up rows that must be left out beside those
 * that must be taken, so a rule that is dropped shows as an extra reference. The later tests pin
 * down how an order number is matched with the numbers of sales and receivables.
 */
#include "stock/production/cutting_order.h"

#include "data/tables/envio.h"
#include "data/tables/gordem.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntenvio.h"
#include "data/tables/receber.h"
#include "data/tables/transord.h"
#include "stock/production/order_execution.h"
#include "support/shop/shop.h"

namespace orvak::stock::production {
namespace {

using namespace data;

class CuttingOrderTest : public support::ShopTest {
protected:
    CuttingOrderTest() {
        for (const tables::TableDef* table :
             {&envio::table, &ntenvio::table, &notasaid::table, &receber::table, &gordem::table, &transord::table})
            shop.empty(*table);
        // 000001 executed, 000002 executed with receivables, 000003 not executed, 000004 executed without lines.
        shop.add(ntenvio::table, "lote|ordem\n000001|OP1\n000002|OP1\n000003|OP1\n000004|OP1\n000009|OP2");
        // The sale 0000040 begins with 000004, so that order counts as executed although its
        // number is one character longer.
        shop.add(notasaid::table, "nota\n000001\n000002\n0000040");
        shop.add(receber::table, "numero\n000002 /01\n0000030/01");
        // For 000001 the second line repeats 1001 AZ, and the OP9 line ends the reading, so the
        // 3003 after it is not reached. The label XXG stands in slot 12, beyond the eleven that
        // are kept.
        shop.add(envio::table,
                 "lote|ordem|ref|cor|tipo|tam1|tam11|tam12\n"
                 "000001|OP1|1001|AZ|POLO|P|XG|XXG\n000001|OP1|1001|AZ|OUTRA|M||\n"
                 "000001|OP9|2002|PR|BERMUDA|38||\n000001|OP1|3003|PR|SAIA|36||\n"
                 "000002|OP1|4004|AZ|CALCA|40||\n000003|OP1|5005|AZ|CAMISA|P||");
        shop.add(gordem::table, "ordem|ref|cor\nOP0|9999|VM");
    }
};

TEST_F(CuttingOrderTest, TakesTheExecutedOrdersWithoutReceivablesAndArchivesTheLastCuttingOrder) {
    // The search for 000001 lands on "000002 /01", which does not begin with it.
    EXPECT_FALSE(hasReceivables(station, "000001")) << "the first receivable after it is another order's";
    EXPECT_TRUE(hasReceivables(station, "000002"));
    ASSERT_TRUE(generateCuttingOrder(station, "OP1"));

    const std::vector<tables::Row> lines = shop.rows(gordem::table);
    ASSERT_EQ(lines.size(), 1U) << "one row a reference and colour; the reading ends at another production order";
    EXPECT_EQ(lines[0][gordem::tipo] + "|" + lines[0][gordem::tam1] + "|" + lines[0][gordem::tam11], "POLO|P|XG");
    EXPECT_EQ(shop.column(transord::table, transord::ref), std::vector<std::string>{"9999"});
    // The four headers of OP1 are marked, even those whose lines were not taken; the last belongs
    // to OP2 and stays blank.
    EXPECT_EQ(shop.column(ntenvio::table, ntenvio::gerado), (std::vector<std::string>{"X", "X", "X", "X", ""}));

    {
        // One locked header out of the four is enough to refuse the generation. The lock ends with
        // the block, so the call after it succeeds.
        const tables::LockedRow held = shop.hold(ntenvio::table, ntenvio::byLote, "000003");
        EXPECT_FALSE(generateCuttingOrder(station, "OP1"));
    }
    EXPECT_EQ(shop.rows(transord::table).size(), 1U) << "a refused generation archives nothing";
    ASSERT_TRUE(generateCuttingOrder(station, "OP1"));
    // The archive has 9999 from the first generation and now the one row which that generation
    // wrote.
    EXPECT_EQ(shop.rows(transord::table).size(), 2U) << "the archive only grows";
}

/// A blank production order names none: the headers of orders outside any production order would all be marked
/// generated, and the last cutting order archived away, for a number that nobody typed.
TEST_F(CuttingOrderTest, ABlankProductionOrderIsRefusedBeforeAnythingIsWritten) {
    // A header without a production order is what a blank number would match.
    shop.add(ntenvio::table, "lote|ordem\n000007|");
    // Takes the three columns that a generation would change, to compare them before and after
    // each refused call.
    const auto tables = [&] {
        return std::vector{shop.column(ntenvio::table, ntenvio::gerado), shop.column(gordem::table, gordem::ref),
                           shop.column(transord::table, transord::ref)};
    };
    const auto before = tables();
    // Empty and made of six blanks: both count as blank.
    for (const char* blank : {"", "      "}) {
        for (const CuttingSheet sheet : {CuttingSheet::labelsOnly, CuttingSheet::withShortages}) {
            const Result<void> generated = generateCuttingOrder(station, blank, sheet);
            ASSERT_FALSE(generated);
            EXPECT_EQ(generated.error().number(), ErrorNumber::refused);
            EXPECT_EQ(generated.error().message(), "Ordem Invalida");
            EXPECT_EQ(tables(), before);
        }
    }
}

/// An order's sale and its receivables are those whose number begins with the order's six characters as stored: a
/// number stored short, "00050", is not order 000501.
TEST_F(CuttingOrderTest, AnOrdersSaleAndReceivablesBeginWithItsSixCharacters) {
    // 0005010 begins with 000501. 0000502 merely ends with 000502, and must not count for it.
    shop.add(notasaid::table, "nota\n0005010\n0000502");
    shop.add(receber::table, "numero\n0005010/01\n0000502/01");
    const struct {
        std::string order;
        bool executed;
        bool owes;
    } cases[]{{"000501", true, true}, {"00050", false, false}, {"000502", false, false}, {"", false, false}};
    // The short "00050" is compared with its sixth place blank, so 0005010 is not taken for it.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.order);
        EXPECT_EQ(isExecuted(station, each.order), each.executed);
        EXPECT_EQ(hasReceivables(station, each.order), each.owes);
    }
}

TEST_F(CuttingOrderTest, AnOrderIsExecutedBySaleWhoseNumberBeginsWithIts) {
    shop.add(ntenvio::table, "lote|ordem\n000501|OP5\n000502|OP5");
    shop.add(notasaid::table, "nota\n0005010\n0000502");
    // Both orders have a line, so 7007 would appear if 000502 were taken for executed.
    shop.add(envio::table,
             "lote|ordem|ref|cor|tipo|tam1|qtd1\n000501|OP5|6006|AZ|BLUSA|P|3\n000502|OP5|7007|AZ|SAIA|P|1");
    // The second generation replaces the rows of the first, so one reference is expected each
    // time.
    for (const CuttingSheet sheet : {CuttingSheet::labelsOnly, CuttingSheet::withShortages}) {
        ASSERT_TRUE(generateCuttingOrder(station, "OP5", sheet));
        EXPECT_EQ(shop.column(gordem::table, gordem::ref), std::vector<std::string>{"6006"})
            << "a sale that only ends with the order's number is not its execution";
    }
}

}  // namespace
}  // namespace orvak::stock::production
