#include "platform/forms/autopilot/lock_step.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>

#include "platform/forms/autopilot.h"

namespace orvak::forms::detail {
namespace {

/// A program that keeps the turn for longer is caught in a loop, and no thread can be stopped from outside.
constexpr std::chrono::seconds longestTurn{120};

}  // namespace

void LockStep::start(Action program) {
    if (state_ != State::finished) throw AutopilotError{"the program is still running"};
    exitCode.reset();
    session_.ending.reset();
    session_.discardTypeAhead();
    thread_ = std::thread{[this, program = std::move(program)] { runProgram(program); }};
    resume();
}

void LockStep::runProgram(const Action& program) {
    std::unique_lock lock{mutex_};
    turnChanged_.wait(lock, [this] { return programsTurn_; });
    lock.unlock();
    try {
        program();
        session_.serveKeptWindows();
    } catch (const ProgramEnd&) {
        // The session remembers the exit code.
    } catch (...) {
        error_ = std::current_exception();
    }
    session_.dropKeptWindows();
    exitCode = std::exchange(session_.ending, std::nullopt);
    lock.lock();
    state_ = State::finished;
    programsTurn_ = false;
    turnChanged_.notify_one();
}

void LockStep::giveTurn() {
    std::unique_lock lock{mutex_};
    programsTurn_ = true;
    turnChanged_.notify_one();
    if (!turnChanged_.wait_for(lock, longestTurn, [this] { return !programsTurn_; })) {
        std::cerr << "The program has not come back for input in " << longestTurn.count() << " seconds.\n";
        std::abort();
    }
    lock.unlock();
    if (state_ == State::finished) thread_.join();
}

void LockStep::resume() {
    giveTurn();
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void LockStep::stop() {
    if (state_ == State::finished) return;
    session_.ending = 0;
    while (state_ != State::finished) giveTurn();
    error_ = nullptr;
    exitCode.reset();
}

void LockStep::yield(State why) {
    std::unique_lock lock{mutex_};
    state_ = why;
    programsTurn_ = false;
    turnChanged_.notify_one();
    turnChanged_.wait(lock, [this] { return programsTurn_; });
}

bool LockStep::onProgramThread() const {
    return std::this_thread::get_id() == thread_.get_id();
}

void LockStep::idle(std::optional<Duration>) {
    if (!onProgramThread()) {
        throw AutopilotError{"nobody can answer a screen opened outside start(): " +
                             (transcript.empty() ? "" : transcript.back())};
    }
    yield(State::idle);
}

void LockStep::sleep(Duration time) {
    if (!onProgramThread()) return std::this_thread::sleep_for(time);
    interval_ = time;
    const auto fellAsleep = std::chrono::steady_clock::now();
    const Duration skippedBefore = session_.skipped;
    yield(State::waiting);
    // The script gave the peer a moment of real time, which is all it needs to answer; what the pause has left is
    // skipped, so that a peer that keeps silent costs no real seconds. A pause that took longer, on a busy machine,
    // counts as long as it took, so the program's clock never runs behind the peer's.
    const auto real = std::chrono::duration_cast<Duration>(std::chrono::steady_clock::now() - fellAsleep);
    const Duration stepped = session_.skipped - skippedBefore;
    session_.skipped += std::max(time - stepped, real);
}

void LockStep::withWidgets(const Action& work) {
    if (!onProgramThread()) return work();
    widgetWork_ = &work;
    yield(State::needsWidgets);
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
}

void LockStep::serveWidgets() {
    try {
        (*widgetWork_)();
    } catch (...) {
        error_ = std::current_exception();
    }
}

}  // namespace orvak::forms::detail
