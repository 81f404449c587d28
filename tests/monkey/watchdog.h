#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace orvak::monkey {

/// Aborts the process when a step has run for longer than its limit, after telling on the standard error what the
/// step was: a program caught in a loop cannot be stopped from outside its thread.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit);
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog();

    /// From now until the next `watch` or `rest`, under this description.
    void watch(std::string step);
    void rest();

private:
    void guard();

    std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string step_;
    std::chrono::steady_clock::time_point since_;
    bool watching_ = false;
    bool ending_ = false;
    std::thread thread_;
};

}  // namespace orvak::monkey
