/*
 * Puts the program's window, notices and progress reports in front of one `Session`, which holds
 * the state that they share. Most calls store something there or pass straight on to it; `run`
 * frames the whole program and settles its exit code. A `Progress` adds its own activity to the
 * session's list and takes it off again when it ends.
 */
#include "platform/forms/desktop.h"

#include "platform/forms/model/node.h"
#include "platform/forms/model/open_menu.h"
#include "platform/forms/model/screen.h"
#include "platform/forms/view/window_terminal.h"

namespace orvak::forms {

Progress::Progress(detail::Session& session, std::string text, std::int64_t total)
    : session_{session}, activity_{std::make_unique<detail::Activity>()} {
    *activity_ = {.text = std::move(text), .total = total, .depth = session.layers.size()};
    session.terminal->note("progress: " + activity_->text);
    session.activities.push_back(activity_.get());
    // When a constructor throws, the destructor does not run. Without this the session would keep
    // a pointer to an activity already freed.
    try {
        session.repaint();
    } catch (...) {
        session.activities.pop_back();
        throw;
    }
}

Progress::~Progress() {
    // Removed by address rather than from the end, so that jobs may finish in a different order
    // from the one they began in.
    std::erase(session_.activities, activity_.get());
}

void Progress::advance(std::int64_t steps) {
    set(activity_->done + steps, activity_->total);
}

void Progress::set(std::int64_t done, std::int64_t total) {
    activity_->done = done;
    activity_->total = total;
    session_.repaintSoon();
}

void Progress::text(std::string text) {
    activity_->text = std::move(text);
    session_.repaintSoon();
}

bool Progress::cancelled() {
    // Set by the asking itself: until the first call, the activity is not marked as one that can
    // be cancelled.
    activity_->cancellable = true;
    session_.repaintSoon();
    // Once true it stays true, and `takeEscape` is then no longer called, so a later Esc is not
    // taken here.
    activity_->cancelled = activity_->cancelled || session_.takeEscape();
    return activity_->cancelled;
}

Desktop::Desktop() : session_{std::make_unique<detail::Session>()} {
    session_->title = "ORVAK-e";
    // The terminal is given the session, which therefore has to exist first.
    session_->terminal = detail::makeWindowTerminal(*session_);
}

// Defined here because destroying the `unique_ptr` needs the complete `Session`, which the header
// only declares.
Desktop::~Desktop() = default;

int Desktop::run(const std::function<void()>& program) {
    // Stays 1 unless both the program and the windows it left kept have ended normally, so an
    // exception that `guard` deals with itself still gives 1.
    int exitCode = 1;
    try {
        session_->guard([&] {
            program();
            session_->serveKeptWindows();
            exitCode = 0;
        });
    } catch (const ProgramEnd& end) {
        exitCode = end.exitCode;
    }
    session_->dropKeptWindows();
    // An ending recorded in the session outranks the local code: with 3 recorded and an `exitCode`
    // of 0, the answer is 3.
    return session_->ending.value_or(exitCode);
}

void Desktop::endProgram(int exitCode) {
    session_->end(exitCode);
}

void Desktop::onError(std::function<void(std::exception_ptr)> handler) {
    session_->errorHandler = std::move(handler);
}

void Desktop::setTitle(std::string title) {
    session_->title = std::move(title);
}

void Desktop::hotKey(Key key, std::function<void()> action) {
    if (action) {
        session_->hotKeys[key] = std::move(action);
    } else {
        session_->hotKeys.erase(key);
    }
}

void Desktop::notice(std::string text) {
    session_->showNotice(std::move(text), false);
}

void Desktop::passingNotice(std::string text) {
    session_->showNotice(std::move(text), true);
}

Key Desktop::pause(std::string text, std::optional<std::chrono::milliseconds> limit) {
    return session_->pause(std::move(text), limit);
}

void Desktop::status(std::string text) {
    session_->status = std::move(text);
}

void Desktop::statusDetail(std::string text) {
    session_->statusDetail = std::move(text);
}

std::string Desktop::windowTitle() const {
    return session_->windowTitle();
}

void Desktop::bringToFront() {
    // Only marks the wish in the session, as `beep` and `copyToClipboard` do with theirs.
    session_->raiseDue = true;
    session_->terminal->note("window: to the front");
}

void Desktop::busyPointer(bool busy) {
    session_->busyPointer = busy;
}

void Desktop::beep() {
    session_->terminal->note("beep");
    session_->beepDue = true;
}

WaitOutcome Desktop::wait(const std::function<bool()>& done, const WaitOptions& options) {
    return session_->wait(done, options);
}

Progress Desktop::progress(std::string text, std::int64_t total) {
    return {*session_, std::move(text), total};
}

void Desktop::repaint() {
    session_->repaint();
}

bool Desktop::popup(const Menu& menu) {
    // The `OpenMenu` is a temporary, gone by the end of this statement, so the chosen action runs
    // with the menu already closed and may open screens or menus of its own.
    const auto action = detail::OpenMenu{*session_, menu}.choose();
    detail::call(action);
    return static_cast<bool>(action);
}

bool Desktop::focusKept(std::string_view id) {
    auto* screen = session_->keptScreen(id);
    if (screen) session_->focus(*screen);
    return screen != nullptr;
}

void Desktop::pushKey(Key key) {
    session_->post({.key = key});
}

void Desktop::discardTypeAhead() {
    session_->discardTypeAhead();
}

void Desktop::copyToClipboard(std::string text) {
    session_->clipboardDue = std::move(text);
}

int Desktop::depth() const {
    return session_->depth();
}

}  // namespace orvak::forms
