/*
 * Checks Date and DateTime at their edges: days that do not exist, two-digit years, leap years,
 * month ends, midnight and the empty date.
 */
#include "platform/base/date.h"

#include <gtest/gtest.h>

namespace orvak {
namespace {

TEST(Date, ReadsOnlyDaysThatExist) {
    EXPECT_EQ(Date::parse("29/02/2020"), Date(2020, 2, 29));
    EXPECT_EQ(Date::parse("1/2/49  "), Date(2049, 2, 1));
    EXPECT_EQ(Date::parse("01/02/50"), Date(1950, 2, 1));
    EXPECT_EQ(Date::parse("  /  /    "), Date{});
    // The first three name a day or month that does not exist, the fourth lacks its year and the
    // last has no slashes.
    for (const char* text : {"29/02/2021", "31/04/2020", "01/13/2020", "01/02/", "hoje"}) {
        EXPECT_EQ(Date::parse(text), std::nullopt) << text;
    }
    EXPECT_EQ(Date::fromYmd("20201231").toString(), "31/12/2020");
    EXPECT_EQ(Date::fromIso("2020-05-20T10:00:00-03:00").ymd(), "20200520");
    // Eight characters pass the length check, but the month is read from " 2", which is not all
    // digits.
    EXPECT_TRUE(Date::fromYmd("2020 231").empty());
}

TEST(Date, CountsAcrossMonthsAndYears) {
    // January and the 28 days of February 2021 take up 59 of the 60 days.
    EXPECT_EQ(Date(2020, 12, 31) + 60, Date(2021, 3, 1));
    EXPECT_EQ(Date(2020, 3, 1) - Date(2020, 2, 1), 29);
    EXPECT_EQ(Date(2020, 1, 31).plusMonths(1), Date(2020, 2, 29));
    EXPECT_EQ(Date(2020, 1, 15).plusMonths(-1), Date(2019, 12, 15));
    EXPECT_EQ(Date(2020, 5, 18).weekday(), Weekday::monday);
    const DateTime night{.date = {2021, 1, 1}, .hour = 0, .minute = 10};
    EXPECT_EQ(night.plusSeconds(-3601).iso(), "2020-12-31T23:09:59");
}

TEST(Date, EmptyStaysEmptyAndSortsFirst) {
    EXPECT_TRUE((Date{} + 30).empty());
    EXPECT_LT(Date{}, Date(1, 1, 1));
    EXPECT_EQ(Date(2020, 1, 1) - Date{}, 0);
    EXPECT_EQ(Date{}.ymd(), "        ");
}

}  // namespace
}  // namespace orvak
