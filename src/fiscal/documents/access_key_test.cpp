/*
 * Checks the check digit on known keys, then a key's way to text and back.
 */
#include "fiscal/documents/access_key.h"

#include <gtest/gtest.h>

namespace orvak::documents {
namespace {

TEST(AccessKey, EndsInItsModulo11Digit) {
    EXPECT_EQ(withCheckDigit(std::string(43, '0')).back(), '0');
    // Five rounds of weights make 220 and the last three 9; 229 leaves 9, so 11 - 9 = 2.
    EXPECT_EQ(withCheckDigit(std::string(43, '1')).back(), '2');
    // The example of the taxpayer's manual.
    EXPECT_EQ(withCheckDigit("5206043300991100250655012000000780026730161").back(), '5');
}

TEST(AccessKey, IsReadBackOnlyWhenWholeAndUndamaged) {
    const AccessKey key{"35", yearMonthOf({2021, 1, 15}), "11222333000181", Model::nfce, 2, 45, '9', numericCodeOf(45)};
    std::string text = key.text();
    EXPECT_EQ(text.substr(0, 43), "3521011122233300018165002000000045945000000");
    EXPECT_EQ(AccessKey::parse(text)->text(), text);

    EXPECT_FALSE(AccessKey::parse(text.substr(1)));
    // This digit weighs 6: the sum goes from 392 to 434 and the digit due from 4 to 6.
    text[30] = '7';
    EXPECT_FALSE(AccessKey::parse(text));
}

}  // namespace
}  // namespace orvak::documents
