#pragma once

#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>

#include "platform/forms/model/session.h"

namespace orvak::forms::detail {

/// A terminal that runs the program on a thread of its own and hands the turn to the script whenever the program
/// would wait. Qt stays on the script's thread.
class LockStep : public Terminal {
public:
    /// Why the script has the turn.
    enum class State { finished, idle, waiting, needsWidgets };

    explicit LockStep(Session& session) : session_{session} {}

    /// For the script. Each returns when the program gives the turn back, and throws what got out of it.
    void start(Action program);
    void resume();
    /// Unwinds the program. Never throws.
    void stop();
    State state() const { return state_; }
    /// How long a waiting program would have slept.
    Duration interval() const { return interval_; }
    /// Does what a program that `needsWidgets` asked for.
    void serveWidgets();

    void glance() override {}
    void idle(std::optional<Duration> limit) override;
    void sleep(Duration time) override;
    void withWidgets(const Action& work) override;
    void note(const std::string& event) override { transcript.push_back(event); }
    bool isScripted() const override { return true; }

    std::vector<std::string> transcript;
    std::optional<int> exitCode;

private:
    bool onProgramThread() const;
    void runProgram(const Action& program);
    void yield(State why);
    void giveTurn();

    Session& session_;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable turnChanged_;
    bool programsTurn_ = false;
    State state_ = State::finished;
    Duration interval_{0};
    const Action* widgetWork_ = nullptr;
    /// On its way to the other thread.
    std::exception_ptr error_;
};

}  // namespace orvak::forms::detail
