/*
 * Keeps what the screens share: the stack of open layers, the windows kept above others, the input
 * queue, the notice and the running jobs. `open` puts a layer on the stack for a scope and `keep`
 * holds a window until it is dropped; windows, inSight and focusedScreen work out from that stack
 * who takes input. Input enters by post and leaves by take, which can also end the program by
 * throwing ProgramEnd. Work run in guard is numbered as an event, so that a passing notice goes
 * when its event does.
 */
#include "platform/forms/model/session.h"

#include <algorithm>
#include <iterator>
#include <ranges>

#include "platform/forms/model/screen.h"

namespace orvak::forms::detail {
namespace {

using Steady = std::chrono::steady_clock;
constexpr Duration repaintInterval{50};

Duration realTime() {
    return std::chrono::duration_cast<Duration>(Steady::now().time_since_epoch());
}

}  // namespace

Session::ShownLayer::ShownLayer(Session& session, Layer& layer)
    : session_{session}, layer_{layer}, focusedBefore_{session.focused_} {
    session.layers.push_back(&layer);
}

// Erased by address, as kept windows may lie above it. The focus goes back just when this layer
// has it.
Session::ShownLayer::~ShownLayer() {
    std::erase(session_.layers, &layer_);
    if (session_.focused_ == layer_.serial) session_.focused_ = focusedBefore_;
}

// A serial is new at each opening, so input aimed at an earlier showing no longer matches in take.
Session::ShownLayer Session::open(Layer& layer) {
    layer.serial = ++lastSerial_;
    return {*this, layer};
}

void Session::keep(Screen& screen, std::shared_ptr<void> owner) {
    screen.serial = ++lastSerial_;
    // Under the windows that stay on top of those kept beside them.
    auto place = layers.end();
    // With the layers main, A and T, where T stays on top, a new B gives main, A, B, T.
    while (place != layers.begin()) {
        const auto* below = dynamic_cast<const Screen*>(*std::prev(place));
        if (!below || !below->keptAbove || !below->staysOnTop) break;
        --place;
    }
    // Read before the insert: a new window that hides those under it would take the opener out of
    // sight.
    const Screen* opener = focusedScreen();
    layers.insert(place, &screen);
    kept_.push_back({&screen, std::move(owner), opener ? opener->serial : 0});
    focus(screen);
}

// The screens that share the input, lowest first: the kept ones on top and the first other screen
// under them. Layers main, dialog, K1, K2 give dialog, K1, K2; with a menu on top the answer is
// empty.
std::vector<Screen*> Session::windows() const {
    std::vector<Screen*> open;
    for (Layer* layer : layers | std::views::reverse) {
        auto* screen = dynamic_cast<Screen*>(layer);
        if (screen == nullptr) break;
        open.insert(open.begin(), screen);
        if (!screen->keptAbove) break;
    }
    return open;
}

std::vector<Screen*> Session::inSight() const {
    auto open = windows();
    // What lies under the uppermost window that hides those under it is out of sight.
    const auto hiding = std::ranges::find_if(open | std::views::reverse, [](const Screen* window) {
        return window->hidesWindowsUnder && !window->isClosing();
    });
    // base() lies one past the window found: in main, H, K with H hiding, it is K, so prev gives H
    // and main goes.
    if (hiding != open.rend()) open.erase(open.begin(), std::prev(hiding.base()));
    return open;
}

bool Session::isHidden(const Screen& screen) const {
    const auto open = windows();
    const auto shown = inSight();
    return std::ranges::find(open, &screen) != open.end() && std::ranges::find(shown, &screen) == shown.end();
}

void Session::focus(const Screen& window) {
    if (!isHidden(window)) focused_ = window.serial;
}

// When focused_ matches no window in sight, the lowest one there has the focus, which is how a
// newly run screen gets it without being given it. Under an open menu it is the top screen.
Screen* Session::focusedScreen() const {
    const auto open = inSight();
    const auto focused = std::ranges::find(open, focused_, &Screen::serial);
    if (focused != open.end()) return *focused;
    return open.empty() ? topScreen() : open.front();
}

bool Session::lacksFocus(const Screen& screen) const {
    const auto open = windows();
    return open.size() > 1 && std::ranges::find(open, &screen) != open.end() && focusedScreen() != &screen;
}

Screen* Session::keptScreen(std::string_view id) const {
    // One held under a later screen that holds its opener takes no input, so it cannot have the focus.
    for (Screen* window : windows()) {
        if (window->keptAbove && window->id() == id && !window->isClosing()) return window;
    }
    return nullptr;
}

void Session::dropClosedWindows() {
    for (Screen* window : windows()) {
        if (!window->keptAbove || !window->isClosing()) continue;
        std::erase(layers, window);
        const auto kept = std::ranges::find(kept_, window, &Kept::screen);
        // Not to the screen at the bottom, which another window of the same size may hide.
        if (focused_ == window->serial) focused_ = kept->openedFrom;
        // Held to the end of the pass, so that letting go of the owner, which may destroy the
        // screen, comes after the stack and kept_ have dropped it.
        const auto owner = std::move(kept->owner);
        kept_.erase(kept);
    }
}

void Session::serveKeptWindows() {
    for (dropClosedWindows(); !kept_.empty(); dropClosedWindows()) Screen::serveTurn(*this);
}

void Session::dropKeptWindows() {
    while (!kept_.empty()) {
        std::erase(layers, kept_.back().screen);
        const auto owner = std::move(kept_.back().owner);
        kept_.pop_back();
    }
}

Screen* Session::topScreen() const {
    for (Layer* layer : layers | std::views::reverse) {
        if (auto* screen = dynamic_cast<Screen*>(layer)) return screen;
    }
    return nullptr;
}

std::string Session::windowTitle() const {
    for (const Layer* layer : layers) {
        const auto* screen = dynamic_cast<const Screen*>(layer);
        if (screen && screen->fullScreen && !screen->title.empty()) return screen->title;
    }
    return title;
}

int Session::depth() const {
    return static_cast<int>(std::ranges::count_if(layers, [](Layer* layer) { return dynamic_cast<Screen*>(layer); }));
}

std::vector<const Activity*> Session::activitiesOnTop() const {
    std::vector<const Activity*> onTop;
    for (const Activity* activity : activities) {
        // A job begun with 2 layers has depth 2; once a dialog makes them 3, the job is not on top
        // until the dialog goes.
        if (activity->depth >= layers.size() && (!activity->text.empty() || activity->total > 0)) {
            onTop.push_back(activity);
        }
    }
    return onTop;
}

void Session::post(Input input) {
    // A click during a job was aimed at a screen that will have changed by the time it is dealt with.
    const bool busy = !activities.empty() && activities.back()->depth >= layers.size();
    if (input.action && busy) return;
    queue_.push_back(std::move(input));
}

// Callers must expect an empty Input: nothing came within the limit, or the input was aimed at a
// layer that is neither in sight nor on top.
Input Session::take(std::optional<Duration> limit) {
    obeyTerminal();
    if (queue_.empty()) terminal->idle(limit);
    obeyTerminal();
    if (queue_.empty()) return {};

    auto input = std::move(queue_.front());
    queue_.pop_front();
    if (input.layer != 0) {
        const auto open = inSight();
        const auto aimed = std::ranges::find(open, input.layer, &Screen::serial);
        if (aimed != open.end()) {
            focus(**aimed);
        } else if (layers.empty() || input.layer != layers.back()->serial) {
            return {};
        }
    }
    if (input.action || input.key != Key::none) {
        notice.clear();
        noticeEvent_ = 0;
    }
    return input;
}

void Session::obeyTerminal() {
    // Once ending is set each further call throws again, so a loop that outlived the first throw
    // ends too.
    if (ending) end(*ending);
    if (!std::exchange(closeRequested_, false)) return;
    if (depth() <= 1 && activities.empty()) end(0);
    notice = "Feche a tela aberta antes de sair do sistema";
    noticeEvent_ = 0;
    terminal->note("notice: " + notice);
    wake();
}

void Session::withoutTypeAhead(const Action& work) {
    terminal->glance();
    const auto held = std::exchange(queue_, {});
    work();
    queue_.insert(queue_.begin(), held.begin(), held.end());
}

void Session::discardTypeAhead() {
    terminal->glance();
    queue_.clear();
}

// Takes the first Esc wherever it stands in the queue: A, Esc, B leaves A, B.
bool Session::takeEscape() {
    const auto escape = std::ranges::find(queue_, Key::escape, &Input::key);
    if (escape == queue_.end()) return false;
    queue_.erase(escape);
    return true;
}

void Session::bringUpToDate() {
    // The layers all refresh before any reads its rows, as Screen::readRows goes by the visibility
    // worked out here.
    for (Layer* layer : layers) layer->refresh();
    bool told = false;
    // readRows stands first in the `||`, so that no layer is skipped once one has told.
    for (Layer* layer : layers) told = layer->readRows() || told;
    // What a screen keeps beside a grid followed its current row: it is shown as it stands now.
    if (told) {
        for (Layer* layer : layers) layer->refresh();
    }
}

void Session::repaint() {
    for (Layer* layer : layers) layer->refresh();
    terminal->glance();
    lastRepaint_ = Steady::now();
}

void Session::repaintSoon() {
    if (Steady::now() - lastRepaint_ >= repaintInterval) repaint();
}

WaitOutcome Session::wait(const std::function<bool()>& done, const WaitOptions& options) {
    Activity activity{.text = options.text, .cancellable = options.cancellable, .depth = layers.size()};
    const Shown<Activity> shown{activities, activity};
    // The limit is kept on the clock that the screen's timers keep, so that a script's waits tick alike on any machine.
    const auto start = now();
    while (!done()) {
        obeyTerminal();
        if (options.cancellable && takeEscape()) return WaitOutcome::cancelled;
        const auto left = options.limit.value_or(Duration::max()) - (now() - start);
        if (left <= Duration::zero()) return WaitOutcome::timedOut;

        for (Screen* window : windows()) window->runDueTimers();
        for (Layer* layer : layers) layer->refresh();
        // Most peers answer at once, so the first looks come quickly.
        const Duration eager = (now() - start) / 8 + Duration{1};
        // The sleep grows with the time waited: 1 at first, 11 after 80, 50 after 392, up to
        // options.interval or the time left.
        terminal->sleep(std::min({options.interval, eager, left}));
    }
    return WaitOutcome::done;
}

Key Session::pause(std::string text, std::optional<Duration> limit) {
    terminal->note("notice: " + text);
    if (limit && terminal->isScripted()) return Key::none;

    Activity activity{.text = std::move(text), .depth = layers.size()};
    const Shown<Activity> shown{activities, activity};
    Key key = Key::none;
    // A key typed ahead does not end the pause; it is held and goes back to the front of the queue
    // afterwards.
    withoutTypeAhead([&] {
        bringUpToDate();
        repaint();
        const auto start = realTime();
        while (key == Key::none && (!limit || realTime() - start < *limit)) {
            key = take(limit ? std::optional{*limit - (realTime() - start)} : std::nullopt).key;
        }
    });
    return key;
}

// Events nest: if 4 is running and this one becomes 5, `over` clears a passing notice marked 5,
// leaves one marked 4, and makes 4 current again.
void Session::guard(const Action& work) {
    const std::uint64_t outer = std::exchange(currentEvent_, ++eventsBegun_);
    const auto over = [this, outer] {
        if (noticeEvent_ != 0 && noticeEvent_ == currentEvent_) {
            notice.clear();
            noticeEvent_ = 0;
        }
        currentEvent_ = outer;
    };
    std::exception_ptr error;
    try {
        work();
    } catch (const ProgramEnd&) {
        currentEvent_ = outer;
        throw;
    } catch (...) {
        if (!errorHandler) {
            over();
            throw;
        }
        error = std::current_exception();
    }
    over();
    // Called after `over`, so a passing notice from the handler belongs to the outer event and is
    // not cleared with the failed one.
    if (error) errorHandler(error);
}

void Session::showNotice(std::string text, bool passing) {
    if (!text.empty()) terminal->note("notice: " + text);
    notice = std::move(text);
    // Marked 0, a notice stays until take returns a key or an action; otherwise it goes when guard
    // ends its event.
    noticeEvent_ = passing && !notice.empty() ? currentEvent_ : 0;
    repaint();
}

void Session::end(int exitCode) {
    ending = exitCode;
    throw ProgramEnd{exitCode};
}

// Timers and wait go by this clock; pause and repaintSoon measure real time.
Duration Session::now() const {
    return terminal->isScripted() ? skipped : realTime();
}

}  // namespace orvak::forms::detail
