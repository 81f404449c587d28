/*
 * Checks the consolidation on a small shop with one customer whose six titles cover every class
 * and one customer without titles. Some tests call the run directly and compare sums, others go
 * through the screen to see its question and its refusals. Where a run must write nothing, the
 * stock summary's single old row and the absence of a credit summary are the evidence.
 */
#include "finance/accounts/consolidation.h"

#include "common/day/day_guards.h"
#include "data/tables/cad_cli.h"
#include "data/tables/cliente.h"
#include "data/tables/est_redu.h"
#include "data/tables/estoque.h"
#include "data/tables/receber.h"
#include "support/shop/shop.h"

namespace orvak::finance {
namespace {

using forms::Answer;
using tables::Row;
namespace cad_cli = data::cad_cli;
namespace cliente = data::cliente;

// The helpers read a row afresh from the shop on each call, so they show what was stored by then.
class ConsolidationTest : public support::ShopTest {
protected:
    // The first customer gets two paid titles, one renumbered as settled, one overdue and two
    // still due, one of these on the very day. They belong to two companies, so the sums also show
    // that companies are not kept apart.
    ConsolidationTest() {
        shop.customer("0000001", {.name = "MARIA DAS DORES"});
        shop.customer("0000002", {.name = "JOSE SEM TITULOS"});
        // A delay that no title explains, to show that a customer without a mean keeps the one it
        // had.
        shop.set(cliente::table, cliente::byCodigo, {"0000002"}, cliente::atrazo, 7);
        // Today is 10/03/2026.
        shop.add(data::receber::table,
                 "codigo|numero|emp|dt_emissao|dt_venc|dt_pag|valor|atrazo|obs_sn\n"
                 "0000001|1/1|00|20260101|20260201|20260211|100.10|10|D\n"
                 "0000001|1/2|01|20260105|20260301|20260301|200.20|0|D\n"
                 "0000001|2/1|00|20260110|20260310||30.33||D\n"
                 "0000001|2/2|00|20260110|20260410||40.44||\n"
                 "0000001|3/1|00|20260120|20260305||50.55||\n"
                 "0000001|Vc.Qt.4/1|00|20260201|20260220||60.66||");
        // Tests of a refused run expect this to remain the table's only row.
        shop.add(data::est_redu::table, "codigo|desc|quant\nVELHO|PRODUTO VELHO|3");
    }

    Row summary(const std::string& code) const { return shop.row(cad_cli::table, cad_cli::byCodigo, {code}); }
    Row customer(const std::string& code) const { return shop.row(cliente::table, cliente::byCodigo, {code}); }
};

TEST_F(ConsolidationTest, SumsEachCustomersTitlesToTheCent) {
    ASSERT_TRUE(consolidateCustomers(station));

    const Row maria = summary("0000001");
    EXPECT_EQ(maria[cad_cli::nm_cli], "MARIA DAS DORES");
    EXPECT_EQ(maria[cad_cli::cheques], 6);
    // The latest emission is that of the renumbered title, so settled titles count for the last
    // purchase too.
    EXPECT_EQ(maria[cad_cli::dt_compra], (Date{2026, 2, 1}));
    EXPECT_EQ(maria[cad_cli::venc_abert], 2);
    // 30.33 due today plus 40.44 due in April.
    EXPECT_EQ(maria[cad_cli::venc_valor], "70.77"_d);
    EXPECT_EQ(maria[cad_cli::vencidot], 1);
    EXPECT_EQ(maria[cad_cli::vencido], "50.55"_d);
    // The renegotiated title counts as settled only, though it is overdue too.
    EXPECT_EQ(maria[cad_cli::tit_quitad], 3);
    // 100.10 and 200.20 paid, plus 60.66 renumbered.
    EXPECT_EQ(maria[cad_cli::tit_valor], "360.96"_d);
    // Ten days of delay over three settled titles, 3.33, rounded to whole days. The renumbered
    // title's blank delay counts as zero.
    EXPECT_EQ(maria[cad_cli::atrazo], 3);
    EXPECT_EQ(maria[cad_cli::ocorre], " 3D");

    const Row stored = customer("0000001");
    EXPECT_EQ(stored[cliente::datauc], (Date{2026, 2, 1}));
    EXPECT_EQ(stored[cliente::venc_valor], "70.77"_d);
    EXPECT_EQ(stored[cliente::tit_valor], "360.96"_d);
    EXPECT_EQ(stored[cliente::atrazo], 3);

    const Row jose = summary("0000002");
    EXPECT_EQ(jose[cad_cli::cheques], 0);
    EXPECT_TRUE(jose[cad_cli::dt_compra].empty());
    // The summary shows 0 where there is no mean, while the customer row below keeps its 7.
    EXPECT_EQ(jose[cad_cli::atrazo], 0);
    EXPECT_EQ(customer("0000002")[cliente::atrazo], 7);
}

TEST_F(ConsolidationTest, RebuildsTheSummariesFromNothing) {
    ASSERT_TRUE(consolidateCustomers(station));
    // The second run must start from blank rows; if it built on the first one's, the marks would
    // read "3D 3D".
    ASSERT_TRUE(consolidateCustomers(station));
    EXPECT_EQ(summary("0000001")[cad_cli::ocorre], " 3D");
    std::size_t customers = 0;
    for (const Row& row : shop.rows(cliente::table)) customers += row.deleted() ? 0 : 1;
    // One summary for each customer row that is not deleted, which holds because no code is
    // repeated in this shop.
    EXPECT_EQ(shop.rows(cad_cli::table).size(), customers);

    const std::vector<Row> stock = shop.rows(data::est_redu::table);
    const std::vector<Row> products = shop.rows(data::estoque::table);
    ASSERT_EQ(stock.size(), products.size());
    EXPECT_EQ(stock.front()[data::est_redu::codigo], products.front()[data::estoque::codigo]);
    EXPECT_EQ(stock.front()[data::est_redu::quant], products.front()[data::estoque::quant]);
    // What is not copied is written as zero, not left blank.
    std::vector<tables::FieldSpec> zeroed{data::est_redu::incremento, data::est_redu::n_venda_di};
    zeroed.insert(zeroed.end(), std::begin(data::est_redu::filialNMembers), std::end(data::est_redu::filialNMembers));
    zeroed.insert(zeroed.end(), std::begin(data::est_redu::filialNsMembers), std::end(data::est_redu::filialNsMembers));
    for (const tables::FieldSpec& field : zeroed) {
        // A written zero is not empty but its value is blank, so the two checks together tell it
        // from a field never written.
        EXPECT_FALSE(stock.front().isEmpty(field)) << field.name;
        EXPECT_TRUE(stock.front().value(field).blank()) << field.name;
    }
}

TEST_F(ConsolidationTest, TwoRowsOfOneCodeShareItsSummary) {
    // The repeated row comes after the first, whose name the shared summary must therefore carry.
    shop.add(cliente::table, "codigo|nm_cli\n0000001|MARIA REPETIDA");
    ASSERT_TRUE(consolidateCustomers(station));
    std::vector<Row> rows;
    for (const Row& row : shop.rows(cad_cli::table)) {
        if (row[cad_cli::codigo] == "0000001") rows.push_back(row);
    }
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows.front()[cad_cli::nm_cli], "MARIA DAS DORES");
    // The figures are taken once for the code, but the marks are added once for each of its two
    // rows.
    EXPECT_EQ(rows.front()[cad_cli::ocorre], "3D 3D");
    for (const Row& row : shop.rows(cliente::table)) {
        if (row[cliente::codigo] == "0000001") {
            EXPECT_EQ(row[cliente::tit_valor], "360.96"_d);
        }
    }
}

TEST_F(ConsolidationTest, ACustomerInUseElsewhereLeavesEverythingAsItWas) {
    tables::Table customers = station.open(cliente::table);
    // The lock lasts as long as `held`, so it must stay in scope until the run has been refused.
    // One locked row is enough to stop the whole run, even that of a customer without titles.
    auto held = customers.lock(cliente::byCodigo, {"0000002"});
    ASSERT_TRUE(held.ok());
    cashier.start([this] { openConsolidation(station); });
    cashier.expectMessage("Confirma Consolidar Cliente?                                      ").answer(Answer::yes);
    cashier.expectMessage("Registro em uso em outro terminal").expectFinished();
    // The stock summary is the first table written, so its old row shows that the refusal came
    // before any writing.
    EXPECT_EQ(shop.rows(data::est_redu::table).size(), 1U);
    EXPECT_FALSE(station.open(cad_cli::table).contains(cad_cli::byCodigo, {"0000001"}));
}

TEST_F(ConsolidationTest, WritesNothingWhileAStoreClosingCutShortWaitsToBePutBack) {
    // The folder's presence alone is enough for the run to be refused; nothing is put in it.
    shop.files().makeFolder(station.folders().network / std::string{common::dayClosingJournal});
    const std::vector<Row> before = shop.rows(cliente::table);
    cashier.start([this] { openConsolidation(station); });
    cashier.expectMessage("Confirma Consolidar Cliente?                                      ").answer(Answer::yes);
    cashier.expectMessage(std::string{common::dayClosingCutShortMessage}).expectFinished();
    EXPECT_EQ(shop.rows(data::est_redu::table).size(), 1U);
    EXPECT_FALSE(station.open(cad_cli::table).contains(cad_cli::byCodigo, {"0000001"}));
    EXPECT_EQ(customer("0000001")[cliente::venc_valor], before.front()[cliente::venc_valor]);
}

TEST_F(ConsolidationTest, ACustomerWhoseSumsItsSummaryCannotKeepKeepsWhatItHadAndIsNamed) {
    // Each title fits its column, the sum of the two paid ones does not fit the summary's.
    shop.add(data::receber::table,
             "codigo|numero|emp|dt_emissao|dt_venc|dt_pag|valor\n"
             "0000002|9/1|00|20260101|20260201|20260201|600000000.01\n"
             "0000002|9/2|00|20260101|20260301|20260301|600000000");
    // Figures that match no title, so a summary wrongly rebuilt or dropped would show.
    shop.add(cad_cli::table, "codigo|tit_quitad|tit_valor\n0000002|4|1234.56");
    shop.set(cliente::table, cliente::byCodigo, {"0000002"}, cliente::tit_valor, "1234.56"_d);
    cashier.start([this] { openConsolidation(station); });
    cashier.expectMessage("Confirma Consolidar Cliente?                                      ").answer(Answer::yes);
    // The message names the column and the customer, and comes once the other customers have been
    // stored.
    cashier.expectMessage("O valor 1200000000.01 não cabe no campo 'tit_valor' do cliente 0000002.").expectFinished();
    EXPECT_EQ(summary("0000002")[cad_cli::tit_valor], "1234.56"_d);
    // The count would have fitted, but the summary is kept whole, not only the sum that was too
    // wide.
    EXPECT_EQ(summary("0000002")[cad_cli::tit_quitad], 4);
    EXPECT_EQ(customer("0000002")[cliente::tit_valor], "1234.56"_d);
    // The delay stays at 7 as well, since the refused customer's row is passed over entirely.
    EXPECT_EQ(customer("0000002")[cliente::atrazo], 7);
    // The others are consolidated as ever.
    EXPECT_EQ(summary("0000001")[cad_cli::cheques], 6);
    EXPECT_EQ(customer("0000001")[cliente::tit_valor], "360.96"_d);
}

TEST_F(ConsolidationTest, NoChangesNothing) {
    cashier.start([this] { openConsolidation(station); }).answer(Answer::no).expectFinished();
    EXPECT_EQ(shop.rows(data::est_redu::table).size(), 1U);
    // The same shop answered with yes does consolidate, so it was the answer alone that held the
    // first run back.
    cashier.start([this] { openConsolidation(station); }).answer(Answer::yes).expectFinished();
    EXPECT_EQ(summary("0000001")[cad_cli::cheques], 6);
}

}  // namespace
}  // namespace orvak::finance
