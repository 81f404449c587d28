/*
 * Writes two rows, one full and one blank, in each form, reads the text into a second table and
 * expects the same text out again, with an irregular line added each time.
 */
#include "platform/tables/text_rows.h"

#include "platform/tables/test_fixture.h"

namespace orvak::tables::sample {
namespace {

class TextRows : public Fixture {
protected:
    // The memo sits between two written fields, so a memo that was not left out would shift the
    // positions.
    static constexpr FieldSpec shortFields[]{codigo, obs, quant, data, ativo};

    TextRows() {
        items.append(item("É,\"x\"", "", "-1.5"_d).set(data, {2024, 1, 31}).set(ativo, true).set(obs, "fica"));
        items.append(items.blank());
    }

    Table items = file().create(shortFields);
    Table copy = file().at("copia").create(shortFields);
};

TEST_F(TextRows, FixedWidthGoesOutAndComesBack) {
    // Of the four blanks after the text, one fills `codigo` to 6 characters and three align -1.50
    // in 8; É counts as one character.
    const std::string text = "É,\"x\"    -1.5020240131T\r\n          0.00        F\r\n";
    EXPECT_EQ(toFixedWidth(items.rows()), text);
    appendFixedWidth(copy, text + "curta\n\x1A");
    EXPECT_EQ(toFixedWidth(copy.rows()), text + "curta     0.00        F\r\n");
}

TEST_F(TextRows, DelimitedGoesOutAndComesBack) {
    const std::string text = "\"É,\"\"x\"\"\",-1.50,20240131,T\r\n\"\",0.00,,F\r\n";
    EXPECT_EQ(toDelimited(items.rows()), text);
    appendDelimited(copy, text);
    appendDelimited(copy, "3\"4;7;31/12/2023;T;sobra", {.separator = ';'});
    EXPECT_EQ(toDelimited(copy.rows()), text + "\"3\"\"4\",7.00,20231231,T\r\n");
}

}  // namespace
}  // namespace orvak::tables::sample
