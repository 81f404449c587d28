/*
 * Checks how a cutting control is opened, how its plan becomes numbered lots and how lots become
 * label rows, then goes once through the screen with a scripted cashier. Plans are written as
 * short text and lots are read back as one string each, so an expectation compares whole lists in
 * stored order.
 */
#include "stock/production/cutting_control.h"

#include "data/tables/abn.h"
#include "data/tables/clote.h"
#include "data/tables/graplan.h"
#include "platform/base/text.h"
#include "stock/production/cutting_control_screen.h"
#include "support/shop/shop.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Key;
using tables::Row;

class CuttingControlTest : public support::ShopTest {
protected:
    // An order has files of its own under the table's folder: for order 123 the plan is `B123.dbf`
    // and the lots are `123B.dbf`.
    tables::TableFile planFile(const std::string& name) const { return station.file(graplan::table).at(name); }

    /// Plan rows written as text, in place of the starting row.
    static void plan(CuttingControl& control, std::string_view rows) {
        control.plan.clear();
        for (const std::string& line : split(std::string{rows}, '\n')) {
            // The colour comes first, then pairs of size heading and pieces: "A|02|10|P|5" is
            // colour A with 10 pieces under 02 and 5 under P. A line such as "C" has no pair and
            // gives a row without pieces.
            const std::vector<std::string> cells = split(line, '|');
            Row row = control.plan.blank().set(graplan::cores, cells[0]);
            for (std::size_t cell = 1; cell + 1 < cells.size(); cell += 2) {
                // The heading must be spelled as in `planSizes()`, since the result is used
                // without a check.
                const auto size = std::ranges::find(planSizes(), cells[cell], &PlanSize::heading);
                row.set(size->field, Decimal::parse(cells[cell + 1]).value());
            }
            control.plan.append(row);
        }
    }

    static std::vector<std::string> lots(const CuttingControl& control) {
        std::vector<std::string> shown;
        for (const Row& lot : control.lots.rows())
            shown.push_back(lot[clote::lote].toString() + " " + lot[clote::cores] + " " + lot[clote::tam] + " " +
                            lot[clote::quant].toString());
        return shown;
    }

    const PlanHeader header{"REF1", "M1", 18, "VESTIDO", Date(2027, 1, 5)};
};

TEST_F(CuttingControlTest, AnOrderStartsItsTablesOnceAndALostLotTableIsMadeAgain) {
    {
        // The block ends the control's life, which releases its files for the openings further
        // down.
        CuttingControl control = openCuttingControl(station, 123).value();
        EXPECT_EQ(shop.column(abn::table, abn::tam), std::vector<std::string>{}) << "a new order empties ABN";
        ASSERT_EQ(control.plan.recordCount(), 1);
        EXPECT_EQ(control.plan.rows().first().value()[graplan::marca], "X");
        EXPECT_EQ(control.lots.rows().first().value()[clote::marca], "X");
        EXPECT_FALSE(openCuttingControl(station, 123)) << "held by this station while it is open";
        // A second row tells a plan that was kept, with two rows, from one started afresh, with
        // one.
        control.plan.append(control.plan.blank().set(graplan::cores, "AZ"));
    }
    EXPECT_TRUE(planFile("B123.dbf").exists());
    EXPECT_TRUE(planFile("123B.dbf").exists());
    EXPECT_TRUE(openCuttingControl(station, 0)) << "order 0 is an order too";
    EXPECT_TRUE(planFile("B0.dbf").exists());

    // Just the lots are removed, so the next opening has to make one table and keep the other.
    ASSERT_TRUE(station.file(clote::table).at("123B.dbf").remove());
    CuttingControl again = openCuttingControl(station, 123).value();
    EXPECT_EQ(again.plan.recordCount(), 2) << "the plan is kept";
    EXPECT_EQ(again.lots.recordCount(), 1) << "the lots start again";
}

TEST_F(CuttingControlTest, NumbersALotForEachColourAndSizeAndDropsTheLotsThatThePlanNoLongerGives) {
    CuttingControl control = openCuttingControl(station, 7).value();
    // Headings 02 and T36 come out as the sizes 2 and 36. The pieces add up to the header's
    // quantity: 10 + 5 + 3 = 18.
    plan(control, "A|02|10|P|5\nB|T36|3\nC");
    generateLots(control, header);
    EXPECT_EQ(lots(control), (std::vector<std::string>{"1 A 2 10", "2 A P 5", "3 B 36 3"}))
        << "the blank starting lot goes, a row without pieces gives none";
    generateLots(control, header);
    EXPECT_EQ(lots(control).size(), 3U) << "generated again, the same lots";

    // The lot of A in size 2 goes and the new one in size 6 has number 1. It still stands last,
    // because the two lots that remain keep their places in the table.
    plan(control, "A|02|0|06/PP|4|P|5\nB|T36|3");
    generateLots(control, header);
    EXPECT_EQ(lots(control), (std::vector<std::string>{"2 A P 5", "3 B 36 3", "1 A 6 4"}))
        << "a size set to nothing keeps no lot, so no number prints twice";
    const Row first = control.lots.rows().first().value();
    EXPECT_EQ(first[clote::xrefer] + "|" + first[clote::descr], "REF1|VESTIDO");

    const std::vector<Row> labels = labelLots(station, control.lots);
    ASSERT_EQ(labels.size(), 1U);
    // Labels follow the stored order of the lots, not their numbers, so lot 1 takes the third
    // place.
    EXPECT_EQ(labels[0][abn::tam] + "|" + labels[0][abn::tam1] + "|" + labels[0][abn::tam2], "P|36|6");
}

TEST_F(CuttingControlTest, PrintsTheLotsThreeToARowAndMakesALostLabelTable) {
    CuttingControl control = openCuttingControl(station, 8).value();
    // Four sizes with pieces give four lots: three fill the first label row and the fourth starts
    // the second.
    plan(control, "A|02|1|04|2|06/PP|3|08/P|4");
    generateLots(control, header);
    // Removed after the lots are generated, so that `labelLots` itself has to make the table.
    ASSERT_TRUE(station.file(abn::table).remove());
    const std::vector<Row> labels = labelLots(station, control.lots);
    ASSERT_EQ(labels.size(), 2U);
    EXPECT_EQ(labels[1][abn::lote], 4);
    EXPECT_TRUE(labels[1][abn::lote1].isZero()) << "the last row has one lot";
    EXPECT_EQ(labelLots(station, control.lots).size(), 2U) << "printed twice, the same";
}

TEST_F(CuttingControlTest, TheScreenPlansAColourAndPrintsItsLots) {
    cashier.start([&] { showCuttingControl(station); }).expectScreen("nordem").enter("45");
    // Typed in lower case; the fields turn it into the capitals expected below.
    cashier.expectScreen("ordem").expectFocus("xrefer").enter("ref9").enter("m2").enter("15");
    cashier.enter("blusa").enter("05/01/2027").expectFocus("graplan");
    // The colour, then the first two sizes of the row: 10 + 5 gives the planned total of 15.
    cashier.enter("AZ").enter("10").enter("5");
    cashier.click("Gerar Controle de Lote").click("Imprimir Relatorio").expectScreen("preview").expectText("REF9");
    // The first escape leaves the preview, the second the screen, which ends the control and lets
    // its file be opened below.
    cashier.press(Key::escape).press(Key::escape).expectFinished();

    const std::vector<Row> planned = station.file(graplan::table).at("B45.dbf").open().rows().toVector();
    ASSERT_FALSE(planned.empty());
    EXPECT_EQ(
        planned[0][graplan::cores] + "|" + planned[0][graplan::xrefer] + "|" + planned[0][graplan::total].toString(),
        "AZ|REF9|15");
    // Two sizes make two lots, which share one label row.
    EXPECT_EQ(shop.rows(abn::table).size(), 1U);
}

}  // namespace
}  // namespace orvak::stock::production
