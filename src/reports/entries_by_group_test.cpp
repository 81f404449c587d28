/*
 * Checks which entries are listed and in what order by comparing just their codes, then runs the
 * screen with keys to see the listing open and the dates return to their defaults.
 */
#include "reports/entries_by_group.h"

#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using namespace entryLine;

class EntriesByGroup : public support::ShopTest {
protected:
    // Of the seven entries, three never appear: the TRANS1 and ACERTO notes and the one of company
    // 01. 779 stands before 77 on the same day, so the sort shows in the result, and 770 has no
    // product.
    EntriesByGroup() {
        shop.empty(data::estoque::table);
        shop.add(data::estoque::table,
                 "emp|codigo|desc|grupo\n00|77|ANEL|JOIAS\n00|779|BRINCO|JOIAS\n00|1001|CAMISA|MALHA");
        shop.empty(data::entra::table);
        shop.add(data::entra::table,
                 "emp|codigo|quant_e|n_fiscal|dataen\n"
                 "00|779|2|000001|20260303\n"
                 "00|77|1|000001|20260303\n"
                 "00|1001|5|000002|20260302\n"
                 "00|770|4|000003|20260304\n"
                 "00|77|9|TRANS1|20260303\n"
                 "00|77|9|ACERTO|20260303\n"
                 "01|77|9|000004|20260303");
    }

    // std::get throws if the code column ever stops holding text, which fails the test.
    std::vector<std::string> codes(const EntryFilters& filters) {
        std::vector<std::string> listed;
        const WorkTable table = entriesByGroup(station, filters);
        for (const WorkTable::Row& line : table.rows()) listed.push_back(std::get<std::string>(line[code]));
        return listed;
    }

    EntryFilters week{.first = Date{2026, 3, 1}, .last = Date{2026, 3, 9}};
};

// The filters pile up: the code stays "77" when the group is added. 1001 comes first at the start
// because its date is a day earlier.
TEST_F(EntriesByGroup, ListsTheEntriesByDateAndCodeWithTheirFilters) {
    EXPECT_EQ(codes(week), (std::vector<std::string>{"1001", "77", "779", "770"}));
    week.code = "77";
    EXPECT_EQ(codes(week), (std::vector<std::string>{"77", "779", "770"}));
    week.group = "JOIAS";  // 770 is no longer registered
    EXPECT_EQ(codes(week), (std::vector<std::string>{"77", "779"}));
}

TEST_F(EntriesByGroup, LeavingTheGroupRuns) {
    cashier.start([&] { showEntriesByGroup(station); }).expectScreen("rentra1").enter("01032026").enter("09032026");
    // The empty enter passes over the code; tab then leaves the group, and that alone starts the
    // report.
    cashier.enter().press(forms::Key::tab).expectText("BRINCO").press(forms::Key::escape).expectScreen("rentra1");
    // The typed 01/03/2026 has given way to the station's day.
    cashier.expectValue("Data Inicial", "10/03/2026");
}

}  // namespace
}  // namespace orvak::reports
