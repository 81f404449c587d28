/*
 * Checks the daily sales table against a small set of notes, and then the screen that prints it.
 * The fixture replaces the note headers with seven rows, of which three count, and `days` flattens
 * each table row to one string so that a whole period compares at once.
 */
#include "reports/sales/sales_per_day.h"

#include "data/tables/notasaid.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

class SalesPerDay : public support::ShopTest {
protected:
    SalesPerDay() {
        shop.empty(data::notasaid::table);
        // Notes 1, 2 and 7 count; 3 fails by `tipo1` "P", 4 by `tipo` "E", 5 by `baixaf` "N" and 6
        // by a zero instalment. Note 2 has amounts in the first and last slots and belongs to
        // another branch.
        shop.add(data::notasaid::table,
                 "nota|data|emp|tipo|tipo1|baixaf|romaneio|total|valor1|valor12\n"
                 "0000001|20260307|00|A|D||12|100.50|100.50|\n"
                 "0000002|20260307|01|A|U||12345678|20|10|10\n"
                 "0000003|20260308|00|A|P|||50|50|\n"
                 "0000004|20260308|00|E|D|||60|60|\n"
                 "0000005|20260308|00|A|D|N||70|70|\n"
                 "0000006|20260309|00|A|D|||80|0|\n"
                 "0000007|20260309|00|A|D||1234567|9.99|9.99|");
    }

    std::vector<std::string> days(const std::string& romaneio = {}) {
        std::vector<std::string> shown;
        const WorkTable table = salesPerDay(station, Date(2026, 3, 7), Date(2026, 3, 9), romaneio);
        for (const WorkTable::Row& line : table.rows()) {
            using namespace dayLine;
            shown.push_back(std::get<Date>(line[data]).toString() + " " + std::get<std::string>(line[dia]) + " " +
                            std::get<Decimal>(line[valor]).toString() + " " +
                            std::get<Decimal>(line[total]).toString());
        }
        return shown;
    }
};

TEST_F(SalesPerDay, EveryDayOfThePeriodWithItsSalesAndWeek) {
    // The first day is 100.50 + 20 = 120.5; the Sunday has only rejected notes and still shows,
    // with 0.
    EXPECT_EQ(days(),
              (std::vector<std::string>{"07/03/2026 Sab 120.5 1", "08/03/2026 Dom 0 2", "09/03/2026 Seg 9.99 2"}));
    EXPECT_EQ(days("12"),
              (std::vector<std::string>{"07/03/2026 Sab 100.5 1", "08/03/2026 Dom 0 2", "09/03/2026 Seg 0 2"}));
    EXPECT_EQ(days("1234567")[0], "07/03/2026 Sab 20 1");
    EXPECT_TRUE(salesPerDay(station, Date(2026, 3, 9), Date(2026, 3, 7), "").rows().empty());
}

TEST_F(SalesPerDay, TheScreenRunsFromTheFinalDateAndStays) {
    cashier.start([&] { showSalesPerDay(station); }).expectScreen("vendres").expectValue("Data Inicial", "08/02/2026");
    cashier.enter("07032026").enter().enter("09032026").expectText("Semana 2").expectText("120,50");
    // The first escape returns from the preview to the fields, with the dates reset; the second
    // leaves the screen.
    cashier.press(forms::Key::escape).expectValue("Data Inicial", "08/02/2026").press(forms::Key::escape);
    cashier.expectFinished();
}

}  // namespace
}  // namespace orvak::reports
