/*
 * Keeps an offset in seconds to the computer's clock, and a fixed moment that takes its place
 * while frozen. The mutex guards both.
 */
#include "drive/script_clock.h"

#include <charconv>

#include "platform/base/text.h"

namespace orvak::drive {
namespace {

constexpr std::int64_t secondsADay = 24 * 60 * 60;

std::int64_t secondsOfDay(const DateTime& moment) {
    return moment.hour * 3600 + moment.minute * 60 + moment.second;
}

std::int64_t secondsBetween(const DateTime& earlier, const DateTime& later) {
    // From the 10th at 10:00:00 to the 11th at 09:00:00 it is 86400 + 32400 - 36000 = 82800
    // seconds; negative when `later` comes first.
    return (later.date - earlier.date) * secondsADay + secondsOfDay(later) - secondsOfDay(earlier);
}

std::optional<int> number(std::string_view text, int most) {
    int value = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.size() != 2 || value > most) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

DateTime ScriptClock::now() const {
    const std::scoped_lock lock{mutex_};
    return frozenAt_ ? *frozenAt_ : moving();
}

// Takes no lock, for its callers hold the mutex, which one thread cannot lock twice.
DateTime ScriptClock::moving() const {
    return computer_.now().plusSeconds(offset_);
}

void ScriptClock::set(DateTime moment) {
    const std::scoped_lock lock{mutex_};
    // Renewed even when frozen, so that another `freeze` counts from the moment last set.
    offset_ = secondsBetween(computer_.now(), moment);
    if (frozenAt_) frozenAt_ = moment;
}

void ScriptClock::freeze() {
    const std::scoped_lock lock{mutex_};
    frozenAt_ = moving();
}

std::optional<DateTime> parseMoment(std::string_view text) {
    const std::string moment = trim(text);
    // The length is checked first, which keeps the indexes and the substr calls below within the
    // text.
    if (moment.size() != 19 || moment[10] != ' ' || moment[13] != ':' || moment[16] != ':') return std::nullopt;
    const Date date = Date::fromIso(std::string_view{moment}.substr(0, 10));
    const auto hour = number(std::string_view{moment}.substr(11, 2), 23);
    const auto minute = number(std::string_view{moment}.substr(14, 2), 59);
    const auto second = number(std::string_view{moment}.substr(17, 2), 59);
    if (date.empty() || !hour || !minute || !second) return std::nullopt;
    return DateTime{.date = date, .hour = *hour, .minute = *minute, .second = *second};
}

}  // namespace orvak::drive
