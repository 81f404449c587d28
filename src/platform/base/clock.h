#pragma once

#include <cstdint>

#include "platform/base/date.h"

namespace orvak {

/// Where the program learns the local date and time.
class Clock {
public:
    virtual ~Clock() = default;

    [[nodiscard]] virtual DateTime now() const = 0;
    [[nodiscard]] Date today() const { return now().date; }
};

/// The computer's clock.
class SystemClock final : public Clock {
public:
    [[nodiscard]] DateTime now() const override;
};

/// A clock that stands still until it is moved.
class ManualClock final : public Clock {
public:
    explicit ManualClock(DateTime start) : now_(start) {}

    [[nodiscard]] DateTime now() const override { return now_; }
    void set(DateTime moment) { now_ = moment; }
    void advanceSeconds(std::int64_t seconds) { now_ = now_.plusSeconds(seconds); }
    void advanceDays(int days) { now_.date = now_.date + days; }

private:
    DateTime now_;
};

}  // namespace orvak
