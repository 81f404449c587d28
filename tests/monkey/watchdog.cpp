/*
 * Runs a second thread that sleeps until a step is watched, then until its deadline, and ends the
 * process if neither a new step, a rest nor the destructor came first.
 */
#include "monkey/watchdog.h"

#include <cstdlib>
#include <iostream>

namespace orvak::monkey {

// The thread starts here and reads the other members at once, so thread_ must stay the last one
// declared.
Watchdog::Watchdog(std::chrono::seconds limit) : limit_{limit}, thread_{[this] { guard(); }} {}

Watchdog::~Watchdog() {
    {
        const std::scoped_lock lock{mutex_};
        ending_ = true;
    }
    changed_.notify_one();
    thread_.join();
}

void Watchdog::watch(std::string step) {
    {
        const std::scoped_lock lock{mutex_};
        step_ = std::move(step);
        since_ = std::chrono::steady_clock::now();
        watching_ = true;
    }
    changed_.notify_one();
}

void Watchdog::rest() {
    // Needs no notify: a guard that wakes at the old deadline sees watching_ false and goes back
    // to waiting.
    const std::scoped_lock lock{mutex_};
    watching_ = false;
}

void Watchdog::guard() {
    std::unique_lock lock{mutex_};
    while (!ending_) {
        if (!watching_) {
            changed_.wait(lock);
            continue;
        }
        const auto deadline = since_ + limit_;
        const auto since = since_;
        // A new step changes since_, which ends this wait and starts another with a fresh
        // deadline.
        if (changed_.wait_until(lock, deadline, [&] { return ending_ || !watching_ || since_ != since; })) continue;
        std::cerr << "hang: after " << limit_.count() << " s still busy with " << step_ << '\n' << std::flush;
        std::abort();
    }
}

}  // namespace orvak::monkey
