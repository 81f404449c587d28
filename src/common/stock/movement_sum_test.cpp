/*
 * Builds small goods, entry and sale tables in a temporary folder and checks the balances, lot
 * sums and last costs worked out from them against totals added up by hand. Each test stores its
 * rows through `add` and then runs the sums over the same files, so a row has to be added before
 * the sum that should see it. Rows belong to company "07" unless the test names "00", and
 * `january31` is the last day that a dated sum lets in.
 */
#include "common/stock/movement_sum.h"

#include <gmock/gmock.h>

#include "data/table_setup.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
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

// Sets no `nota`, so a line built here counts as goods without its header being read. A test about
// complements has to add the number itself.
Row line(std::string_view code, std::string_view kind, Decimal quantity, Date date, std::string_view company = "07") {
    Row row{saida::table};
    row.set(saida::emp, company).set(saida::codigo, code).set(saida::datal, date);
    return row.set(saida::tipo_c_d, kind).set(saida::quantidade, quantity);
}

// Gives each test empty goods, entry and sale tables, but no `notasaid`: a test that needs sale
// headers sets that table up itself, and the others sum without one.
class MovementSum : public testing::Test {
protected:
    MovementSum() {
        root.files().makeFolder(folders.company);
        for (const auto* table : {&estoque::table, &entra::table, &saida::table}) setUpTable(folders.file(*table));
    }

    Table open(const tables::TableDef& table) const { return folders.file(table).open(); }
    void add(const tables::TableDef& table, const std::vector<Row>& rows) const { open(table).appendAll(rows); }

    // Has to stay above `folders`, which is initialised from `root.files()`; members are built in
    // the order they are declared.
    support::TemporaryRoot root;
    TableFolders folders{root.files(), "C:\\loja", {}, {"07", ""}};
};

TEST_F(MovementSum, CountsByKindCompanyAndDate) {
    const Date february1 = january31 + 1;
    add(entra::table, {entry("1", 10, january31), entry("1", 4, february1), entry("1", 50, january31, 0, "00")});
    add(saida::table, {line("1", "C", 3, january31), line("1", "*", 1, january31), line("1", "D", 2, january31),
                       line("1", "E", "0.5"_d, january31), line("1", "V", 7, january31), line("1", "C", 5, february1),
                       line("1", "C", 9, january31, "00"), line("2", "D", 1, {})});
    // Record numbers start at 1, so this deletes the first line added, the "C" sale of 3.
    open(saida::table).lock(1).value().remove();

    const MovementSums all = sumMovements(folders, productLedger, {"07"});
    // The bound includes its own day: the entry of 4 and the sale of 5, both of February 1, drop
    // out, which leaves 10 - 1 + 2 + 0.5 = 11.5.
    const MovementSums atDate = sumMovements(folders, productLedger, {"07", january31});
    // An empty company adds the movements of "00" under the same code: 11.5 + 50 - 9 = 52.5.
    const MovementSums everyCompany = sumMovements(folders, productLedger, {"", january31});

    EXPECT_EQ(all.balanceOf("1"), "10.5"_d) << "10 + 4 - 1 + 2 + 0.5 - 5: the deleted sale of 3 left out";
    EXPECT_EQ(atDate.balanceOf("1"), "11.5"_d);
    EXPECT_EQ(everyCompany.balanceOf("1"), "52.5"_d);
    EXPECT_EQ(atDate.balanceOf("2"), 1) << "a line without a date is before any date";
    EXPECT_EQ(all.balanceOf("3"), 0);
}

// Runs the same six notes through the three ways of judging a line: by its header directly, in the
// product and lot sums that read headers, and by the number alone.
TEST_F(MovementSum, AComplementaryNotesLinesMoveNoGoodsOfAProductOrOfALot) {
    // At terminal "C1": NF-e complements, a note that no header states (its header gone, or not saying yet), and
    // NFC-e sales, whose header says so in its model or in its access key.
    const std::string nfceKey = "3526011234567800019965001000000123100000012" + std::string{"3"};
    struct Case {
        std::string nota;
        // An absent model adds no header row at all, while an empty string adds a header that
        // states no model. For a number beginning with "C" both count as a complement, unless the
        // key tells otherwise.
        std::optional<std::string> model;  ///< No header when empty.
        std::string key;
        bool movesGoods;
    };
    const std::vector<Case> cases{
        {"C100001", "55", "", false}, {"C100002", std::nullopt, "", false}, {"C100003", "", "", false},
        {"C100004", "65", "", true},  {"C100005", "", nfceKey, true},       {"0200001", std::nullopt, "", true},
    };
    setUpTable(folders.file(notasaid::table));
    add(entra::table, {entry("1", 100, january31).set(entra::lote, "L1")});
    std::vector<Row> headers;
    std::vector<Row> lines;
    for (const Case& each : cases) {
        if (each.model) {
            Row header{notasaid::table};
            headers.push_back(header.set(notasaid::nota, each.nota)
                                  .set(notasaid::modelo, *each.model)
                                  .set(notasaid::chavenf, each.key));
        }
        // Each note gets two lines, so note `at` has its sale at `2 * at` and its return at `2 *
        // at + 1`. Only the sale names the lot: a lot is lowered by its lines whatever their type,
        // so a return with "L1" would change the 94 expected below.
        lines.push_back(line("1", "C", 2, january31).set(saida::nota, each.nota).set(saida::lote, "L1"));
        lines.push_back(line("1", "D", 1, january31).set(saida::nota, each.nota));
    }
    add(notasaid::table, headers);
    add(saida::table, lines);

    const GoodsLines goods{open(notasaid::table)};
    for (std::size_t at = 0; at < cases.size(); ++at) {
        EXPECT_EQ(goods.movesGoods(lines[2 * at]), cases[at].movesGoods) << cases[at].nota;
        EXPECT_EQ(goods.issueDirection(lines[2 * at + 1]), cases[at].movesGoods ? 1 : 0) << cases[at].nota;
    }
    // Three notes move goods, each 2 out and 1 back; their lots lose the 2 sold.
    EXPECT_EQ(sumMovements(folders, productLedger, {"07"}).balanceOf("1"), 97);
    // The three notes that move goods take 2 each from the lot: 100 - 3 * 2 = 94.
    EXPECT_EQ(sumLotMovements(open(entra::table), open(saida::table), goods).at(lotKey("1", "L1")), 94);
    // Without headers (a purged archive keeps none) a number that begins with "C" is a complement's.
    EXPECT_EQ(sumMovements(open(entra::table), open(saida::table), {}, {"07"}).balanceOf("1"), 99);
}

// The last entry is the last in stored order, so the order of the rows in `add` decides the
// result. Product 1 ends on an entry without cost and gets 0, not the earlier 5.00; product 2 gets
// 6.50, since the entry at 9 is past the date.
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

    // Product 1 comes to 10 - 4 = 6 and takes the cost 5. Product 2 keeps all 6, its sale being a
    // day late, and its own cost of 3, because its last entry has none. The row of company "00" is
    // carried over with its 42 untouched.
    const Table result = writeBalancesAt({folders, productLedger, "07", january31, "C:\\loja\\ESTLOCAL"});

    std::vector<std::string> listed;
    for (const Row& row : result.rows())
        listed.push_back(row[estoque::quant].toString() + "@" + row[estoque::compra].toString());
    EXPECT_THAT(listed, ElementsAre("6@5", "6@3", "42@3"));
    std::vector<Decimal> live;
    // The live table is opened again after the run, so these values come from its file.
    for (const Row& row : open(estoque::table).rows()) live.push_back(row[estoque::quant]);
    EXPECT_THAT(live, ElementsAre(99, 99, 42));

    // Over the movements of every company, the balance alone: each product keeps its cost.
    const Table balancesOnly = writeBalancesAt({folders, productLedger, "", january31, "C:\\loja\\ESTLOCA2", false});
    listed.clear();
    for (const Row& row : balancesOnly.rows())
        listed.push_back(row[estoque::quant].toString() + "@" + row[estoque::compra].toString());
    // The sums go by code alone here, so the "00" row of product 1 also gets 6 in place of 42.
    EXPECT_THAT(listed, ElementsAre("6@3", "6@3", "6@3"));
}

}  // namespace
}  // namespace orvak::common
