#include "printing/print_test.h"
#include "printing/text/size_grid_page.h"

namespace orvak::printing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class SizeGridPrint : public PrintTest {
protected:
    /// Each line is "kind|code|quantity", at a price of 10.
    void order(const std::vector<std::string>& lines, const GridStyle& style = pgrade) {
        shop.empty(saida::table);
        std::string rows = "nota|unitario|tipo_c_d|codigo|quantidade";
        for (const std::string& line : lines) rows += "\n" + sale + "|10|" + line;
        shop.add(saida::table, rows);
        const Document document = loadSale(station, sale);
        grid = arrangeBySize(document.items, shop.rows(data::grade::table).front(), style);
        text = layOutSizeGrid(document, grid, style);
    }

    /// What stands at that column in each row of the grid.
    std::vector<std::string> cells(std::size_t column) {
        std::vector<std::string> found;
        for (const std::string& line : splitLines(text)) {
            if (line.starts_with("| 7")) found.push_back(trim(mid(line, column, 3)));
        }
        return found;
    }

    SizeGrid grid;
    std::string text;
};

TEST_F(SizeGridPrint, EverySizeOfARangeIsCountedAndOneOfNoneOnlyInItsReference) {
    order({"C|70221G 01|1", "C|70221U 01|2", "C|70221XG01|4", "C|702222102|8"});
    EXPECT_THAT(cells(83), ElementsAre("1", "", "", ""));
    EXPECT_THAT(cells(90), ElementsAre("", "2", "", ""));
    EXPECT_THAT(cells(98), ElementsAre("", "", "4", ""));
    EXPECT_THAT(grid.strayReferences, ElementsAre("70222"));
    // Each row's TOT is its whole reference's; the Total line holds only the pieces under a size.
    EXPECT_THAT(cells(102), ElementsAre("7", "7", "7", "8"));
    EXPECT_THAT(text, HasSubstr(">>>" + spaces(11) + "    7"));

    order({"C|70223801|2", "C|70222102|8"}, pgrade1);
    EXPECT_THAT(cells(102), ElementsAre("2", ""));
    EXPECT_THAT(text, HasSubstr(">>>" + spaces(11) + "    2"));
}

TEST_F(SizeGridPrint, AReturnedPieceCountsLikeASoldOne) {
    order({"C|702213801|5", "C|702223801|1", "D|702213801|2", "D|702223801|1"});
    EXPECT_THAT(cells(41), ElementsAre("7", "2"));
    EXPECT_THAT(text, HasSubstr("|  7  |      10,00 |     70,00 |"));
    EXPECT_THAT(text, HasSubstr("|  2  |      10,00 |     20,00 |"));
    EXPECT_THAT(text, HasSubstr(">>>" + spaces(11) + "    9"));
}

TEST_F(SizeGridPrint, ShortReferencesTotalEachColourByItself) {
    order({"C|70223801|2", "C|70225602|3"}, pgrade1);
    EXPECT_THAT(cells(102), ElementsAre("2", "3"));
    EXPECT_THAT(cells(95), ElementsAre("", "3"));
    EXPECT_EQ(occurrences(text, "50,00 |"), 2);
}

TEST_F(SizeGridPrint, BlankLabelsOfTheFirmWipeOutNoQuantity) {
    shop.empty(data::grade::table);
    shop.add(data::grade::table, "tam1\n36");
    order({"C|70221P 01|7"});
    EXPECT_THAT(cells(70), ElementsAre("7"));
}

TEST_F(SizeGridPrint, TheTotalHoldsAllTwentyInstalments) {
    setInSale(nt::valor20, Decimal{100});
    order({"C|702213801|1"});
    EXPECT_THAT(text, HasSubstr("1.350,00\r\n"));
    EXPECT_THAT(text, HasSubstr("0100001-20"));
}

TEST_F(SizeGridPrint, LongOrdersGetAHeaderOnEachPageAndEmptyOnesNothing) {
    std::vector<std::string> lines;
    for (int reference = 70001; reference <= 70018; ++reference) lines.push_back(format("C|{}3801|1", reference));
    order(lines);
    EXPECT_THAT(text, HasSubstr("+\f\r\n\x0F+---"));
    EXPECT_LT(text.find("| 70017"), text.find("PAG:002"));
    EXPECT_GT(text.find("| 70018"), text.find("PAG:002"));
    order({});
    EXPECT_THAT(text, IsEmpty());
}

}  // namespace
}  // namespace orvak::printing
