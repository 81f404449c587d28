#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/control.h"
#include "platform/forms/desktop.h"

namespace orvak::forms::detail {

using Duration = std::chrono::milliseconds;
class Screen;

/// What shows a session and feeds it input: the window, or the autopilot in front of it.
class Terminal {
public:
    virtual ~Terminal() = default;

    /// Each shows the session as it stands and collects input. `glance` returns at once; `idle` when there may be
    /// input or at the limit; `sleep`, between the looks of a wait, after that time at the latest.
    virtual void glance() = 0;
    virtual void idle(std::optional<Duration> limit) = 0;
    virtual void sleep(Duration time) = 0;
    /// Runs `work` on the thread that owns the widgets.
    virtual void withWidgets(const Action& work) = 0;
    /// Told of each window, message, notice and beep.
    virtual void note(const std::string& /*event*/) {}
    /// With a script at the keyboard, timers stand still and nobody needs time to read.
    virtual bool isScripted() const { return false; }
};

/// A screen or an open menu. Only the top one gets input, and the windows kept above the screen under them.
class Layer {
public:
    virtual ~Layer() = default;
    /// Reads what its controls show. It may run in the middle of a hook, to show how far a long job has come.
    virtual void refresh() = 0;
    /// Reads again the rows on show of its grids, after `refresh`. Only where hooks are at rest or hand over to the
    /// user, as a hook may stand halfway through a change to a source. True when a grid told its screen that the row
    /// under its cursor is another or changed, so that what stands beside it is to be read again.
    virtual bool readRows() { return false; }

    /// Different for each time that something is opened.
    std::uint64_t serial = 0;
};

/// A key, or what a mouse action on a layer does.
struct Input {
    Key key = Key::none;
    std::uint64_t layer = 0;
    Action action;
};

/// A wait, a pause or a job on show.
struct Activity {
    std::string text;
    std::int64_t done = 0;
    std::int64_t total = 0;
    bool cancellable = false;
    bool cancelled = false;
    /// How many layers were open when it began. It is hidden while there are more.
    std::size_t depth = 0;
};

/// The state behind a `Desktop`: what is open, and the queue of input.
class Session {
public:
    /// Keeps a layer or an activity on show while it lives.
    template <class Item>
    class Shown {
    public:
        Shown(std::vector<Item*>& stack, Item& item) : stack_{stack}, item_{item} { stack.push_back(&item); }
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;
        ~Shown() { std::erase(stack_, &item_); }

    private:
        std::vector<Item*>& stack_;
        Item& item_;
    };

    /// A layer on show while it lives. A click on it gives it the focus among the windows beside its opener; once it
    /// goes, the focus goes back to the window that had it when it opened, so that a message closed by a click on its
    /// button leaves the user where a key would have left him.
    class ShownLayer {
    public:
        ShownLayer(Session& session, Layer& layer);
        ShownLayer(const ShownLayer&) = delete;
        ShownLayer& operator=(const ShownLayer&) = delete;
        ~ShownLayer();

    private:
        Session& session_;
        Layer& layer_;
        std::uint64_t focusedBefore_;
    };

    [[nodiscard]] ShownLayer open(Layer& layer);
    /// Puts a screen kept above the others on show, with the focus, and holds `owner`, which owns the screen, until
    /// the screen closes.
    void keep(Screen& screen, std::shared_ptr<void> owner);
    /// The uppermost screen, if there is one.
    Screen* topScreen() const;
    /// The screens that take input, from the bottom: the uppermost that holds its opener, and those kept above it.
    /// None while a menu is open.
    std::vector<Screen*> windows() const;
    /// Those of `windows` that no later one that is open hides (`Screen::hidesWindowsUnder`): only they take keys and
    /// clicks. A hidden window is still served its timers and its own deferred events.
    std::vector<Screen*> inSight() const;
    bool isHidden(const Screen& screen) const;
    /// The one of `inSight` that has the focus, and so the keys; the lowest of them when none does, and the top screen
    /// when no screen takes input.
    Screen* focusedScreen() const;
    /// Whether the screen is one of several `windows` and another has the focus. It then shows no focused control.
    bool lacksFocus(const Screen& screen) const;
    /// Gives the focus to one of `inSight`, as a click on it does; a hidden window does not take it.
    void focus(const Screen& window);
    /// The screen of that id among `windows` that is kept above the others and still open, if there is one.
    Screen* keptScreen(std::string_view id) const;
    /// Takes the kept screens among `windows` that have closed off the desktop.
    void dropClosedWindows();
    /// Once the program has returned, works its kept screens until the last has closed.
    void serveKeptWindows();
    /// Closes every kept screen, running destructors but no hooks.
    void dropKeptWindows();
    int depth() const;
    std::string windowTitle() const;
    /// Those that have something to say and lie under no later screen.
    std::vector<const Activity*> activitiesOnTop() const;

    /// For the terminal.
    void post(Input input);
    void postFirst(Key key) { queue_.push_front({.key = key}); }
    void requestClose() { closeRequested_ = true; }
    /// Has the top layer refreshed and shown again.
    void wake() { post({}); }
    bool hasInput() const { return !queue_.empty() || closeRequested_; }

    /// The next input for the top layer or one of `inSight`; an empty one when `limit` has passed or something needs
    /// redrawing. A click on one of `inSight` gives it the focus, and one aimed at a hidden window is dropped.
    Input take(std::optional<Duration> limit = std::nullopt);
    /// Runs `work` with the keys typed so far set aside, and puts them back in front.
    void withoutTypeAhead(const Action& work);
    void discardTypeAhead();
    /// Takes the first Esc out of what was typed ahead.
    bool takeEscape();

    /// Brings every layer up to date, the rows of its grids too: those under the top one are seen as well.
    void bringUpToDate();
    void repaint();
    /// Repaints, unless that was done a moment ago.
    void repaintSoon();
    WaitOutcome wait(const std::function<bool()>& done, const WaitOptions& options);
    Key pause(std::string text, std::optional<Duration> limit);

    /// The event boundary: hands what `work` throws to the error handler, and takes away the passing notice that
    /// `work` gave.
    void guard(const Action& work);
    /// A notice that goes with the next key; a passing one goes also once the event that gave it is over.
    void showNotice(std::string text, bool passing);
    [[noreturn]] void end(int exitCode);
    /// The time that timers go by.
    Duration now() const;

    std::unique_ptr<Terminal> terminal;
    std::function<void(std::exception_ptr)> errorHandler;
    std::map<Key, Action> hotKeys;
    /// Set from `end` until the program has unwound.
    std::optional<int> ending;
    /// Time that a script has let pass.
    Duration skipped{0};

    std::vector<Layer*> layers;
    std::vector<Activity*> activities;
    std::string title;
    std::string notice;
    std::string status;
    std::string statusDetail;
    bool busyPointer = false;
    /// For the terminal to act on and clear.
    bool beepDue = false;
    bool raiseDue = false;
    std::optional<std::string> clipboardDue;

private:
    struct Kept {
        Screen* screen;
        std::shared_ptr<void> owner;
        /// The serial of the window that had the focus when it opened, which has it again once it closes.
        std::uint64_t openedFrom = 0;
    };

    void obeyTerminal();

    std::deque<Input> queue_;
    bool closeRequested_ = false;
    /// Counts the events begun, and names the one running and the one whose passing notice is on show; 0 for none.
    std::uint64_t eventsBegun_ = 0;
    std::uint64_t currentEvent_ = 0;
    std::uint64_t noticeEvent_ = 0;
    std::uint64_t lastSerial_ = 0;
    std::chrono::steady_clock::time_point lastRepaint_;
    /// The serial of the window that has the focus, when it is one of `windows`.
    std::uint64_t focused_ = 0;
    /// Last, so that a kept screen goes while all else that it may use is still there.
    std::vector<Kept> kept_;
};

}  // namespace orvak::forms::detail
