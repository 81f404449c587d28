/*
 * Keeps a date as one serial day number and goes through std::chrono when year, month or day is
 * needed. The text readers cut out digits, partValue turns them into numbers, and the constructor
 * decides whether there is such a day. A part that cannot be read therefore ends as serial 0, the
 * empty date. DateTime builds on this by carrying whole days into its date.
 */
#include "platform/base/date.h"

#include <algorithm>
#include <chrono>
#include <ostream>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak {
namespace {

namespace chrono = std::chrono;

constexpr int lastYear = 9999;
constexpr int firstTwoDigitYear = 1950;
// The day before 1 January of the year 1, so that day gets serial 1 and 0 stays free for the empty
// date.
constexpr chrono::sys_days dayZero = chrono::year{0} / 12 / 31;
constexpr std::int64_t lastSerial = (chrono::sys_days{chrono::year{lastYear} / 12 / 31} - dayZero).count();

chrono::year_month_day partsOf(std::int32_t serial) {
    return dayZero + chrono::days{serial};
}

/// -1, which no part of a date can be, unless the text is one to four digits.
int partValue(std::string_view digits) {
    if (digits.size() > 4 || !allDigits(digits)) return -1;
    int value = 0;
    for (const char digit : digits) value = value * 10 + (digit - '0');
    return value;
}

}  // namespace

Date::Date(int year, int month, int day) {
    // The ranges are checked first, so that the -1 of partValue never reaches chrono's unsigned
    // months and days. What passes may still be no day, such as 31 April, and ok() refuses it
    // below.
    if (year < 1 || year > lastYear || month < 1 || month > 12 || day < 1 || day > 31) return;
    const chrono::year_month_day parts = chrono::year{year} / month / day;
    if (parts.ok()) serial_ = static_cast<std::int32_t>((chrono::sys_days{parts} - dayZero).count());
}

std::optional<Date> Date::parse(std::string_view text) {
    if (text.find_first_not_of(" /") == std::string_view::npos) return Date{};
    const auto parts = split(text, '/');
    if (parts.size() != 3) return std::nullopt;

    const std::string yearText = trim(parts[2]);
    int year = partValue(yearText);
    // 49 would be 1949, before 1950, so it becomes 2049; 50 becomes 1950. Without the test for -1,
    // a year of "x" would turn into 1999.
    if (year >= 0 && yearText.size() <= 2) year += year + 1900 >= firstTwoDigitYear ? 1900 : 2000;
    const Date date{year, partValue(trim(parts[1])), partValue(trim(parts[0]))};
    return date.empty() ? std::nullopt : std::optional{date};
}

Date Date::fromYmd(std::string_view text) {
    if (text.size() != 8) return {};
    return {partValue(text.substr(0, 4)), partValue(text.substr(4, 2)), partValue(text.substr(6, 2))};
}

Date Date::fromIso(std::string_view text) {
    // The length is tested before the dashes are looked up; whatever follows the tenth character
    // is ignored.
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return {};
    return {partValue(text.substr(0, 4)), partValue(text.substr(5, 2)), partValue(text.substr(8, 2))};
}

int Date::year() const {
    return empty() ? 0 : static_cast<int>(partsOf(serial_).year());
}

int Date::month() const {
    return empty() ? 0 : static_cast<int>(static_cast<unsigned>(partsOf(serial_).month()));
}

int Date::day() const {
    return empty() ? 0 : static_cast<int>(static_cast<unsigned>(partsOf(serial_).day()));
}

Weekday Date::weekday() const {
    return static_cast<Weekday>(chrono::weekday{partsOf(serial_)}.c_encoding() + 1);
}

Date Date::plusMonths(int months) const {
    if (empty()) return {};
    // Months are counted from 0 so that division splits them again: January 2020 less one month is
    // 24239, which gives year 2019 and remainder 11, December.
    const int monthsSinceYearZero = year() * 12 + (month() - 1) + months;
    const Date first{monthsSinceYearZero / 12, monthsSinceYearZero % 12 + 1, 1};
    // From 31/01/2020, one month on, the sum runs over to 02/03/2020 and the month's last day,
    // 29/02/2020, wins as the earlier.
    return std::min(first + (day() - 1), first.lastOfMonth());
}

Date Date::firstOfMonth() const {
    return {year(), month(), 1};
}

Date Date::lastOfMonth() const {
    if (empty()) return {};
    const auto last = chrono::year{year()} / month() / chrono::last;
    return {year(), month(), static_cast<int>(static_cast<unsigned>(last.day()))};
}

std::string Date::toString() const {
    return empty() ? "  /  /    " : format("{:02}/{:02}/{:04}", day(), month(), year());
}

std::string Date::shortText() const {
    constexpr int century = 100;
    return empty() ? "  /  /  " : format("{:02}/{:02}/{:02}", day(), month(), year() % century);
}

std::string Date::ymd() const {
    return empty() ? spaces(8) : format("{:04}{:02}{:02}", year(), month(), day());
}

std::string Date::iso() const {
    return empty() ? "" : format("{:04}-{:02}-{:02}", year(), month(), day());
}

Date operator+(Date date, int days) {
    // Added in 64 bits, so the sum cannot overflow before its range is checked.
    const std::int64_t serial = std::int64_t{date.serial_} + days;
    if (date.empty() || serial < 1 || serial > lastSerial) return {};
    date.serial_ = static_cast<std::int32_t>(serial);
    return date;
}

int operator-(Date later, Date earlier) {
    return later.empty() || earlier.empty() ? 0 : later.serial_ - earlier.serial_;
}

std::ostream& operator<<(std::ostream& out, Date date) {
    return out << date.toString();
}

DateTime DateTime::plusSeconds(std::int64_t seconds) const {
    const auto sinceMidnight = chrono::hours{hour} + chrono::minutes{minute} + chrono::seconds{second + seconds};
    // floor rounds down for negative times too: 00:10:00 less 3601 seconds is -3001, which is day
    // -1 and 83399 seconds, 23:09:59. Cutting towards zero would leave a negative time of day.
    const auto days = chrono::floor<chrono::days>(sinceMidnight);
    const chrono::hh_mm_ss time{sinceMidnight - days};
    return {.date = date + static_cast<int>(days.count()),
            .hour = static_cast<int>(time.hours().count()),
            .minute = static_cast<int>(time.minutes().count()),
            .second = static_cast<int>(time.seconds().count())};
}

std::string DateTime::timeText() const {
    return format("{:02}:{:02}:{:02}", hour, minute, second);
}

std::string DateTime::toString() const {
    return date.toString() + " " + timeText();
}

std::string DateTime::iso() const {
    return date.iso() + "T" + timeText();
}

}  // namespace orvak
