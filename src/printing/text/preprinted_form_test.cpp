/*
 * Pins the form's sheet change to absolute line numbers, so a line added or lost above them fails
 * the test.
 */
#include "printing/text/preprinted_form.h"

#include "printing/print_test.h"

namespace orvak::printing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using PreprintedForm = PrintTest;

TEST_F(PreprintedForm, TheThirtySecondItemStandsOnTheNextSheet) {
    fillSale(32);
    setInSale(nt::total, Decimal{});
    setInSale(nt::desconto, "12.5"_d);
    const auto lines = splitLines(layOutPreprintedForm(loadSale(station, sale), "A PRAZO"));
    EXPECT_THAT(lines.at(47), HasSubstr("L031"));
    EXPECT_THAT(lines.at(76), StartsWith("0100001" + spaces(20) + "09/03/26"));
    EXPECT_THAT(lines.at(83), StartsWith(" Continuacao da nota ..:"));
    EXPECT_THAT(lines.at(84), HasSubstr("L032"));
    // Item 32 and 24 filler lines come before the totals.
    EXPECT_EQ(lines.at(109), "    TOTAL PECAS ->       32");
    EXPECT_THAT(lines.at(113), HasSubstr("Desconto        0,00 %")) << "of a subtotal of zero";
}

}  // namespace
}  // namespace orvak::printing
