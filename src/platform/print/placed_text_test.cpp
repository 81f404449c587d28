/*
 * Each test places fields on a fresh page and compares the whole text, so line ends, filler blanks
 * and printer commands are checked byte by byte.
 */
#include "platform/print/placed_text.h"

#include <gtest/gtest.h>

#include "platform/print/control_codes.h"

namespace orvak::print {
namespace {

TEST(PlacedText, ReachesRowsWithLineEndsAndColumnsWithBlanks) {
    PlacedText page;
    page.at(1, 2, "ação");
    page.at(1, 8, "b", "c");
    page.at(3, 0, "d");
    EXPECT_EQ(page.text(), "\r\n  ação  bc\r\n\r\nd");
}

TEST(PlacedText, ALaterFieldReplacesWhatItCovers) {
    PlacedText page;
    page.at(0, 0, "--------");
    page.at(0, 2, "é b");
    EXPECT_EQ(page.text(), "--é b---");
}

TEST(PlacedText, PrinterCommandsTakeNoColumn) {
    PlacedText page;
    page.at(0, 0, control::condensed, control::bold, "a");
    page.at(0, 3, "b", control::boldOff);
    page.at(1, 2, control::normalLines);
    EXPECT_EQ(page.text(), "\x0F\033Ea  b\033F\r\n  \0332");
}

// The blanks struck at columns 1 and 2 leave "$" and the blank there, and "12" lands in columns 3
// and 4. Column 5 is never written and prints as a gap; then "c" replaces "b".
TEST(PlacedText, StrikingALineAgainLeavesWhatItsBlanksCover) {
    PlacedText page;
    page.at(0, 0, "R$  ");
    page.over(0, 1, "  12");
    page.at(0, 6, "ab");
    page.over(0, 6, " c");
    EXPECT_EQ(page.text(), "R$ 12 ac");
}

TEST(PlacedText, TheEndOfARowFollowsItsLastCharacter) {
    PlacedText page;
    page.at(1, 4, "abc", control::bold);
    page.at(1, 0, "x");
    page.atRowEnd(control::boldOff);
    // Without pieces this only moves; the new row has no characters, so its end is column 0.
    page.at(2, 0);
    page.atRowEnd(control::condensed);
    EXPECT_EQ(page.text(), "\r\nx   abc\033E\033F\r\n\x0F");
}

TEST(PlacedText, AnEarlierRowLiesOnTheNextPage) {
    PlacedText page;
    page.at(2, 0, "a");
    // Row 1 lies above row 2, so a form feed comes first, then one line end down to row 1.
    page.at(1, 0, "b");
    page.eject();
    EXPECT_EQ(page.text(), "\r\n\r\na\f\r\nb\f");
}

}  // namespace
}  // namespace orvak::print
