/*
 * Runs a form's window: it opens as a layer of the session, is dealt deferred events, due timers
 * and input, and ends once it has been told to close. serveTurn picks the window that an event is
 * for, and handle runs the event with its errors guarded and settles the focus afterwards. A key
 * goes through dispatch, which offers it to bindings, hot keys, buttons, menu and tabs before the
 * focused node. Closing just sets flags, which the running loop or the session acts on later.
 */
#include "platform/forms/model/screen.h"

#include <algorithm>

#include "platform/forms/desktop.h"
#include "platform/forms/model/caption.h"
#include "platform/forms/model/open_menu.h"
#include "platform/forms/panel.h"

namespace orvak::forms::detail {
namespace {

bool leavesField(Key key) {
    return key == Key::enter || key == Key::tab || key == Key::backTab || key == Key::up || key == Key::down ||
           key == Key::pageUp || key == Key::pageDown;
}

}  // namespace

Screen::Screen(Desktop& desktop, std::string id, std::string title)
    : title{std::move(title)}, desktop_{desktop}, session_{desktop.session()}, id_{std::move(id)} {
    // The order is fixed: body, keyHints and buttons read children 0, 1 and 2. None of the three
    // is a focus stop, so enrol does not ask for buttons() before it exists.
    root_.add<Panel, Node>(Node::Kind::column);
    root_.add<Panel, Node>(Node::Kind::row);
    root_.add<Panel, Node>(Node::Kind::row);
}

void Screen::enrol(Node& node) {
    ++structure_;
    if (node.kind == Node::Kind::pages) pages_.push_back(static_cast<PagesNode*>(&node));
    // A field in a grid is a column and no stop of its own; the grid takes the focus for it.
    const bool stop = node.kind == Node::Kind::button || node.kind == Node::Kind::tile ||
                      node.kind == Node::Kind::grid || node.kind == Node::Kind::viewer ||
                      (node.kind == Node::Kind::field && node.parent->kind != Node::Kind::grid);
    if (stop) focus_.enrol(node, node.isInside(buttons()));
}

bool Screen::run() {
    // A destructor that shows a message while the program ends must not throw a second time.
    if (session_.ending && std::uncaught_exceptions() > 0) return false;

    const auto shown = session_.open(*this);
    begin();
    while (!closing_) serveTurn(session_);
    // Events still waiting go with this run, or the next run of the same screen would start with
    // them.
    deferred_.clear();
    return accepted_;
}

void Screen::openAbove(std::shared_ptr<void> owner) {
    keptAbove = true;
    session_.keep(*this, std::move(owner));
    begin();
}

bool Screen::bringForward() {
    const auto open = session_.inSight();
    if (!keptAbove || closing_ || std::ranges::find(open, this) == open.end()) return false;
    session_.focus(*this);
    return true;
}

void Screen::begin() {
    session_.terminal->note(message ? "message [" + title + "]: " + *message : "window " + id_ + ": " + title);
    // Cleared before onOpen, so a close made there holds and run serves no turn at all.
    closing_ = accepted_ = false;
    focus_.reset();
    for (auto& timer : timers_) timer.due = session_.now() + timer.interval;
    refresh();
    handle(onOpen);
}

// Deferred events come first, from the lowest window up, then due timers, then input; a turn deals
// just one of them.
void Screen::serveTurn(Session& session) {
    session.dropClosedWindows();
    // Outside the error boundary: a screen that cannot be drawn closes, rather than report it for ever.
    session.bringUpToDate();
    const auto open = session.windows();
    Screen* acting = nullptr;
    Action event;
    for (Screen* window : open) {
        if (window->deferred_.empty()) continue;
        acting = window;
        event = std::move(window->deferred_.front());
        window->deferred_.pop_front();
        break;
    }
    std::optional<Duration> soonest;
    for (auto each = open.begin(); !acting && each != open.end(); ++each) {
        Screen* window = *each;
        const auto due = window->untilNextTimer();
        if (due == Duration::zero()) {
            acting = window;
            event = [window] { window->runDueTimers(); };
        } else if (due) {
            // With timers due in 300 and 120, take gets 120 as its limit, so that a later turn can
            // run the nearer one on time.
            soonest = std::min(soonest.value_or(Duration::max()), *due);
        }
    }
    if (!acting) {
        const auto input = session.take(soonest);
        // Asked after take, which moves the focus when the input was aimed at another window.
        acting = session.focusedScreen();
        if (!acting) return;
        event = input.key == Key::none ? input.action : [acting, key = input.key] { acting->dispatch(key); };
    }
    acting->handle(event);
    if (!event || open.size() < 2) return;
    for (Screen* window : session.windows()) {
        // One that has closed runs no hook: what it used may be gone with its opener.
        if (window != acting && window->onOtherWindow && !window->isClosing()) window->handle(window->onOtherWindow);
    }
}

// The focus settles in a guard of its own, so it still does when the event failed and the error
// handler took the error.
void Screen::handle(const Action& event) {
    session_.guard([&] { call(event); });
    session_.guard([this] { focus_.settle(); });
}

// There is no loop here: the window is drawn before the work and goes when the work returns or
// throws, and onOpen does not run.
void Screen::showDuring(const Action& work) {
    const auto shown = session_.open(*this);
    session_.terminal->note("window " + id_ + ": " + title);
    session_.bringUpToDate();
    session_.repaint();
    work();
}

void Screen::close(bool accepted) {
    storeUnchecked();
    closing_ = true;
    accepted_ = accepted;
}

void Screen::refresh() {
    root_.refresh();
    pads.clear();
    // Each entry gets a pad, enabled or not, so an index into pads also fits menuBar in openMenu.
    for (const auto& pad : menuBar.entries()) pads.push_back({pad.caption(), pad.isEnabled()});
}

bool Screen::readRows() {
    bool told = false;
    for (Node* node : focus_.order()) {
        if (node->kind != Node::Kind::grid || !node->drawnVisible) continue;
        auto& grid = static_cast<GridNode&>(*node);
        grid.readPage();
        // The screen's hook fails as any other does, through the error handler.
        session_.guard([&] { told = grid.tellCurrentRow() || told; });
    }
    return told;
}

void Screen::storeUnchecked() {
    Node* node = focus_.current();
    if (!node) return;
    auto* field = dynamic_cast<FieldNode*>(&node->innermost());
    // A grid column with an onLeave hook keeps its typing unstored, as that hook is not asked
    // here.
    if (field && !(field->isColumn() && field->settings.onLeave)) field->store();
}

void Screen::dispatch(Key key) {
    lastKey_ = key;
    Node* node = focus_.current();
    if (node) node->lookBefore(key);
    if (tellsNotice() || (node && node->dropsKey(key))) return;
    if (key == Key::escape && node && node->cancelTyping()) return;
    // The first taker wins: a button whose shortcut is Enter gets it before the focused field
    // does, and a binding for Esc comes before the close below.
    if (runBinding(key) || runHotKey(key) || pressButton(key) || runMenuKey(key) || turnPage(key)) return;
    if (node && node->press(key)) return;

    if (key == Key::escape) {
        close(false);
    } else if (leavesField(key)) {
        focus_.leave(key);
    }
}

bool Screen::tellsNotice() {
    Node* node = focus_.current();
    const auto notice = node ? node->takeNotice() : std::nullopt;
    if (!notice) return false;
    // The key that finds it out, and those typed blind after it, go nowhere.
    session_.discardTypeAhead();
    desktop_.message(*notice);
    return true;
}

bool Screen::runBinding(Key key) {
    Node* focused = focus_.current();
    // Climbs from the focused cell or control to the root, so the nearest binding wins over those
    // of the panels around it.
    for (Node* node = focused ? &focused->innermost() : &body(); node; node = node->parent) {
        // The form's own settings are the body's, which is no parent of the buttons at the foot.
        const auto& settings =
            node == &root_ && focused && !focused->isInside(body()) ? body().settings : node->settings;
        if (const auto binding = settings.keys.find(key); binding != settings.keys.end()) {
            const auto action = binding->second;
            if (!focused || focused->storeFor(key, *node)) call(action);
            // The key counts as used even when storeFor refused, so it does not go on to a hot key
            // or a button.
            return true;
        }
        if (const auto hook = settings.onAnyKey; hook && hook(key)) return true;
    }
    return false;
}

bool Screen::runHotKey(Key key) {
    const auto binding = session_.hotKeys.find(key);
    if (message || binding == session_.hotKeys.end()) return false;
    storeUnchecked();
    call(binding->second);
    return true;
}

bool Screen::pressButton(Key key) {
    // In a message box a bare S will do for a button that answers to S; elsewhere it takes Alt+S.
    const Key letter = message && isCharacter(key) ? key : withoutAlt(key);
    for (Node* node : focus_.order()) {
        const auto* button = dynamic_cast<ButtonNode*>(node);
        if (!button || (button->shortcut != key && !Caption{button->settings.caption}.answersTo(letter))) continue;
        if (!button->isAvailable() || !button->isOnShownPage()) continue;
        node->click({});
        return true;
    }
    return false;
}

bool Screen::runMenuKey(Key key) {
    for (std::size_t index = 0; index < pads.size(); ++index) {
        if (!pads[index].enabled || (key != Key::f10 && !Caption{pads[index].caption}.answersTo(withoutAlt(key))))
            continue;
        openMenu(index);
        return true;
    }
    return false;
}

bool Screen::turnPage(Key key) {
    const bool forward = key == ctrl(Key::pageDown) || key == ctrl(Key::tab);
    for (PagesNode* pages : pages_) {
        if (!pages->isVisible() || !pages->isOnShownPage()) continue;
        // A page control is enrolled before those inside it, so a turning key goes to the outer
        // one.
        if (forward || key == ctrl(Key::pageUp)) {
            pages->turnBy(forward ? 1 : -1);
            return true;
        }
        for (int index = 0; const auto& page : pages->children) {
            if (Caption{page->settings.caption}.answersTo(withoutAlt(key))) {
                pages->click({.part = index});
                return true;
            }
            ++index;
        }
    }
    return false;
}

void Screen::click(Node& node, const Click& click) {
    lastKey_ = Key::click;
    if (!looksBefore(Key::click)) return;
    // Asked now, as the node may have been hidden or disabled since the click was aimed.
    if (node.isVisible() && node.isEnabled()) node.click(click);
    tellsNotice();
}

bool Screen::looksBefore(Key key) {
    if (Node* focused = focus_.current()) focused->lookBefore(key);
    return !tellsNotice();
}

void Screen::openMenu(std::size_t pad) {
    // A menu opened with the mouse stores the typing too: it is looked at first, as a key that opens one was.
    if (!looksBefore(Key::click)) return;
    storeUnchecked();
    // choose returns after its layer has gone, so the action runs with the menu closed.
    call(OpenMenu{session_, menuBar, pad}.choose());
}

void Screen::addTimer(Duration interval, std::function<bool()> tick) {
    // With an interval of 0 a timer would be due at every turn, and serveTurn would not get to the
    // input.
    interval = std::max(interval, Duration{1});
    timers_.push_back({interval, std::move(tick), session_.now() + interval});
}

void Screen::runDueTimers() {
    for (auto& timer : timers_) {
        if (timer.busy || !timer.tick || timer.due > session_.now()) continue;
        // A tick that throws stays busy, and so is never run again.
        timer.busy = true;
        if (!timer.tick()) timer.tick = nullptr;
        // Counted from the end of the tick: one that starts at 1000, takes 30 and has an interval
        // of 100 is next due at 1130.
        timer.due = session_.now() + timer.interval;
        timer.busy = false;
    }
}

std::optional<Duration> Screen::untilNextTimer() const {
    std::optional<Duration> soonest;
    for (const auto& timer : timers_) {
        if (timer.busy || !timer.tick) continue;
        // An overdue timer gives zero, not a negative time, which is the value serveTurn tests
        // for.
        soonest = std::min(soonest.value_or(Duration::max()), std::max(timer.due - session_.now(), Duration::zero()));
    }
    return soonest;
}

// The nearest hint on the way up to the root counts; from a button at the foot the body's own hint
// is not reached.
std::string Screen::hint() const {
    Node* focused = focus_.current();
    for (const Node* node = focused ? &focused->innermost() : &body(); node; node = node->parent) {
        if (!node->settings.hint.empty()) return node->settings.hint;
    }
    return {};
}

}  // namespace orvak::forms::detail
