/*
 * Runs executions against the tables of a test shop and checks the sale, its items, stock,
 * materials and stamps afterwards. The fixture sets up one order whose figures the tests share, so
 * a change to its quantities, bills or balances shifts the expected numbers throughout. The crash
 * tests build a new shop for each pass and let the disk fail one write later each time, until a
 * pass completes without a failure.
 */
#include "stock/production/order_execution.h"

#include "data/tables/composi.h"
#include "data/tables/config.h"
#include "data/tables/envio.h"
#include "data/tables/estoque.h"
#include "data/tables/matprim.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntenvio.h"
#include "data/tables/saida.h"
#include "data/tables/saidam.h"
#include "support/basics/disk_faults.h"
#include "support/shop/shop.h"

namespace orvak::stock::production {
namespace {

using namespace data;

/// Order 000123: polo shirts in blue, sizes P and GG (the thirteenth slot), and red, size M.
class OrderExecutionTest : public support::ShopTest {
protected:
    OrderExecutionTest() {
        for (const tables::TableDef* table : {&envio::table, &ntenvio::table, &notasaid::table, &saida::table,
                                              &saidam::table, &composi::table, &matprim::table})
            shop.empty(*table);
        shop.config(config::baixam, "S");
        shop.add(ntenvio::table, "lote|ordem|vendedor|data|modpag|desconto\n000123|OP1|001|20270105|V|5");
        // Three slots have pieces in the two lines together with the zeros around them: 3 + 2 blue
        // and 4 red make nine pieces. The zero slots must yield no item.
        shop.add(envio::table,
                 "lote|ordem|ref|cor|tipo|prazo|data|tam1|qtd1|tam2|qtd2|tam13|qtd13\n"
                 "000123|OP1|1001|AZ|POLO|50|20270105|P|3|M|0|GG|2\n"
                 "000123|OP1|1001|VM|POLO|50|20270105|P|0|M|4|GG|0");
        // The size takes two characters in a product code, so P and M are followed by a blank and
        // GG is not.
        for (const std::string code : {"1001P AZ", "1001GGAZ", "1001M VM"}) shop.product(code, {.quant = 10});
        // The blue GG has no bill on purpose: it is sold and lowers its stock, but issues no
        // material. That leaves three issues, two for the blue P and one for the red M.
        shop.add(composi::table,
                 "codigo|cod_baixa|quant|custo|desc\n1001P AZ|TEC01|1.5|8|TECIDO\n"
                 "1001P AZ|BOT01|3|0.1|BOTAO\n1001M VM|TEC01|1.6|8|TECIDO");
        shop.add(matprim::table, "codigo|desc|quant\nTEC01|TECIDO|100\nBOT01|BOTAO|500");
        shop.entriesForBalances();
    }

    const OrderToExecute order{"000123", "0100001", "V"};

    // Reads the balance from the table anew, so it shows what was written and not what an
    // execution held in memory.
    Decimal materialOf(const std::string& code) {
        return shop.row(matprim::table, matprim::byCodigo, code)[matprim::quant];
    }
};

TEST_F(OrderExecutionTest, MakesAnOpenSaleOfEverySizeAndMovesStockAndMaterialsByIt) {
    shop.add(notasaid::table, "nota\n0000123");  // another sale, whose number only ends with the order's
    EXPECT_FALSE(isExecuted(station, "000123"));
    ASSERT_EQ(*executeOrder(station, order), ExecutionOutcome::executed);

    const tables::Row sale = shop.row(notasaid::table, notasaid::byNota, "000123");
    EXPECT_EQ(sale[notasaid::total], 450) << "nine pieces at 50, the discount not subtracted";
    EXPECT_EQ(sale[notasaid::cliente] + sale[notasaid::mod] + sale[notasaid::tipo1], "0100001VU");
    EXPECT_TRUE(sale[notasaid::datal].empty()) << "left open";
    EXPECT_EQ(shop.column(saida::table, saida::codigo), (std::vector<std::string>{"1001P AZ", "1001GGAZ", "1001M VM"}));
    EXPECT_EQ(shop.column(saida::table, saida::item), (std::vector<Decimal>{1, 2, 3}));
    EXPECT_EQ(shop.stockOf("1001P AZ"), 7);
    EXPECT_EQ(shop.stockOf("1001GGAZ"), 8) << "the outer slots are sold too";
    EXPECT_EQ(shop.stockOf("1001M VM"), 6);
    // 1.5 for each of 3 pieces and 1.6 for each of 4 leave 100 - 4.5 - 6.4 = 89.1, which shows
    // that two garments sharing a material both reduce one balance.
    EXPECT_EQ(materialOf("TEC01"), "89.1"_d) << "4.5 for the blue P and 6.4 for the red M";
    // 3 buttons for each of 3 shirts: 500 - 9.
    EXPECT_EQ(materialOf("BOT01"), 491);
    EXPECT_EQ(shop.rows(saidam::table).size(), 3U);
    // The stamp of the thirteenth slot equals its ordered quantity.
    EXPECT_EQ(shop.row(envio::table, envio::byLoteRefCor, {"000123", "1001", "AZ"})[envio::q_recl13], 2);

    EXPECT_EQ(*executeOrder(station, order), ExecutionOutcome::alreadyExecuted);
    EXPECT_EQ(shop.stockOf("1001P AZ"), 7) << "stock moves once";
}

TEST_F(OrderExecutionTest, RefusesAnEmptyOrderAndARowHeldElsewhereWritingNothing) {
    shop.config(config::baixam, "N");
    {
        // This product belongs to the last item, so the other two are already locked when the
        // execution fails. Their unchanged stock below shows that locking alone writes nothing.
        const tables::LockedRow held = shop.hold(estoque::table, estoque::byCodigo, "1001M VM");
        // False here means that the result holds an error, not an outcome; `empty` and
        // `alreadyExecuted` would count as true.
        EXPECT_FALSE(executeOrder(station, order));
    }
    EXPECT_TRUE(shop.rows(notasaid::table).empty());
    EXPECT_TRUE(shop.rows(saida::table).empty());
    EXPECT_EQ(shop.stockOf("1001P AZ"), 10);

    // The same order goes through once the block above has ended and let go of the row, so the
    // failed attempt left no lock behind.
    ASSERT_EQ(*executeOrder(station, order), ExecutionOutcome::executed);
    EXPECT_TRUE(shop.rows(saidam::table).empty()) << "materials are issued only where the settings ask";
    EXPECT_EQ(materialOf("TEC01"), 100);

    shop.add(ntenvio::table, "lote\n000124");
    // The line exists but its only slot has zero pieces, so no item is gathered and no sale header
    // may appear.
    shop.add(envio::table, "lote|ref|cor|tam1|qtd1\n000124|1001|AZ|P|0");
    EXPECT_EQ(*executeOrder(station, {"000124", "0100001", "V"}), ExecutionOutcome::empty);
    EXPECT_FALSE(isExecuted(station, "000124"));
}

TEST_F(OrderExecutionTest, ExecutedAgainAddsOnlyTheSizesThatTheSaleLacks) {
    EXPECT_EQ(*executeOrderAgain(station, order), ExecutionOutcome::empty) << "an open order is not executed again";
    EXPECT_TRUE(shop.rows(saida::table).empty());
    ASSERT_EQ(*executeOrder(station, order), ExecutionOutcome::executed);

    shop.product("1001M AZ", {.quant = 10});
    // Slot 2 is size M, which was zero in the blue line at the first execution; the sale therefore
    // lacks only 1001M AZ.
    shop.set(envio::table, envio::byLoteRefCor, {"000123", "1001", "AZ"}, envio::qtdN[2], 1);
    ASSERT_EQ(*executeOrderAgain(station, order), ExecutionOutcome::executed);
    EXPECT_EQ(shop.column(saida::table, saida::codigo),
              (std::vector<std::string>{"1001P AZ", "1001GGAZ", "1001M VM", "1001M AZ"}));
    EXPECT_EQ(shop.column(saida::table, saida::item), (std::vector<Decimal>{1, 2, 3, 1})) << "numbered from 1";
    EXPECT_EQ(shop.stockOf("1001M AZ"), 9);
    EXPECT_EQ(shop.stockOf("1001P AZ"), 7) << "sizes the sale has move nothing";
    EXPECT_EQ(shop.rows(notasaid::table).size(), 1U);
    // The order is now worth 500 with the tenth piece, but a re-execution does not write the sale
    // header.
    EXPECT_EQ(shop.row(notasaid::table, notasaid::byNota, "000123")[notasaid::total], 450) << "the total stays";
    // The new quantity is 1, yet the stamp keeps the zero that the first execution gave it.
    EXPECT_EQ(shop.row(envio::table, envio::byLoteRefCor, {"000123", "1001", "AZ"})[envio::q_recl2], 0);

    EXPECT_EQ(*executeOrderAgain(station, order), ExecutionOutcome::empty) << "the sale has every size now";
    // Only the items go and the sale header stays, so the order still counts as executed and the
    // outcome comes from the check for a sale without items.
    shop.empty(saida::table);
    EXPECT_EQ(*executeOrderAgain(station, order), ExecutionOutcome::empty) << "a sale without items gets nothing";
    EXPECT_TRUE(shop.rows(saida::table).empty());
    EXPECT_EQ(shop.stockOf("1001P AZ"), 7);
}

/// A sale whose seven-character number begins with the order's six digits is the order's execution: the order is not
/// executed again, and its re-execution adds only the sizes that this sale's items lack.
TEST_F(OrderExecutionTest, ASaleWhoseNumberBeginsWithTheOrdersIsItsExecution) {
    shop.add(notasaid::table, "nota\n0001230");
    // These items are entered directly, without an execution, so the stock of both products still
    // stands at 10.
    shop.add(saida::table, "nota|codigo\n0001230|1001P AZ\n0001230|1001GGAZ");
    EXPECT_EQ(*executeOrder(station, order), ExecutionOutcome::alreadyExecuted);
    EXPECT_EQ(shop.stockOf("1001P AZ"), 10);

    // Only the red M is missing from the sale; its 4 pieces take the stock from 10 to 6.
    ASSERT_EQ(*executeOrderAgain(station, order), ExecutionOutcome::executed);
    EXPECT_EQ(shop.column(saida::table, saida::codigo), (std::vector<std::string>{"1001P AZ", "1001GGAZ", "1001M VM"}));
    EXPECT_EQ(shop.stockOf("1001M VM"), 6);
    EXPECT_EQ(shop.stockOf("1001P AZ"), 10) << "a size that the sale has moves nothing";
}

TEST_F(OrderExecutionTest, TwoStationsExecutingOneOrderMoveStockOnce) {
    const std::unique_ptr<common::Station> other = shop.terminal("02");
    {
        // Stands in for a first station in the middle of its execution: the header is the first
        // row that an execution locks, so the second station gets no further.
        const tables::LockedRow held = shop.hold(ntenvio::table, ntenvio::byLote, "000123");
        EXPECT_FALSE(executeOrder(*other, order)) << "the header is held while the first executes";
    }
    EXPECT_EQ(*executeOrder(station, order), ExecutionOutcome::executed);
    // The second station passes the lock this time and is stopped by the look for a sale that
    // follows it.
    EXPECT_EQ(*executeOrder(*other, order), ExecutionOutcome::alreadyExecuted);
    EXPECT_EQ(shop.stockOf("1001P AZ"), 7);
    EXPECT_EQ(shop.rows(saida::table).size(), 3U);
}

/// The disk fails at each write of an execution in turn; after the restart the order is executed whole or not at all.
TEST(OrderExecutionCrash, LeavesTheOrderWhollyExecutedOrNot) {
    // Deriving from the fixture gives each pass its own freshly filled shop. `TestBody` is defined
    // only because the base class leaves it abstract, which would prevent creating a `Run` by
    // hand.
    struct Run : OrderExecutionTest {
        void TestBody() override {}

        // Returns false once the execution has fewer writes than `write`, so that it ran to its
        // end; this is what stops the loop below.
        bool crashesAt(std::size_t write) {
            return support::crashesAtWrite(shop.files(), write, [&] { (void)executeOrder(station, order); });
        }

        // Recovers as a restart would, then lets the presence of the sale header decide which
        // state everything else must show. A mixture, such as reduced stock without a sale, fails
        // in either case.
        void expectWholeOrNone() {
            recoverOrderExecution(station);
            EXPECT_THAT(shop.files().list(station.folders().company / "*.journal*"), testing::IsEmpty());
            const bool executed = isExecuted(station, "000123");
            EXPECT_EQ(shop.rows(saida::table).size(), executed ? 3U : 0U);
            EXPECT_EQ(shop.rows(saidam::table).size(), executed ? 3U : 0U);
            EXPECT_EQ(shop.stockOf("1001GGAZ"), executed ? 8 : 10);
            EXPECT_EQ(materialOf("TEC01"), executed ? "89.1"_d : 100);
            EXPECT_EQ(shop.row(envio::table, envio::byLoteRefCor, {"000123", "1001", "VM"})[envio::q_recl2],
                      executed ? 4 : 0);
            // An order that was taken back must be as good as untouched, so executing it now has
            // to succeed.
            if (!executed) {
                EXPECT_EQ(*executeOrder(station, order), ExecutionOutcome::executed);
            }
        }
    };
    std::size_t write = 1;
    for (bool crashed = true; crashed; ++write) {
        SCOPED_TRACE(write);
        Run run;
        crashed = run.crashesAt(write);
        run.expectWholeOrNone();
    }
    // The counter is raised once more after the pass that did not crash, so a value above 8 means
    // that at least seven different writes were made to fail.
    EXPECT_GT(write, 8U);
}

/// The same for an execution again that adds a size: after the restart the size is sold with its stock, or not at all.
TEST(OrderExecutionCrash, LeavesAnExecutionAgainWholeOrUndone) {
    struct Run : OrderExecutionTest {
        void TestBody() override {}

        bool crashesAt(std::size_t write) {
            // The first execution and the new size are prepared outside the failing call, so the
            // writes counted are those of the re-execution alone.
            EXPECT_EQ(*executeOrder(station, order), ExecutionOutcome::executed);
            shop.product("1001M AZ", {.quant = 10});
            shop.add(composi::table, "codigo|cod_baixa|quant|custo|desc\n1001M AZ|TEC01|2|8|TECIDO");
            shop.entriesForBalances();
            shop.set(envio::table, envio::byLoteRefCor, {"000123", "1001", "AZ"}, envio::qtdN[2], 1);
            return support::crashesAtWrite(shop.files(), write, [&] { (void)executeOrderAgain(station, order); });
        }

        void expectWholeOrNone() {
            recoverOrderExecution(station);
            // The sale header exists before and after, so it cannot tell whether the re-execution
            // took hold; the fourth item does.
            const bool added = shop.rows(saida::table).size() == 4U;
            EXPECT_EQ(shop.rows(saida::table).size(), added ? 4U : 3U);
            EXPECT_EQ(shop.rows(saidam::table).size(), added ? 4U : 3U);
            EXPECT_EQ(shop.stockOf("1001M AZ"), added ? 9 : 10);
            // The added shirt uses 2 of the material: 89.1 - 2 = 87.1. If the run was undone, the
            // balance left by the first execution must be back.
            EXPECT_EQ(materialOf("TEC01"), added ? "87.1"_d : "89.1"_d);
            EXPECT_EQ(shop.rows(notasaid::table).size(), 1U);
        }
    };
    std::size_t write = 1;
    for (bool crashed = true; crashed; ++write) {
        SCOPED_TRACE(write);
        Run run;
        crashed = run.crashesAt(write);
        run.expectWholeOrNone();
    }
    // Above 4 means that at least three writes of the re-execution failed in turn.
    EXPECT_GT(write, 4U);
}

}  // namespace
}  // namespace orvak::stock::production
