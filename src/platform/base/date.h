#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace orvak {

enum class Weekday { sunday = 1, monday, tuesday, wednesday, thursday, friday, saturday };

/// A day of the years 1 to 9999, or the empty date of a field that nobody filled. The empty date sorts first, its
/// parts are 0, and adding days to it leaves it empty.
class Date {
public:
    constexpr Date() = default;
    /// Empty when there is no such day.
    Date(int year, int month, int day);

    /// "31/12/2020"; the year may have two digits (1950 to 2049). Blanks and slashes alone give the empty date.
    [[nodiscard]] static std::optional<Date> parse(std::string_view text);
    /// "20201231"; empty for anything else.
    [[nodiscard]] static Date fromYmd(std::string_view text);
    /// A text that begins "2020-12-31"; empty for anything else.
    [[nodiscard]] static Date fromIso(std::string_view text);

    [[nodiscard]] constexpr bool empty() const { return serial_ == 0; }
    [[nodiscard]] int year() const;
    [[nodiscard]] int month() const;
    [[nodiscard]] int day() const;
    [[nodiscard]] Weekday weekday() const;

    /// The same day some months on, or that month's last day when it is shorter.
    [[nodiscard]] Date plusMonths(int months) const;
    [[nodiscard]] Date firstOfMonth() const;
    [[nodiscard]] Date lastOfMonth() const;

    /// "31/12/2020"; "  /  /    " when empty.
    [[nodiscard]] std::string toString() const;
    /// "31/12/20"; "  /  /  " when empty.
    [[nodiscard]] std::string shortText() const;
    /// "20201231"; eight blanks when empty.
    [[nodiscard]] std::string ymd() const;
    /// "2020-12-31"; "" when empty.
    [[nodiscard]] std::string iso() const;

    friend Date operator+(Date date, int days);
    friend Date operator-(Date date, int days) { return date + -days; }
    /// The days from `earlier` to `later`; 0 when either is empty.
    friend int operator-(Date later, Date earlier);
    friend constexpr std::strong_ordering operator<=>(const Date&, const Date&) = default;

private:
    std::int32_t serial_ = 0;  ///< 1 is the first of January of the year 1.
};

std::ostream& operator<<(std::ostream& out, Date date);

/// A moment on the wall clock, to the second.
struct DateTime {
    Date date;
    int hour = 0;
    int minute = 0;
    int second = 0;

    [[nodiscard]] DateTime plusSeconds(std::int64_t seconds) const;
    /// "23:59:07"
    [[nodiscard]] std::string timeText() const;
    /// "31/12/2020 23:59:07"
    [[nodiscard]] std::string toString() const;
    /// "2020-12-31T23:59:07"
    [[nodiscard]] std::string iso() const;

    friend constexpr std::strong_ordering operator<=>(const DateTime&, const DateTime&) = default;
};

}  // namespace orvak
