#include "common/stock/movement_sum.h"

#include <gmock/gmock.h>

#include "data/table_setup.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/saida.h"
#include "support/basics/temporary_root.h"

namespace orvak::common {
namespace {

using namespace data;
using tables::Row;
using tables::Table;
using testing::ElementsAre;

const Date january31{2026, 1, 31};

Row product(std::string_view code, Decimal balance, Decimal cost = 0, std::string_view company = "07") {
    Row row{estoque::table};
    row.set(estoque::emp, company).set(estoque::codigo, code).set(estoque::quant, balance);
    return row.set(estoque::compra, cost);
}

Row entry(std::string_view code, Decimal quantity, Date date, Decimal cost = 0, std::string_view company = "07") {
    Row row{entra::table};
    row.set(entra::emp, company).set(entra::codigo, code).set(entra::quant_e, quantity).set(entra::dataen, date);
    return row.set(entra::compra, cost);
}

Row line(std::string_view code, std::string_view kind, Decimal quantity, Date date, std::string_view company = "07") {
    Row row{saida::table};
    row.set(saida::emp, company).set(saida::codigo, code).set(saida::datal, date);
    return row.set(saida::tipo_c_d, kind).set(saida::quantidade, quantity);
}

class MovementSum : public testing::Test {
protected:
    MovementSum() {
        root.files().makeFolder(folders.company);
        for (const auto* table : {&estoque::table, &entra::table, &saida::table}) setUpTable(folders.file(*table));
    }

    Table open(const tables::TableDef& table) const { return folders.file(table).open(); }
    void add(const tables::TableDef& table, const std::vector<Row>& rows) const { open(table).appendAll(rows); }

    support::TemporaryRoot root;
    TableFolders folders{root.files(), "C:\\loja", {}, {"07", ""}};
};

TEST_F(MovementSum, CountsByKindCompanyAndDate) {
    const Date february1 = january31 + 1;
    add(entra::table, {entry("1", 10, january31), entry("1", 4, february1), entry("1", 50, january31, 0, "00")});
    add(saida::table, {line("1", "C", 3, january31), line("1", "*", 1, january31), line("1", "D", 2, january31),
                       line("1", "E", "0.5"_d, january31), line("1", "V", 7, january31), line("1", "C", 5, february1),
                       line("1", "C", 9, january31, "00"), line("2", "D", 1, {})});
    open(saida::table).lock(1).value().remove();

    const MovementSums all = sumMovements(folders, productLedger, {"07"});
    const MovementSums atDate = sumMovements(folders, productLedger, {"07", january31});
    const MovementSums everyCompany = sumMovements(folders, productLedger, {"", january31});

    EXPECT_EQ(all.balanceOf("1"), "10.5"_d) << "10 + 4 - 1 + 2 + 0.5 - 5: the deleted sale of 3 left out";
    EXPECT_EQ(atDate.balanceOf("1"), "11.5"_d);
    EXPECT_EQ(everyCompany.balanceOf("1"), "52.5"_d);
    EXPECT_EQ(atDate.balanceOf("2"), 1) << "a line without a date is before any date";
    EXPECT_EQ(all.balanceOf("3"), 0);
}

TEST_F(MovementSum, AComplementaryNotesLinesMoveNoGoodsOfAProductOrOfALot) {
    add(entra::table, {entry("1", 10, january31).set(entra::lote, "L1")});
    Row sold = line("1", "C", 3, january31).set(saida::nota, "0200001").set(saida::lote, "L1");
    Row complement = line("1", "C", 2, january31).set(saida::nota, "C100001").set(saida::lote, "L1");
    Row complementReturn = line("1", "D", 4, january31).set(saida::nota, "C100002");
    add(saida::table, {sold, complement, complementReturn});

    EXPECT_EQ(sumMovements(folders, productLedger, {"07"}).balanceOf("1"), 7);
    EXPECT_EQ(sumLotMovements(open(entra::table), open(saida::table)).at(lotKey("1", "L1")), 7);
    EXPECT_FALSE(movesGoods(complement));
    EXPECT_EQ(issueDirection(complementReturn), 0);
    EXPECT_EQ(issueDirection(sold), -1);
}

TEST_F(MovementSum, KeepsTheCostOfTheLastEntryWithinTheDate) {
    add(entra::table, {entry("1", 1, january31, "5.00"_d), entry("1", 1, january31, 0), entry("2", 1, january31, 4),
                       entry("2", 1, january31, "6.50"_d), entry("2", 1, january31 + 1, 9)});

    const MovementSums sums = sumMovements(folders, productLedger, {"07", january31});

    EXPECT_EQ(sums.of("1").lastCost, 0);
    EXPECT_EQ(sums.of("2").lastCost, "6.50"_d);
}

TEST_F(MovementSum, AtADateGoesToATableOfItsOwnAndLeavesTheLiveBalances) {
    add(estoque::table, {product("1", 99, 3), product("2", 99, 3), product("1", 42, 3, "00")});
    add(entra::table,
        {entry("1", 10, january31, "5.00"_d), entry("2", 6, january31, 0), entry("1", 20, january31 + 1, 8)});
    add(saida::table, {line("1", "C", 4, january31), line("2", "C", 1, january31 + 1)});

    const Table result = writeBalancesAt({folders, productLedger, "07", january31, "C:\\loja\\ESTLOCAL"});

    std::vector<std::string> listed;
    for (const Row& row : result.rows())
        listed.push_back(row[estoque::quant].toString() + "@" + row[estoque::compra].toString());
    EXPECT_THAT(listed, ElementsAre("6@5", "6@3", "42@3"));
    std::vector<Decimal> live;
    for (const Row& row : open(estoque::table).rows()) live.push_back(row[estoque::quant]);
    EXPECT_THAT(live, ElementsAre(99, 99, 42));

    // Over the movements of every company, the balance alone: each product keeps its cost.
    const Table balancesOnly = writeBalancesAt({folders, productLedger, "", january31, "C:\\loja\\ESTLOCA2", false});
    listed.clear();
    for (const Row& row : balancesOnly.rows())
        listed.push_back(row[estoque::quant].toString() + "@" + row[estoque::compra].toString());
    EXPECT_THAT(listed, ElementsAre("6@3", "6@3", "6@3"));
}

}  // namespace
}  // namespace orvak::common
