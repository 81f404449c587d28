/*
 * Runs the zeroing against a small shop whose balances can be worked out by hand, and checks the
 * offsetting lines, the recomputed balances and the refusals. The fixture's stored balances
 * disagree with its movements on purpose: a 9 that is still there shows that nothing was
 * recomputed. Most checks call `zeroStock` directly; the last test goes through the screen and its
 * two questions.
 */
#include "stock/entries/zeroing.h"

#include "common/day/day_guards.h"
#include "data/tables/entra.h"
#include "data/tables/est_ante.h"
#include "data/tables/estoque.h"
#include "data/tables/sai_ante.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "support/shop/shop.h"

namespace orvak::stock {
namespace {

using namespace data;
using testing::ElementsAre;

// The fixture replaces the shop's items, entries and sales before each test, so expected values
// depend on its rows alone.
class StockZeroing : public support::ShopTest {
protected:
    // For the station's company the movements give L1 10 - 4 + 1 = 7, L2 2 - 5 = -3, M1 6 + 50 - 6
    // = 50 and I1 1. Without the "ACFILAL" entry of 50, M1 comes to 0. The item of company 99
    // shares the code L1, to show that neither its balance nor its entry gets mixed in.
    StockZeroing() {
        shop.empty(estoque::table);
        shop.empty(entra::table);
        shop.empty(saida::table);
        const std::string& emp = station.emp();
        shop.add(estoque::table, format("emp|codigo|tipo|quant|quant_a\n{0}|L1|L|9|4\n{0}|L2|L|9|4\n{0}|M1|M|9|4\n"
                                        "{0}|I1|I|9|4\n99|L1|L|9|4",
                                        emp));
        shop.add(entra::table, format("emp|codigo|quant_e|n_fiscal\n{0}|L1|10|000123\n{0}|L2|2|000124\n{0}|M1|6|\n"
                                      "{0}|I1|1|\n{0}|M1|50|ACFILAL\n99|L1|30|000123",
                                      emp));
        shop.add(saida::table, format("emp|codigo|tipo_c_d|quantidade|datal\n{0}|L1|C|4|20260301\n"
                                      "{0}|L1|D|1|20260301\n{0}|L2|C|5|20260420\n{0}|M1|*|6|20260301",
                                      emp));
    }

    /// The zeroing lines of the company, as code, type and quantity.
    std::vector<std::string> zeroingLines() const {
        std::vector<std::string> lines;
        for (const tables::Row& line : shop.rows(saida::table)) {
            if (line[saida::nota] != "ZERA" || line[saida::emp] != station.emp()) continue;
            // Checked inside the helper, so each test that reads the lines also proves that they
            // carry the day before the station's.
            EXPECT_EQ(line[saida::datal], Date(2026, 3, 9));
            lines.push_back(
                format("{} {} {}", line[saida::codigo], line[saida::tipo_c_d], line[saida::quantidade].toString()));
        }
        return lines;
    }
};

// The journal folder alone is enough to make the day check refuse. The balances stay at 9, since
// the check comes before any change.
TEST_F(StockZeroing, WaitsWhileADayClosingCutShortWaitsToBePutBack) {
    shop.files().makeFolder(station.folders().network / std::string{common::dayClosingJournal});
    const Result<void> refused = zeroStock(station, ZeroedKind::products);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error().message(), common::dayClosingCutShortMessage);
    EXPECT_THAT(zeroingLines(), testing::IsEmpty());
    EXPECT_THAT(shop.column(estoque::table, estoque::quant), ElementsAre(9, 9, 9, 9, 9));
}

TEST_F(StockZeroing, OffsetsTheChosenKindAndLeavesTheOtherAtItsMovements) {
    ASSERT_TRUE(zeroStock(station, ZeroedKind::products));

    EXPECT_THAT(zeroingLines(), ElementsAre("L1 C 7", "L2 D 3")) << "10 - 4 + 1; 2 - 5 with a sale of next month";
    // In the order of the fixture: L1 and L2 are offset, M1 is at 0 because its branch entry is
    // gone, I1 follows its single entry, and company 99 keeps its 9.
    EXPECT_THAT(shop.column(estoque::table, estoque::quant), ElementsAre(0, 0, 0, 1, 9));
    // `quant_a` is cleared for all four items of the company, even those outside the chosen kind.
    EXPECT_THAT(shop.column(estoque::table, estoque::quant_a), ElementsAre(0, 0, 0, 0, 4));
    EXPECT_EQ(shop.rows(entra::table).size(), 5) << "the branch's entry is dropped";

    // Raw materials after products: the products keep their zeroing, which an earlier version dropped.
    ASSERT_TRUE(zeroStock(station, ZeroedKind::rawMaterials));
    EXPECT_THAT(zeroingLines(), ElementsAre("L1 C 7", "L2 D 3"));
    EXPECT_THAT(shop.column(estoque::table, estoque::quant), ElementsAre(0, 0, 0, 1, 9));

    ASSERT_TRUE(zeroStock(station, ZeroedKind::everything));
    // The products' offsets are dropped and worked out again to the same quantities, not doubled;
    // I1 gets its first line.
    EXPECT_THAT(zeroingLines(), ElementsAre("I1 C 1", "L1 C 7", "L2 D 3"));
    EXPECT_THAT(shop.column(estoque::table, estoque::quant), ElementsAre(0, 0, 0, 0, 9));
}

/// A balance larger than one sale line keeps is offset by as many lines as it takes, each of them whole.
TEST_F(StockZeroing, ABalanceLargerThanALineKeepsIsOffsetByAsManyLines) {
    shop.empty(entra::table);
    shop.empty(saida::table);
    // 25,000,000.001 splits into two full lines of 9,999,999.999, which leaves 5,000,000.003 for
    // the third.
    shop.add(entra::table, format("emp|codigo|quant_e\n{0}|L1|25000000,001\n{0}|L2|2", station.emp()));
    ASSERT_TRUE(zeroStock(station, ZeroedKind::products));
    EXPECT_THAT(zeroingLines(), ElementsAre("L1 C 9999999.999", "L1 C 9999999.999", "L1 C 5000000.003", "L2 C 2"));
    EXPECT_THAT(shop.column(estoque::table, estoque::quant), ElementsAre(0, 0, 0, 0, 9)) << "each at its movements";
}

TEST_F(StockZeroing, ChangesNothingWhileAnotherStationHoldsATableOrASnapshot) {
    // The snapshot has to exist, because a missing one is skipped and could not block the run.
    station.file(sai_ante::table).create();
    for (const auto* held : {&entra::table, &sai_ante::table}) {
        // `elsewhere` closes at the end of each pass, so the second pass is blocked by the
        // snapshot alone.
        const tables::Table elsewhere = station.file(*held).openExclusive().value();
        const Result<void> result = zeroStock(station, ZeroedKind::products);
        ASSERT_FALSE(result);
        EXPECT_TRUE(tables::isHeld(result.error()));
    }
    EXPECT_THAT(shop.column(estoque::table, estoque::quant), ElementsAre(9, 9, 9, 9, 9));
    EXPECT_TRUE(station.file(sai_ante::table).exists());
    EXPECT_TRUE(zeroingLines().empty());
}

TEST_F(StockZeroing, AsksTwiceAndClosesAfterARun) {
    // The row put in here makes the last check meaningful: the table can end up empty only if the
    // run replaced it.
    station.file(est_ante::table).openOrCreate().append(tables::Row{est_ante::table}.set(est_ante::codigo, "L1"));
    cashier.start([&] { showStockZeroing(station); }).expectScreen("at_zero");
    cashier.click("Produto").expectMessageWith("Zerar estoque ?").answer(forms::Answer::yes);
    // "No" to the second question returns to the form with nothing written.
    cashier.expectMessageWith("Tem Certeza ?").answer(forms::Answer::no).expectScreen("at_zero");
    EXPECT_TRUE(zeroingLines().empty());

    cashier.click("Tudo").answer(forms::Answer::yes).answer(forms::Answer::yes).expectFinished();
    EXPECT_EQ(zeroingLines().size(), 3) << "the raw material nets to zero once its branch entry is dropped";
    EXPECT_TRUE(shop.rows(est_ante::table).empty()) << "the snapshot comes back empty on a single station";
}

}  // namespace
}  // namespace orvak::stock
