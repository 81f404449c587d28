// A month of receivables and payables, generated with their sums kept aside: every report of titles must agree with
// those sums to the cent.
#include "data/tables/apagar.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "platform/base/format.h"
#include "reports/titles/open_by_type_and_seller.h"
#include "reports/titles/payables.h"
#include "reports/titles/receivables.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

constexpr int daysOfMarch = 31;
// Also the number of entries needed in the types array, which is indexed by title. 31 days of 3
// titles give 93 receivables.
constexpr int titlesADay = 3;

class MonthOfTitles : public support::ShopTest {
protected:
    MonthOfTitles() {
        std::string receivables = "codigo|numero|valor|pago|dt_emissao|dt_venc|dt_pag|tipo|emp|ope";
        std::string payables = "codigo|numero|valor|juros|pago|dt_emissao|dt_venc|dt_pag|emp";
        const std::array types{"D ", "C ", "U "};
        for (int day = 1; day <= daysOfMarch; ++day) {
            const std::string date = format("202603{:02}", day);
            for (int title = 0; title < titlesADay; ++title) {
                // Whole part and cents both vary with day and title: day 1, title 0 gives 13.03,
                // and day 31, title 2 gives 403 + 14 + 0.55 = 417.55. Uneven cents make a rounding
                // slip show up in the sums.
                const Decimal value = Decimal{day * 13 + title * 7} + Decimal{(day * (title + 3)) % 100} / 100;
                // The first title of each even day is paid in full, 15 in all.
                const bool paid = title == 0 && day % 2 == 0;
                // The third title of every fifth day goes to branch 01, 6 in all. Being a
                // different title from the paid one, it never overlaps with it.
                const std::string branch = title == 2 && day % 5 == 0 ? "01" : "00";
                receivables +=
                    format("\n000000{}|{:07}/{}|{}|{}|{}|{}|{}|{}|{}|99", title + 1, day, title + 1, value.toString(),
                           paid ? value.toString() : "", date, date, paid ? date : "", types[title], branch);
                // The row is already in the table text; only the expected sums skip the other
                // branch.
                if (branch != "00") continue;
                (paid ? received : open) += value;
            }
            // Day 8 owes 232 + 0.1 + 0.05 = 232.15.
            const Decimal owed = Decimal{day * 29} + Decimal{day % 7} / 10 + "0.05"_d;
            // Interest counts only while the payable is open: day 4 adds 116.45 + 1.13 = 117.58 to
            // owing, but day 12, which is settled, adds just its 348.55 to paidOut.
            const Decimal interest = day % 4 == 0 ? "1.13"_d : Decimal{};
            const bool settled = day % 3 == 0;
            // Even days belong to branch 01, yet their amounts enter the sums too, so the payables
            // reports are expected to cover both branches.
            payables += format("\n01001|P{:02}|{}|{}|{}|{}|{}|{}|{}", day, owed.toString(), interest.toString(),
                               settled ? owed.toString() : "", date, date, settled ? date : "", day % 2 ? "00" : "01");
            (settled ? paidOut : owing) += settled ? owed : owed + interest;
        }
        shop.empty(data::receber::table);
        shop.add(data::receber::table, receivables);
        shop.empty(data::apagar::table);
        shop.add(data::apagar::table, payables);
        shop.empty(data::tbpag::table);
        shop.add(data::tbpag::table, "codigo|desc\nD |Dinheiro\nC |Cheque\nU |Duplicata");
    }

    const Period march{Date(2026, 3, 1), Date(2026, 3, 31)};
    // Expected sums filled by the constructor: the two for receivables cover branch 00, the two
    // for payables cover both branches.
    Decimal open;
    Decimal received;
    Decimal owing;
    Decimal paidOut;
};

Decimal columnSum(const WorkTable& table, std::size_t field) {
    Decimal sum;
    for (const WorkTable::Row& line : table.rows()) sum += std::get<Decimal>(line[field]);
    return sum;
}

TEST_F(MonthOfTitles, TheReceivablesReportsAgreeWithTheRowsToTheCent) {
    DueFilters filters = dueDefaults(station.day());
    filters.due = march;
    // All the generated receivables carry operation 99; with no operation excluded, none can drop
    // out on that account.
    filters.exceptOperation.clear();
    const DueTitles due = dueTitles(station, filters);
    ASSERT_EQ(due.table.size(), 72U);  // 93 titles, less 15 paid and 6 of the other branch
    EXPECT_EQ(due.listed, open);
    EXPECT_EQ(columnSum(due.table, dueLine::valor), open);
    // Unlike the listed sum, this one includes the titles already paid.
    EXPECT_EQ(due.allOfPeriod, open + received);
    EXPECT_EQ(columnSum(dueTitlesBySeller(station, filters).table, dueLine::valor), open);
    // Agrees only because the payment type table holds all three types used; a title of another
    // type would be in no row.
    EXPECT_EQ(columnSum(totalsBySpecies(station, march), speciesLine::total), open);
    EXPECT_EQ(columnSum(receivedTitles(station, {march}), receivedLine::valor), received);
    EXPECT_EQ(due.payables, owing);
}

TEST_F(MonthOfTitles, ThePayablesReportsAgreeWithTheRowsToTheCent) {
    const PayableList due = payablesDueIn(station, {march});
    EXPECT_EQ(due.total, owing);
    EXPECT_EQ(columnSum(due.table, payableLine::valor), owing);
    const PayableList paid = payablesPaidIn(station, {march});
    EXPECT_EQ(paid.total, paidOut);
    EXPECT_EQ(columnSum(paid.table, payableLine::valor), paidOut);
}

}  // namespace
}  // namespace orvak::reports
