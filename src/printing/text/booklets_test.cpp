/*
 * Checks the booklets through the text they produce, for a sale that the fixture keeps in its
 * shop. The tests change the stored sale or add titles, lay the booklet out again and look at
 * fixed rows and columns of the result, so they depend on the positions used in the layout.
 */
#include "printing/text/booklets.h"

#include "printing/print_test.h"

namespace orvak::printing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class Booklets : public PrintTest {
protected:
    // Adds the titles from first to last, both included, with the sale's number in front of the
    // separator.
    void addTitles(std::string_view separator, int first, int last) {
        std::string rows = "numero|tipo|valor";
        for (int n = first; n <= last; ++n) rows += format("\n{}{}{}|U|10", sale, separator, n);
        shop.add(data::receber::table, rows);
    }

    // Loads sale and titles anew at every call, so that whatever a test has stored in between
    // shows up.
    std::string booklet() { return layOutBooklet(loadSale(station, sale), loadTitles(station, sale)); }

    /// The separator and instalment number of each coupon.
    std::vector<std::string> couponsIn(const std::string& text) {
        std::vector<std::string> numbers;
        for (const std::string& row : splitLines(text)) {
            // Column 40 holds the number of the left copy. The seven characters of the sale's
            // number mark a coupon's row, and the four after them hold the separator and the
            // instalment.
            if (mid(row, 40, 7) == sale) numbers.push_back(trim(mid(row, 47, 4)));
        }
        return numbers;
    }
};

TEST_F(Booklets, CouponsComeInTheTextOrderOfTheirNumbers) {
    addTitles("/", 9, 11);
    // The titles /1 and /3 come with the fixture. In text order /10 and /11 stand before /3, since
    // the digit 1 sorts before 3.
    EXPECT_THAT(couponsIn(booklet()), ElementsAre("/1", "/10", "/11", "/3", "/9"));
    addTitles("\\", 1, 2);
    // The slash titles are still stored, but the backslash ones now hide them.
    EXPECT_THAT(couponsIn(booklet()), ElementsAre("\\1", "\\2"));
}

TEST_F(Booklets, ASalePaidOnTheSpotGetsOnlyTheSummary) {
    setInSale(nt::modpag, "1");
    setInSale(nt::n_vezes, Decimal{});
    EXPECT_THAT(couponsIn(booklet()), IsEmpty());
    // Without coupons the summary starts at row 3 and its amounts stand three rows lower, at row
    // 6. The total ends in column 20 and the four characters of 0,00 start in column 42, hence 21
    // blanks.
    EXPECT_THAT(splitLines(booklet()).at(6), HasSubstr("1.200,00" + spaces(21) + "0,00"));
}

TEST_F(Booklets, EverySeventhContinuousCouponIsOneRowShorter) {
    addTitles("/", 4, 7);
    setInSale(nt::n_vezes, Decimal{8});
    const auto rows = splitLines(layOutContinuousBooklet(loadSale(station, sale), loadTitles(station, sale)));
    std::vector<std::size_t> nameRows;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (contains(rows[row], "JOÃO")) nameRows.push_back(row);
    }
    // The steps are 30 rows, except the one from 162 to 191, which leads to the seventh coupon and
    // is 29.
    EXPECT_THAT(nameRows, ElementsAre(12, 42, 72, 102, 132, 162, 191, 221));
}

}  // namespace
}  // namespace orvak::printing
