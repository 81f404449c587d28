/*
 * Runs the balance recomputation on table files in a temporary folder and reads the stored
 * quantities back. The fixture sets up empty tables, small builders make rows for company "07",
 * and a test overrides a field where another company or a lot matters. The helpers open a table
 * just for one call, because the recomputation fails while a handle from elsewhere is open.
 */
#include "common/reindex/balances.h"

#include <gmock/gmock.h>

#include "data/table_folders.h"
#include "data/table_setup.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/entram.h"
#include "data/tables/est_redu.h"
#include "data/tables/estoque.h"
#include "data/tables/lote.h"
#include "data/tables/matprim.h"
#include "data/tables/saida.h"
#include "data/tables/saidam.h"
#include "support/basics/temporary_root.h"

namespace orvak::common {
namespace {

using namespace data;
using tables::Row;
using tables::Table;
using tables::TableDef;
using testing::ElementsAre;

Row product(std::string_view code, Decimal balance, std::string_view company = "07") {
    return Row{estoque::table}.set(estoque::emp, company).set(estoque::codigo, code).set(estoque::quant, balance);
}

Row entry(std::string_view code, Decimal quantity) {
    return Row{entra::table}.set(entra::emp, "07").set(entra::codigo, code).set(entra::quant_e, quantity);
}

Row line(std::string_view code, std::string_view kind, Decimal quantity) {
    Row row{saida::table};
    row.set(saida::emp, "07").set(saida::codigo, code);
    return row.set(saida::tipo_c_d, kind).set(saida::quantidade, quantity);
}

class Balances : public testing::Test {
protected:
    // `config` is not among the tables set up, so lots are not in use until a test creates that
    // table itself.
    Balances() {
        root.files().makeFolder(job.folder);
        for (const TableDef* table : {&estoque::table, &entra::table, &saida::table, &est_redu::table, &lote::table,
                                      &matprim::table, &entram::table, &saidam::table}) {
            setUpTable(folders.file(*table));
        }
    }

    Table open(const TableDef& table) const { return folders.file(table).open(); }
    void add(const TableDef& table, const std::vector<Row>& rows) const { open(table).appendAll(rows); }

    std::vector<Decimal> column(const TableDef& table, const tables::NumberField& field) const {
        std::vector<Decimal> values;
        for (const Row& row : open(table).rows()) values.push_back(row[field]);
        return values;
    }

    // Declaration order matters: `job` and `folders` are initialised from `root`, and `folders`
    // from `job.folder` too.
    support::TemporaryRoot root;
    BalanceJob job{root.files(), "C:\\filial", "07"};
    TableFolders folders{root.files(), job.folder, {}, {"07", ""}};
};

// Product 1001 comes to 10 - 3 - 1 + 2 + 0.5 = 8.5: the "C" line of 40 is deleted beforehand, and
// type "V" and the movements of company "00" do not count. Code 10011 would show a match by
// prefix; with no movement of its own it comes to 0.
TEST_F(Balances, FollowTheMovementsOfTheCompany) {
    add(estoque::table, {product("1001", 99), product("10011", 99), product("1001", 99, "00")});
    add(entra::table, {entry("1001", 10), entry("1001", 50).set(entra::emp, "00")});
    add(saida::table, {line("1001", "C", 40), line("1001", "C", 3), line("1001", "*", 1), line("1001", "D", 2),
                       line("1001", "E", "0.5"_d), line("1001", "V", 7), line("1001", "C", 9).set(saida::emp, "00"),
                       line("1001", "C", 0), line("1001", "D", 0)});
    open(saida::table).lockFirst()->remove();

    ASSERT_TRUE(recomputeBalances(job));

    EXPECT_THAT(column(estoque::table, estoque::quant), ElementsAre("8.5"_d, 0, 99));
    EXPECT_EQ(open(saida::table).rows().last().value()[saida::tipo_c_d], "C") << "only the empty return goes";
}

TEST_F(Balances, StayAsTheyAreWhileAnotherStationHasATable) {
    add(estoque::table, {product("1001", 5)});
    // The handle has to live through the call; its being open is what makes the recomputation
    // refuse.
    const Table elsewhere = open(saida::table);

    const Result<void> result = recomputeBalances(job);

    ASSERT_FALSE(result);
    EXPECT_TRUE(tables::isHeld(result.error()));
    EXPECT_THAT(column(estoque::table, estoque::quant), ElementsAre(5));
}

TEST_F(Balances, OneThatDoesNotFitIsReportedAndStopsNoOther) {
    add(estoque::table, {product("1", 5), product("2", 5)});
    // Product 1 comes to 199999999.998, which its field cannot keep, so it stays at 5, while
    // product 2 still gets its 1.
    add(entra::table, {entry("1", "99999999.999"_d), entry("1", "99999999.999"_d), entry("2", 1)});

    const Result<void> result = recomputeBalances(job);

    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().message(), "Houve alguma falha ao recalcular o estoque");
    EXPECT_THAT(column(estoque::table, estoque::quant), ElementsAre(5, 1));
}

// Without a `config` table the lot keeps its 7. With `stcl` at "S", lot OLD has no movement and
// drops to 0, and lot L is added with 5 + 1.236 - 1 = 5.236, kept as 5.24. So the entry of company
// "00" counts for a lot, and the "D" line lowers it. The entry without a lot and the sale of lot
// UNKNOWN add no row.
TEST_F(Balances, OfLotsAreRebuiltOnlyWhereLotsAreInUse) {
    add(lote::table, {Row{lote::table}.set(lote::codigo, "1").set(lote::lote, "OLD").set(lote::quantidade, 7)});
    add(entra::table, {entry("1", 5).set(entra::lote, "L").set(entra::n_fiscal, "123456789"),
                       entry("1", "1.236"_d).set(entra::lote, "L").set(entra::emp, "00"), entry("1", 9)});
    add(saida::table, {line("1", "D", 1).set(saida::lote, "L"), line("1", "C", 1).set(saida::lote, "UNKNOWN")});
    ASSERT_TRUE(recomputeBalances(job));
    EXPECT_THAT(column(lote::table, lote::quantidade), ElementsAre(7));

    folders.file(config::table).create().append(Row{config::table}.set(config::stcl, "S"));
    ASSERT_TRUE(recomputeBalances(job));

    EXPECT_THAT(column(lote::table, lote::quantidade), ElementsAre(0, "5.24"_d));
    const Row added = open(lote::table).find(lote::byCodigoLote, {"1", "L"}).value();
    // The new lot takes company "07" and the first seven characters of the note's number.
    EXPECT_EQ(added[lote::emp] + added[lote::n_fiscal], "071234567");
}

// The material comes to 10 - 4 = 6; it would be 5 if the line in `saida` counted. The return
// without a quantity is gone from the file itself, hence one record.
TEST_F(Balances, OfRawMaterialsComeFromTheirOwnTables) {
    add(matprim::table, {product("1", 99)});
    add(entram::table, {entry("1", 10)});
    add(saidam::table, {line("1", "C", 4), line("1", "D", 0)});
    add(saida::table, {line("1", "C", 1)});
    std::vector<std::string> shown;
    job.showPosition = [&](const std::string& text) { shown.push_back(text); };

    ASSERT_TRUE(recomputeMaterialBalances(job));

    EXPECT_THAT(column(matprim::table, estoque::quant), ElementsAre(6));
    EXPECT_EQ(open(saidam::table).recordCount(), 1);
    EXPECT_THAT(shown, testing::Contains("::::::::::::-> Arquivo Estoque REGISTRO ->         1"));
    EXPECT_EQ(shown.back(), "");
}

}  // namespace
}  // namespace orvak::common
