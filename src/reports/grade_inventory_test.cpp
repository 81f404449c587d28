#include "reports/grade_inventory.h"

#include <fstream>
#include <sstream>

#include "data/tables/estoque.h"
#include "data/tables/grade.h"
#include "platform/base/encoding.h"
#include "support/basics/folders.h"
#include "support/shop/shop.h"

namespace orvak::reports {
namespace {

using testing::HasSubstr;

/// Shirts in letters and two colours, shorts in numbers, a size of no grade, and products of no reference.
class GradeInventory : public support::ShopTest {
protected:
    GradeInventory() {
        shop.empty(data::grade::table);
        shop.add(data::grade::table, "tam1|tam2|tam3\nP|M|G");
        shop.empty(data::estoque::table);
        shop.add(data::estoque::table,
                 "emp|codigo|desc|grupo|quant\n"
                 "00|1001P 01|CAMISA POLO|MALHA|3\n"
                 "00|1001M 01|CAMISA POLO|MALHA|2\n"
                 "00|1001G 02|CAMISA POLO|MALHA|-1\n"
                 "00|10021001|BERMUDA|JEANS|5\n"
                 "00|1003XX01||JEANS|4\n"
                 "00|1004|SEM GRADE|JEANS|9\n"
                 "01|1001P 01|OUTRA EMPRESA|MALHA|50");
    }

    static std::string expected(const std::string& name) {
        std::ostringstream bytes;
        bytes << std::ifstream{support::sourcePath("src/reports/testdata/" + name), std::ios::binary}.rdbuf();
        return fromWindows1252(bytes.str());
    }

    std::string run(const GradeInventoryFilters& filters) {
        std::string text;
        cashier.start([&] { text = gradeInventoryText(station, filters); });
        cashier.expectMessageWith("esta com tamanho fora da grade,verifique.").expectFinished();
        return text;
    }
};

// The expected file was laid out by hand from the page and its cells: never overwrite it with the program's output.
TEST_F(GradeInventory, PlacesEachSizeInItsCellByteForByte) {
    EXPECT_EQ(run({}), expected("grade_inventory.txt"));
}

TEST_F(GradeInventory, TheOptionsChooseTheLinesAndTheirTotals) {
    const std::string negatives = run({.onlyNegative = "S"});
    EXPECT_THAT(negatives, HasSubstr("|  -1   |"));
    EXPECT_TRUE(negatives.ends_with(">>>" + std::string(15, ' ') + "   -1"));  // only the negative balance counts
    EXPECT_THAT(run({.firstGroup = "JEANS", .lastGroup = "JEANS"}), HasSubstr("| 1002| BERMUDA"));
    EXPECT_THAT(run({.firstGroup = "JEANS"}), testing::Not(HasSubstr("| 1002|")));
}

TEST_F(GradeInventory, FiveCharacterReferencesFillTheCellsInOrderAndReadTheGroupRange) {
    shop.switches().referenciacom5digito = true;
    shop.empty(data::estoque::table);
    shop.add(data::estoque::table,
             "emp|codigo|desc|grupo|quant\n"
             "00|10001P 01|CAMISA POLO|MALHA|3\n"
             "00|10001M 01|CAMISA POLO|MALHA|2\n"
             "00|10002P 01|BLUSA|MALHAS|1\n"
             "00|10003P 01|BERMUDA|JEANS|1");
    const std::string text = gradeInventoryText(station, {.firstGroup = "MALHA", .lastGroup = "MALHAZ"});
    // A size with a trailing blank takes the letter set; the quantities stand in order, zeros and all.
    EXPECT_THAT(text, HasSubstr("|10001| CAMISA POLO               |PP|  01 |   0  |     3|     2|     0|"));
    EXPECT_THAT(text, HasSubstr("|10002| BLUSA"));  // a group within the range, not only the two named
    EXPECT_THAT(text, testing::Not(HasSubstr("BERMUDA")));
    EXPECT_THAT(text, HasSubstr("|     PAG:001   |"));
}

TEST_F(GradeInventory, LeavingTheFinalSubgroupMakesThePdfAndAsksToPrint) {
    cashier.start([&] { showGradeInventory(station); }).expectScreen("ivgrad").enter().enter().enter().enter();
    cashier.enter().enter().expectMessageWith("fora da grade").expectMessage("Confirma Impressao");
    cashier.answer(forms::Answer::no).expectFinished();
    EXPECT_EQ(shop.shell.documents, std::vector<os::Path>{station.folders().company / "PEDIDO.PDF"});
}

}  // namespace
}  // namespace orvak::reports
