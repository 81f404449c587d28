/*
 * Checks the codes proposed for new customers, suppliers, employees and products against tables
 * filled with chosen codes. A test sets the rows, the terminal or the code width first and then
 * asks for the next code, which is only proposed and never stored.
 */
#include "common/numbering/next_codes.h"

#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "data/tables/funciona.h"
#include "data/tables/matprim.h"
#include "platform/base/text.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

class NextCodes : public support::ShopTest {
protected:
    // Leaves exactly one row for each given code in the table. The company field `emp` is filled
    // only where the table has one.
    void keepOnly(const tables::TableDef& table, const std::vector<std::string>& codes) {
        shop.empty(table);
        std::vector<tables::Row> rows;
        for (const std::string& code : codes) {
            tables::Row& row = rows.emplace_back(table).setValue("codigo", code);
            if (row.has("emp")) row.setValue("emp", station.emp());
        }
        station.open(table).appendAll(rows);
    }
};

TEST_F(NextCodes, CustomersFollowTheHighestNumericCodeOfAnyTerminal) {
    // The highest code with digits in its last five places counts, whatever its terminal. With
    // 0100051 and 0200050 that is 50, so 51 is tried, found taken, and 52 proposed. After 99999
    // the count comes round to 0, which is reserved, and goes on to 1.
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "0100001"},
        {{"0000000", "0200041"}, "0100042"},
        {{"0100041", "01ABC12"}, "0100042"},
        {{"0100051", "0200050"}, "0100052"},
        {{"01ABC12"}, "0100001"},
        {{"0299999"}, "0100001"},
    };
    for (const auto& [codes, next] : cases) {
        keepOnly(data::cliente::table, codes);
        EXPECT_EQ(nextCustomerCode(station).value(), next);
    }
}

TEST_F(NextCodes, ThreeDigitCodesGoRoundAndThenRunOut) {
    keepOnly(data::forneced::table, {"01998", "01999"});
    // 1999 + 1 leaves 0 when divided by 1000, and for suppliers 000 is an ordinary code.
    EXPECT_EQ(nextSupplierCode(station).value(), "01000");

    std::vector<std::string> all;
    for (int number = 1000; number < 2000; ++number) all.push_back(zeroPadded(number, 5));
    keepOnly(data::forneced::table, all);
    EXPECT_EQ(nextSupplierCode(station).error().message(),
              "Não há mais códigos livres de fornecedor para o terminal 01");

    shop.config(data::config::nterminal, "3");
    EXPECT_EQ(nextEmployeeCode(station).value(), "03001");
}

TEST_F(NextCodes, ProductsHaveTheConfiguredWidth) {
    keepOnly(data::estoque::table, {"00000000000019", "ABC"});
    // `ABC` is passed over for having no digits, and 19 + 1 is padded to fourteen places.
    EXPECT_EQ(nextProductCode(station, data::estoque::table).value(), "00000000000020");
    EXPECT_EQ(nextShortProductCode(station).value(), "20");
    EXPECT_EQ(nextProductCode(station, data::matprim::table).value(), "00000000000001");

    shop.switches().tmcod = 3;
    keepOnly(data::estoque::table, {});
    // In an empty table even the short code gets its leading zeros.
    EXPECT_EQ(nextShortProductCode(station).value(), "001");
    keepOnly(data::estoque::table, {"999"});
    // After 999 comes 1000, which no longer fits three digits; product codes do not go round.
    EXPECT_FALSE(nextProductCode(station, data::estoque::table));
}

}  // namespace
}  // namespace orvak::common
