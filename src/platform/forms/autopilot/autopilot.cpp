/*
 * Lets a script work a program's screens as a user would, by captions, names and rows. A call
 * looks up its target on the script's thread while the program stands still, hands the click to
 * the session or sends the keys to a hidden window, then gives the program the turn. It returns
 * once the program wants input again, has ended, or has used up the patience for waits. The
 * session, its lock-step terminal and the window are shared through the pilot. Most actions need a
 * started program and throw an AutopilotError otherwise.
 */
#include "platform/forms/autopilot.h"

#include <QCoreApplication>
#include <algorithm>
#include <ranges>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/forms/autopilot/lock_step.h"
#include "platform/forms/autopilot/reading.h"
#include "platform/forms/model/caption.h"
#include "platform/forms/model/open_menu.h"
#include "platform/forms/view/application.h"
#include "platform/forms/view/keyboard.h"
#include "platform/forms/view/window.h"

namespace orvak::forms {

using namespace detail;
using State = LockStep::State;

namespace {

constexpr QSize windowSize{1366, 768};
/// The real time that a peer gets between two looks of a wait; the rest of each pause is scripted time.
constexpr Duration longestSleep{2};

// Goes by the text that Caption extracts, on the items' side only. With duplicates the first one
// wins.
template <class Items, class CaptionOf>
std::optional<std::size_t> findCaption(const Items& items, const std::string& wanted, CaptionOf captionOf) {
    for (std::size_t index = 0; index < items.size(); ++index) {
        if (sameCaption(Caption{captionOf(items[index])}.text, wanted)) return index;
    }
    return std::nullopt;
}

/// How a click on `caption` would reach the node, and how well that fits: the lower, the better.
std::optional<std::pair<int, Click>> aimAt(const Node& node, const std::string& caption) {
    const bool pressable = dynamic_cast<const ButtonNode*>(&node);
    const bool isTab = node.parent->kind == Node::Kind::pages;
    const auto* field = dynamic_cast<const FieldNode*>(&node);
    const auto* label = dynamic_cast<const LabelNode*>(&node);
    // A name beats any caption, so a script can reach a control whose caption occurs twice.
    if (node.settings.name == caption) return {{0, {}}};
    if (sameCaption(plainCaption(node), caption)) {
        // A disabled button still counts, but behind an enabled one of the same caption. If it is
        // the best match, Pilot::click() can say that it is disabled, not that there is none.
        if (pressable) return {{node.drawnEnabled ? 1 : 2, {}}};
        if (isTab || node.kind == Node::Kind::keyHint || (field && field->isWritable())) return {{3, {}}};
        // Read-only fields and labels come last: with a label "Save" (5) and an enabled button
        // "Save" (1) in one window, the button gets the click.
        if (field || label) return {{5, {}}};
    }
    if (node.kind == Node::Kind::keyHint && KeyHint{label->key, label->text}.text == caption) return {{4, {}}};
    // One choice of an option field can be clicked by its own caption. With the choices A, B and
    // C, the caption "C" gives rank 4 and part 2.
    if (!field || field->format.kind != ValueFormat::Kind::options) return std::nullopt;
    const auto option = findCaption(field->format.choices, caption, std::identity{});
    return option ? std::optional{std::pair{4, Click{.part = static_cast<int>(*option)}}} : std::nullopt;
}

}  // namespace

// Holds what the calls of one Autopilot share. While it lives, the session runs on the lock-step
// terminal instead of its usual one.
class Autopilot::Pilot {
public:
    explicit Pilot(Session& session) : session{session}, usual_{std::move(session.terminal)} {
        auto terminal = std::make_unique<LockStep>(session);
        steps = terminal.get();
        session.terminal = std::move(terminal);
    }

    // The order matters: the program's thread must have ended before the LockStep that it runs
    // through is destroyed, which happens when the usual terminal takes its place.
    ~Pilot() {
        steps->stop();
        window_.reset();
        session.terminal = std::move(usual_);
    }

    /// Up to date, and so safe to send events to.
    Window& window() {
        // Made on first use and not in the constructor, because Qt allows widgets only once the
        // application object exists, and start() sees to that.
        if (!window_) {
            window_ = std::make_unique<Window>(session);
            window_->setAttribute(Qt::WA_DontShowOnScreen);
            window_->resize(windowSize);
            window_->show();
        }
        window_->present();
        return *window_;
    }

    /// Gives the program turns until it has dealt with all input, has ended, or has waited for too long.
    void settle() {
        // The deadline bounds only real time spent on a program that sleeps. The loop's resume()
        // follows each pass that does not return, so a served widget request or a short sleep is
        // at once followed by the program's next turn.
        const auto deadline = std::chrono::steady_clock::now() + patience;
        for (; steps->state() != State::finished; steps->resume()) {
            if (steps->state() == State::waiting) {
                // Returns with the program still waiting, which waiting() then reports. With a
                // patience of zero this happens at the first wait.
                if (std::chrono::steady_clock::now() >= deadline) return;
                std::this_thread::sleep_for(std::min(steps->interval(), longestSleep));
                continue;
            }
            window();  // Laying out may tell a grid that it has room for other rows.
            if (steps->state() == State::needsWidgets) {
                // The work runs here because widgets belong to the script's thread. What it throws
                // is kept and thrown again on the program's thread after the next resume().
                steps->serveWidgets();
            } else if (!session.hasInput()) {
                return;
            }
        }
    }

    // The turn is given once before settle() looks at the state, as the program may be in a sleep
    // or have something new to deal with.
    void proceed() {
        requireRunning();
        steps->resume();
        settle();
    }

    void requireRunning() const {
        if (steps->state() == State::finished) throw AutopilotError{"the program is not running"};
    }

    OpenMenu* openMenu() const {
        // A menu counts as open only while it is the topmost layer.
        return session.layers.empty() ? nullptr : dynamic_cast<OpenMenu*>(session.layers.back());
    }

    Screen& screen() const {
        requireRunning();
        if (!session.focusedScreen()) throw AutopilotError{"no screen is open"};
        return *session.focusedScreen();
    }

    /// Aimed at the top layer, or else at that one of the windows that take input.
    void useMouse(Action action, const Layer* layer = nullptr) {
        // Tested before anything is posted, so a refused click leaves nothing behind for later.
        // Without a layer argument, the session must have at least one layer.
        if (steps->state() == State::waiting) throw AutopilotError{"the program is waiting and takes no clicks"};
        session.post({.layer = (layer ? *layer : *session.layers.back()).serial, .action = std::move(action)});
        proceed();
    }

    void dismissMenu() {
        if (openMenu()) useMouse([menu = openMenu()] { menu->dismiss(); });
    }

    void click(Node& node, const Click& click) {
        // Tested before the menu is dismissed, so a click that fails here leaves an open menu as
        // it was.
        if (!node.drawnEnabled) throw AutopilotError{"\"" + plainCaption(node) + "\" is disabled"};
        dismissMenu();
        if (node.parent->kind != Node::Kind::pages)
            return useMouse([&node, click] { node.screen.click(node, click); }, &node.screen);
        // A tab is a child of a pages node, and the click goes to that parent with the tab's place
        // as its part: the third child gives part 2.
        const auto& tabs = node.parent->children;
        this->click(
            *node.parent,
            {.part = static_cast<int>(std::ranges::find(tabs, &node, &std::unique_ptr<Node>::get) - tabs.begin())});
    }

    void pointAtHeading(GridNode& grid, std::size_t column) {
        dismissMenu();
        useMouse([&grid, column] { grid.leaveHeading(column); }, &grid.screen);
    }

    /// As a click on the window's frame.
    void focusWindow(const std::string& id) {
        requireRunning();
        const auto open = session.inSight();
        if (open.size() < 2) throw AutopilotError{"no other window takes input"};
        const auto focused = std::ranges::find(open, session.focusedScreen());
        // Without an id the focus moves round in a circle: with three windows, place 0 leads to 1
        // and place 2 back to 0. If the focused screen is not among them, the first one is taken.
        const auto next = focused == open.end() || focused + 1 == open.end() ? open.begin() : focused + 1;
        const auto named = std::ranges::find(open, id, &Screen::id);
        if (!id.empty() && named == open.end()) throw AutopilotError{"no window " + id + " takes input"};
        // The action is empty: all that counts is the layer it is aimed at.
        useMouse({}, id.empty() ? *next : *named);
    }

    /// In the open menu's last list. False when it has no such entry.
    bool chooseEntry(const std::string& caption) {
        auto* menu = openMenu();
        if (!menu || menu->levels().empty()) return false;
        // Only the deepest list is searched. The index also counts separators, which a snapshot
        // leaves out, so places in the two may differ.
        const auto level = menu->levels().size() - 1;
        const auto& entries = menu->levels()[level].entries;
        const auto index = findCaption(entries, caption, [](const auto& entry) { return entry.menu->caption(); });
        if (!index) return false;
        if (!entries[*index].enabled) throw AutopilotError{"the menu entry \"" + caption + "\" is disabled"};
        useMouse([menu, level, index] { menu->activate(level, *index); });
        return true;
    }

    // Opens a menu from the bar of the focused screen. False means that the bar has no such pad; a
    // disabled one throws.
    bool choosePad(const std::string& caption) {
        auto& top = screen();
        const auto pad = findCaption(top.pads, caption, [](const auto& each) { return each.caption; });
        if (!pad) return false;
        if (!top.pads[*pad].enabled) throw AutopilotError{"the menu \"" + caption + "\" is disabled"};
        dismissMenu();
        useMouse([&top, pad] { top.openMenu(*pad); }, &top);
        return true;
    }

    // Searches only the focused screen and takes the first grid that fits. The text in `what`
    // serves the error message alone.
    GridNode& grid(const std::function<bool(GridNode&)>& fits, const std::string& what) const {
        for (Node* node : nodesInSight(screen())) {
            if (auto* found = dynamic_cast<GridNode*>(node); found && fits(*found)) return *found;
        }
        throw AutopilotError{"there is no grid " + what};
    }

    /// The grid on show that has a column of that heading, and the column's place in it.
    std::pair<GridNode&, std::size_t> gridColumn(const std::string& header) const {
        // The place counts all columns, hidden ones too, as the grid itself does. The second
        // search below cannot come back empty, since the grid was chosen by the same test.
        const auto columnIn = [&](const GridNode& grid) {
            return findCaption(grid.children, header, [](const auto& column) { return column->settings.caption; });
        };
        auto& grid = this->grid([&](GridNode& each) { return columnIn(each).has_value(); }, "with a column " + header);
        return {grid, *columnIn(grid)};
    }

    Session& session;
    // Owned by session.terminal, so it is valid until the destructor puts the usual terminal back.
    LockStep* steps;
    Duration patience{10'000};

private:
    std::unique_ptr<Terminal> usual_;
    std::unique_ptr<Window> window_;
};

Autopilot::Autopilot(Desktop& desktop) : pilot_{std::make_unique<Pilot>(desktop.session())} {}

Autopilot::~Autopilot() = default;

// The application has to exist before settle() makes the window. Returns when the program first
// needs the script, or has already ended.
void Autopilot::start(std::function<void()> program) {
    startApplication(true);
    pilot_->steps->start(std::move(program));
    pilot_->settle();
}

// Stopping a running program also clears its exit code. One that had already ended keeps it.
void Autopilot::stop() {
    pilot_->steps->stop();
}

bool Autopilot::running() const {
    return pilot_->steps->state() != State::finished;
}

std::optional<int> Autopilot::exitCode() const {
    return pilot_->steps->exitCode;
}

void Autopilot::press(const std::vector<Key>& keys) {
    pilot_->requireRunning();
    auto& window = pilot_->window();
    // All keys are sent before the program gets a turn, as when a user types ahead. Unlike a
    // click, this is also allowed while the program waits.
    for (const Key key : keys) QCoreApplication::sendEvent(&window, pressOf(key).get());
    pilot_->proceed();
}

void Autopilot::click(const std::string& caption) {
    pilot_->requireRunning();
    // An entry of an open menu goes before everything on the screens, and the pads of the menu bar
    // come last.
    if (pilot_->chooseEntry(caption)) return;
    // The window with the focus first, and then the others that take input, from the top down, as the eye finds them.
    auto windows = pilot_->session.inSight();
    // Moves the focused screen to the end, as the loop runs backwards: A, B, C with the focus on B
    // becomes A, C, B and is searched as B, C, A.
    std::erase(windows, &pilot_->screen());
    windows.push_back(&pilot_->screen());
    for (Screen* window : windows | std::views::reverse) {
        Node* best = nullptr;
        std::pair<int, Click> bestAim;
        for (Node* node : nodesInSight(*window)) {
            const auto aim = aimAt(*node, caption);
            // Only a strictly better rank replaces the best one, so of equals the first in the
            // window is clicked. A match in an earlier window wins even if a later one would fit
            // better.
            if (!aim || (best && aim->first >= bestAim.first)) continue;
            best = node;
            bestAim = *aim;
        }
        if (best) return pilot_->click(*best, bestAim.second);
    }
    if (!pilot_->choosePad(caption)) throw AutopilotError{"there is no \"" + caption + "\" to click"};
}

void Autopilot::clickCell(int row, const std::string& header, bool twice) {
    const auto [grid, column] = pilot_->gridColumn(header);
    // Rows count from 0 within the page on show, not within all the grid's data.
    if (row < 0 || row >= std::ssize(grid.page)) throw AutopilotError{"the grid shows no such row"};
    pilot_->click(grid, {.part = static_cast<int>(column), .row = row, .twice = twice});
}

void Autopilot::scrollGrid(const std::string& header, int rows, std::optional<double> dragged) {
    auto& grid = pilot_->gridColumn(header).first;
    // A given `dragged` takes precedence and `rows` is then ignored. Even 0.0 counts as given,
    // since the test is for presence.
    pilot_->useMouse([&grid, rows, dragged] { dragged ? grid.scrollTo(*dragged) : grid.scrollBy(rows); }, &grid.screen);
}

void Autopilot::passOverHeading(const std::string& header) {
    const auto [grid, column] = pilot_->gridColumn(header);
    pilot_->pointAtHeading(grid, column);
}

void Autopilot::menu(const std::string& path) {
    pilot_->requireRunning();
    // A caption may hold a ">" itself, but not between blanks.
    const bool spaced = contains(path, " > ");
    // "A>B > C" gives "A>B" and "C", and "File>Open" gives two captions. Without the spaced form,
    // a path that holds a "<", such as "<new>", is not cut at ">".
    const auto captions =
        spaced ? split(replaceAll(path, " > ", "\n"), '\n') : split(path, contains(path, "<") ? '\n' : '>');
    const auto* open = pilot_->openMenu();
    // With no menu open, or with one that belongs to a pad, the path starts in the bar. Any other
    // open menu is continued from its last list. Only the first caption can be a pad, hence the
    // exchange below.
    bool inBar = !open || open->pad();
    for (const auto& caption : captions) {
        const bool found = std::exchange(inBar, false) ? pilot_->choosePad(caption) : pilot_->chooseEntry(caption);
        if (!found) throw AutopilotError{"there is no menu entry \"" + trim(caption) + "\""};
    }
}

void Autopilot::focusWindow(const std::string& id) {
    pilot_->focusWindow(id);
}

void Autopilot::closeWindow() {
    pilot_->requireRunning();
    pilot_->window().close();
    pilot_->proceed();
}

void Autopilot::setPatience(std::chrono::milliseconds patience) {
    pilot_->patience = patience;
}

bool Autopilot::waiting() const {
    return pilot_->steps->state() == State::waiting;
}

void Autopilot::resume() {
    if (running()) pilot_->proceed();
}

void Autopilot::elapse(std::chrono::milliseconds time) {
    auto& session = pilot_->session;
    // Without patience, each proceed() comes back at the program's first wait instead of spending
    // real time on it.
    const auto patience = std::exchange(pilot_->patience, Duration::zero());
    while (running() && time > Duration::zero()) {
        std::optional<Duration> untilTimer;
        for (const Screen* window : session.windows()) {
            if (const auto due = window->untilNextTimer()) untilTimer = std::min(untilTimer.value_or(*due), *due);
        }
        // Stops at the nearest timer, so that timers get their turn in order: of 1000 with one due
        // in 300, the first step is 300 and 700 remain. A timer already due sets no limit, as a
        // step of zero would never end the loop.
        const auto step = untilTimer && *untilTimer > Duration::zero() ? std::min(time, *untilTimer) : time;
        session.skipped += step;
        time -= step;
        pilot_->proceed();
    }
    pilot_->patience = patience;
}

Snapshot Autopilot::snapshot() const {
    auto snapshot = takeSnapshot(pilot_->session);
    // The session does not hold this; only the lock-step terminal knows it.
    snapshot.waiting = waiting();
    return snapshot;
}

Snapshot Autopilot::coveredSnapshot() const {
    return takeCoveredSnapshot(pilot_->session);
}

std::vector<std::vector<std::string>> Autopilot::allRows(const std::string& name) const {
    // An empty name takes the first grid in sight.
    auto& grid = pilot_->grid([&](GridNode& each) { return name.empty() || each.settings.name == name; }, name);
    std::vector<std::vector<std::string>> rows;
    for (const auto& row : grid.readAll()) rows.push_back(cellsInSight(grid, row));
    return rows;
}

std::vector<StoredNumberField> Autopilot::storedNumberFields() const {
    Screen* screen = pilot_->session.focusedScreen();
    return screen ? storedNumberFieldsOf(*screen) : std::vector<StoredNumberField>{};
}

const std::vector<std::string>& Autopilot::transcript() const {
    return pilot_->steps->transcript;
}

void Autopilot::screenshot(const std::string& file) {
    startApplication(true);
    auto& window = pilot_->window();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);  // A viewer's scroll bars appear only then.
    // The picture is a PNG whatever the file's extension says.
    if (!window.grab().save(QString::fromStdString(file), "PNG")) throw AutopilotError{"cannot write " + file};
}

std::vector<Key> keysOf(std::string_view text) {
    std::vector<Key> keys;
    // Decoded first, so that a character of several bytes becomes one key. A line break stands for
    // Enter and a tab for the Tab key.
    for (const char32_t character : decodeUtf8(text)) {
        keys.push_back(character == U'\n' ? Key::enter : character == U'\t' ? Key::tab : keyOf(character));
    }
    return keys;
}

}  // namespace orvak::forms
