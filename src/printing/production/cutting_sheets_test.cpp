/*
 * Prints both cutting sheets from the same two rows and compares the text, so that listing by
 * colour and adding the colours together can be told apart.
 */
#include "printing/production/cutting_sheets.h"

#include <gmock/gmock.h>

#include "data/tables/gordem.h"
#include "platform/print/output.h"
#include "support/shop/shop.h"

namespace orvak::printing {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;
namespace gordem = data::gordem;

class CuttingSheetsTest : public support::ShopTest {
protected:
    CuttingSheetsTest() {
        // Builds a row with two sizes. The shortage goes to the first one, P, so M is expected to
        // show zero.
        const auto line = [](const std::string& colour, int small, int large, int shortage) {
            tables::Row row{gordem::table};
            row.set(gordem::ordem, "000010").set(gordem::ref, "1001").set(gordem::cor, colour);
            row.set(gordem::tipo, "CAMISA POLO").set(gordem::tam1, "P").set(gordem::tam2, "M");
            row.set(gordem::qtd1, Decimal{small}).set(gordem::qtd2, Decimal{large});
            return row.set(gordem::falta1, Decimal{shortage}).set(gordem::faltatot, Decimal{shortage});
        };
        // Two colours of one reference and type, hence one group. The second colour has no M,
        // which gives an empty size to leave out.
        lines = {line("AZ", 4, 2, -3), line("VM", 1, 0, 0)};
    }

    std::vector<tables::Row> lines;
};

TEST_F(CuttingSheetsTest, PrintsEachColourOrAddsTheColoursOfASizeTogether) {
    const std::string byColour = print::toText(cuttingSheetByColour(station, lines));
    EXPECT_THAT(byColour, HasSubstr("Ordem de Produção 000010"));
    EXPECT_THAT(byColour, ContainsRegex("AZ +P +4 +-3"));
    EXPECT_THAT(byColour, ContainsRegex("VM +P +1 +0"));
    EXPECT_THAT(byColour, Not(ContainsRegex("VM +M"))) << "a size without pieces is left out";

    const std::string bySize = print::toText(cuttingSheet(station, lines));
    // The pieces are 4 + 1 and the shortage is -3 + 0.
    EXPECT_THAT(bySize, ContainsRegex("\\bP +5 +-3"));
    // The only pieces of M come from the first colour, as the second colour's empty slot is passed
    // over.
    EXPECT_THAT(bySize, ContainsRegex("\\bM +2 +0"));
    EXPECT_THAT(bySize, Not(HasSubstr("AZ")));
}

}  // namespace
}  // namespace orvak::printing
