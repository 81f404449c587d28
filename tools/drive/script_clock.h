#pragma once

#include <mutex>
#include <optional>
#include <string_view>

#include "platform/base/clock.h"

namespace orvak::drive {

/// The clock that a script sets, so that day openings, closings and dates can be tried without touching the
/// computer's: it goes on from the moment it was set, or stands still there when frozen. Unset, it is the computer's.
class ScriptClock final : public Clock {
public:
    [[nodiscard]] DateTime now() const override;

    /// Moves it to `moment`; it stays frozen or moving as it was.
    void set(DateTime moment);
    void freeze();

private:
    [[nodiscard]] DateTime moving() const;

    mutable std::mutex mutex_;
    SystemClock computer_;
    /// Seconds from the computer's clock to this one.
    std::int64_t offset_ = 0;
    std::optional<DateTime> frozenAt_;
};

/// "2026-03-10 23:59:50"; nothing when it is not such a moment.
std::optional<DateTime> parseMoment(std::string_view text);

}  // namespace orvak::drive
