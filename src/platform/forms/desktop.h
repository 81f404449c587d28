#pragma once

#include <chrono>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/forms/key.h"
#include "platform/forms/message.h"

namespace orvak::forms {

namespace detail {
class Session;
struct Activity;
}  // namespace detail
class Menu;

/// Thrown by `Desktop::endProgram` to close every screen on its way to `Desktop::run`. It is no `std::exception`;
/// whoever catches everything must throw it on.
struct ProgramEnd {
    int exitCode = 0;
};

struct WaitOptions {
    /// Shown while waiting, if there is one.
    std::string text;
    std::optional<std::chrono::milliseconds> limit;
    /// Whether Esc ends the wait.
    bool cancellable = true;
    /// The sleep between looks.
    std::chrono::milliseconds interval{20};
};

enum class WaitOutcome { done, cancelled, timedOut };

/// Tells the user, for as long as it lives, that a job is running and how far it is. Keys typed meanwhile are kept.
class Progress {
public:
    Progress(detail::Session& session, std::string text, std::int64_t total);
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;
    ~Progress();

    /// These keep the window painted, and are cheap enough to call for every row.
    void advance(std::int64_t steps = 1);
    void set(std::int64_t done, std::int64_t total);
    void text(std::string text);
    /// Whether Esc has been pressed since the job began. Only a job that asks can be cancelled.
    bool cancelled();

private:
    detail::Session& session_;
    std::unique_ptr<detail::Activity> activity_;
};

/// The program's window and keyboard. Screens lie in that one window, each over the one that opened it.
/// Nothing is shown, and no display is needed, until there is something to show.
class Desktop {
public:
    Desktop();
    ~Desktop();

    /// Runs the program, and then the windows that it left kept above until they close. Answers its exit code: 0, the
    /// one given to `endProgram`, or 1 after an exception that got out of `program`, which the error handler sees
    /// first.
    int run(const std::function<void()>& program);
    /// Closes all screens, running destructors but no hooks. The window's close box does so on the first screen.
    [[noreturn]] void endProgram(int exitCode = 0);
    /// Gets every exception that leaves a hook; it may show messages and end the program. Without one, exceptions
    /// pass out of `Form::run`.
    void onError(std::function<void(std::exception_ptr)> handler);

    /// The title of message boxes, and of the window until a full screen gives it its own.
    void setTitle(std::string title);
    /// Binds a key in every screen that does not bind it itself. An empty action unbinds it.
    void hotKey(Key key, std::function<void()> action);

    /// Message boxes. Keys typed before one appears do not answer it: they are kept for the screen under it.
    void message(const std::string& text, const MessageOptions& options = {});
    /// "Sim" or "Não"; Esc is "Não".
    bool confirm(const std::string& text, const MessageOptions& options = {});
    Answer ask(const std::string& text, Buttons buttons, const MessageOptions& options = {});

    /// A note in the corner that holds nothing up and goes with the next key. An empty text removes it.
    void notice(std::string text);
    /// A note of the work at hand, such as a PDF being made: it goes with the next key too, and at the latest once the
    /// hook that gave it has returned, so that it never stays over a screen on which the work is done.
    void passingNotice(std::string text);
    /// A note that waits for any key, or at most for `limit`. Answers the key, or `Key::none`.
    Key pause(std::string text, std::optional<std::chrono::milliseconds> limit = std::nullopt);
    /// The status line's text, where the focused control has no hint.
    void status(std::string text);
    /// What stands for good at the right of the status line: company, user, day.
    void statusDetail(std::string text);
    void beep();
    /// That of the lowest full screen, or else the one given to `setTitle`.
    std::string windowTitle() const;
    /// Puts the window, maximised, in front of other programs' windows.
    void bringToFront();
    /// Shows the mouse pointer as busy, or as usual again.
    void busyPointer(bool busy);

    /// Looks at `done` until it is true, keeping the window painted. Keys other than Esc are kept for afterwards.
    [[nodiscard]] WaitOutcome wait(const std::function<bool()>& done, const WaitOptions& options = {});
    /// Without a `total` there is no bar, only the text.
    [[nodiscard]] Progress progress(std::string text, std::int64_t total = 0);
    /// Brings the window up to date in the middle of a long hook.
    void repaint();

    /// Opens the menu by the focused control, and runs the entry chosen. False when none was.
    bool popup(const Menu& menu);

    /// Gives the focus to the screen of that id kept above the others (`Form::openAbove`), as a click on it would.
    /// False when none takes input beside the screen at hand, as when one lies under a screen that holds its opener.
    bool focusKept(std::string_view id);

    /// Puts a key behind those typed ahead.
    void pushKey(Key key);
    void discardTypeAhead();
    void copyToClipboard(std::string text);
    /// How many screens are open.
    int depth() const;

    /// For `platform` only.
    detail::Session& session() const { return *session_; }

private:
    std::unique_ptr<detail::Session> session_;
};

}  // namespace orvak::forms
