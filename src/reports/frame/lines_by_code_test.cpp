#include "reports/frame/lines_by_code.h"

#include <gtest/gtest.h>

#include "platform/base/format.h"

namespace orvak::reports {
namespace {

// Room for one code makes it grow at the second, and then again and again, with every line kept.
TEST(LinesByCode, FindsEachCodesFirstLineAsItGrows) {
    LinesByCode lines{1};
    constexpr int codes = 5'000;
    for (int line = 0; line < codes; ++line) lines.add(format("{:06}", line * 7), static_cast<std::size_t>(line));
    EXPECT_FALSE(lines.add("000007", 99));
    EXPECT_TRUE(lines.add("", 123));
    for (int line = 0; line < codes; ++line) {
        ASSERT_EQ(lines.find(format("{:06}", line * 7)), static_cast<std::size_t>(line)) << line;
    }
    EXPECT_EQ(lines.find("000007"), 1U);
    EXPECT_EQ(lines.find(""), 123U);
    EXPECT_FALSE(lines.find("000001"));
    EXPECT_FALSE(lines.find("0000070"));
}

}  // namespace
}  // namespace orvak::reports
