/*
 * Checks minute counts, clock texts and decimal hours at their edges.
 */
#include "common/text/time_arithmetic.h"

#include <gtest/gtest.h>

namespace orvak::common {
namespace {

TEST(TimeArithmetic, WritesMinutesAsHoursAndMinutes) {
    // 59999 minutes are 999 hours and 59, the most that three digits hold. At 60000 the hours turn
    // to asterisks while the minutes still show.
    const std::pair<Decimal, std::string> cases[]{{0, "00000"},      {125, "00205"},      {59'999, "99959"},
                                                  {60'000, "***00"}, {"59.6"_d, "00060"}, {-125, "00205"}};
    for (const auto& [minutes, text] : cases) EXPECT_EQ(hoursAndMinutes(minutes), text) << minutes;
}

TEST(TimeArithmetic, ReadsClockTexts) {
    // The order of the two ends does not matter: 1380 and 60 minutes lie 1320 apart, which is 22
    // hours.
    EXPECT_EQ(timeBetween("2300", "0100"), "02200");
    EXPECT_EQ(timeBetween("0100", "2300"), "02200");
    EXPECT_EQ(timeBetween("08:30", "0800"), "00030");
    EXPECT_EQ(timeBetween("00205", "0100"), "00105");
    EXPECT_EQ(minutesOf("0830"), 510);
    // The minutes are read from ":3", which holds no number, so only the eight hours count.
    EXPECT_EQ(minutesOf("08:30"), 480);
    EXPECT_EQ(hoursDotMinutes("1.5"_d), "1.3"_d);
    EXPECT_EQ(hoursDotMinutes("2.25"_d), "2.15"_d);
    EXPECT_EQ(hoursDotMinutes(3), 3);
}

}  // namespace
}  // namespace orvak::common
