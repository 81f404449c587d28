#include "monkey/round.h"

#include <algorithm>
#include <deque>
#include <iostream>
#include <optional>

#include "common/errors/error_handler.h"
#include "monkey/keys.h"
#include "monkey/watchdog.h"
#include "platform/base/format.h"
#include "soak/inspection.h"
#include "support/peers/shop_peers.h"
#include "support/screens/stored_columns.h"

namespace orvak::monkey {
namespace {

using forms::Key;
using forms::Snapshot;

/// What a wait for a peer is let run before it is left: longer than any wait's own limit.
constexpr std::chrono::minutes waitRunOut{30};
/// A user who has left this many waits in a row, each by Esc, sees a program that waits for ever.
constexpr int mostWaitsInARow = 10;
/// How many of the last moves a fault quotes, so that it can be played again.
constexpr std::size_t movesQuoted = 12;
/// An ending of the program by its error handler.
constexpr int failureCode = 1;
/// A round stops at this many faults: the first tell the most, and the rest would often be the same again.
constexpr std::size_t mostFaults = 5;
/// How often a target whose screen waits behind a question is opened again when the answer ended it before its first
/// screen: about one answer in two says yes, so that many openings without a screen mean that it opens none.
constexpr int mostOpeningsBeforeAScreen = 10;

/// The id of the window that the transcript's line opens, or nothing.
std::optional<std::string> windowOf(const std::string& line) {
    constexpr std::string_view opening = "window ";
    if (!line.starts_with(opening) || line.starts_with("window:")) return std::nullopt;
    return line.substr(opening.size(), line.find(':') - opening.size());
}

/// A round on one target: the shop, its stand-ins, the pilot and what has been seen.
class Round {
public:
    Round(const Target& target, unsigned seed, std::chrono::seconds hang, bool trace)
        : target_{target}, seed_{seed}, trace_{trace}, monkey_{seed}, watchdog_{hang} {}

    Tally run(long long moves);

private:
    void start();
    /// As the technician runs a procedure again on the console.
    void runStatement();
    /// False once the target has shown that it opens no screen.
    bool ensureRunning();
    bool onConsole(const Snapshot& top) const;
    void giveUp();
    void move();
    void apply(const Move& move);
    void letWaitsRunOut();
    void noteEnding();
    void inspect();
    void fault(const std::string& what);
    std::string where() const;

    const Target& target_;
    unsigned seed_;
    bool trace_;
    support::Shop shop_;
    support::ShopPeers peers_{shop_};
    forms::Autopilot pilot_{shop_.desktop};
    Monkey monkey_;
    Watchdog watchdog_;
    Tally tally_;
    bool sawScreen_ = false;
    int openingsWithoutScreen_ = 0;
    bool answeredSinceOpening_ = false;
    /// Set once an answer has ended it before its first screen: the moves may run out before it shows one.
    bool endedBeforeAScreen_ = false;
    std::size_t transcriptSeen_ = 0;
    std::deque<std::string> lastMoves_;
};

Tally Round::run(long long moves) {
    const auto began = std::chrono::steady_clock::now();
    start();
    while (tally_.moves < moves && tally_.faults.size() < mostFaults && ensureRunning()) {
        move();
        if (!tally_.unreachable.empty()) break;
    }
    if (!sawScreen_ && endedBeforeAScreen_ && tally_.unreachable.empty()) giveUp();
    watchdog_.watch(where() + ", leaving");
    pilot_.stop();
    watchdog_.rest();
    if (sawScreen_) inspect();
    tally_.time = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began);
    return tally_;
}

void Round::start() {
    ++tally_.opens;
    if (!sawScreen_) ++openingsWithoutScreen_;
    answeredSinceOpening_ = false;
    lastMoves_.clear();
    pilot_.setPatience(std::chrono::milliseconds{0});
    watchdog_.watch(where() + ", opening");
    try {
        pilot_.start([this] {
            if (target_.road == Target::Road::program) return open(target_, shop_.station(), shop_.devices());
            common::runWithErrorHandler(shop_.station(), [this] { open(target_, shop_.station(), shop_.devices()); });
        });
    } catch (const std::exception& error) {
        fault(format("out of the program on opening: {}", error.what()));
    }
    watchdog_.rest();
    letWaitsRunOut();
    noteEnding();
    if (target_.road == Target::Road::procedure && pilot_.running()) runStatement();
}

void Round::runStatement() {
    watchdog_.watch(where() + ", typing its statement");
    try {
        // Esc clears what was left on the command line; on an empty one it would count towards leaving.
        const Snapshot top = pilot_.snapshot();
        const auto line = std::ranges::find_if(top.controls, &forms::ControlSnapshot::focused);
        if (line != top.controls.end() && !line->value.empty()) pilot_.press({Key::escape});
        pilot_.press(forms::keysOf(statementOf(target_)));
    } catch (const std::exception& error) {
        fault(format("out of the program on running it: {}", error.what()));
    }
    watchdog_.rest();
    letWaitsRunOut();
    noteEnding();
}

bool Round::ensureRunning() {
    if (pilot_.running()) return true;
    // A user who answered its question the other way opens it again, as one who was told it opens nothing does not.
    if (!sawScreen_ && (!answeredSinceOpening_ || openingsWithoutScreen_ >= mostOpeningsBeforeAScreen)) {
        giveUp();
        return false;
    }
    if (!sawScreen_) endedBeforeAScreen_ = true;
    start();
    return true;
}

bool Round::onConsole(const Snapshot& top) const {
    return target_.road == Target::Road::procedure && top.kind == Snapshot::Kind::screen && top.id == consoleScreen;
}

void Round::giveUp() {
    const auto& lines = pilot_.transcript();
    const auto told = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& line) {
        return !windowOf(line) && !line.starts_with("progress:");
    });
    tally_.unreachable = told == lines.rend() ? "it returns at once, without a word" : *told;
}

void Round::move() {
    const Snapshot top = pilot_.snapshot();
    if (onConsole(top)) {
        if (!sawScreen_) return giveUp();
        // Counted as a move, so that a statement that the console refuses cannot keep the round going.
        ++tally_.moves;
        ++tally_.opens;
        return runStatement();
    }
    const bool firstSight = tally_.screens.insert(top.kind == Snapshot::Kind::message ? "message" : top.id).second;
    if (firstSight && top.kind == Snapshot::Kind::screen) {
        for (const std::string& unkept : support::valuesColumnsCannotKeep(pilot_)) fault(unkept);
    }
    Move next = top.kind == Snapshot::Kind::message ? monkey_.answer(top) : monkey_.next(top);
    // The system's print dialog, which Enter opens on a preview, is no window of the program's.
    if (top.id == "preview" && next.kind == Move::Kind::key && next.key == Key::enter) next.key = Key::escape;
    if (top.kind == Snapshot::Kind::message) {
        ++tally_.answers;
        answeredSinceOpening_ = true;
    }
    if (next.kind == Move::Kind::key || next.kind == Move::Kind::word) {
        ++tally_.keys;
    } else {
        ++tally_.clicks;
    }
    ++tally_.moves;
    lastMoves_.push_back(next.describe());
    if (trace_)
        std::cerr << tally_.moves << ' ' << (top.kind == Snapshot::Kind::message ? "message" : top.id) << ": "
                  << next.describe() << '\n';
    if (lastMoves_.size() > movesQuoted) lastMoves_.pop_front();
    apply(next);
    letWaitsRunOut();
    noteEnding();
}

void Round::apply(const Move& move) {
    watchdog_.watch(where());
    try {
        switch (move.kind) {
            case Move::Kind::key:
                pilot_.press({move.key});
                break;
            case Move::Kind::word:
                pilot_.press(forms::keysOf(move.caption));
                break;
            case Move::Kind::click:
                pilot_.click(move.caption);
                break;
            case Move::Kind::clickCell:
                pilot_.clickCell(move.row, move.caption);
                break;
            case Move::Kind::closeWindow:
                pilot_.closeWindow();
                break;
            case Move::Kind::otherWindow:
                pilot_.focusWindow();
                break;
        }
    } catch (const forms::AutopilotError&) {
        // The move does not apply where the program stands, as a click on what has just gone.
    } catch (const std::exception& error) {
        fault(format("out of the program: {}", error.what()));
    }
    watchdog_.rest();
}

void Round::letWaitsRunOut() {
    if (!pilot_.running() || !pilot_.waiting()) return;
    ++tally_.waits;
    watchdog_.watch(where() + ", waiting");
    try {
        // A wait that is left may lead to the next, as a retry or the next command does.
        for (int tries = 0; tries < mostWaitsInARow && pilot_.running() && pilot_.waiting(); ++tries) {
            pilot_.elapse(waitRunOut);
            if (pilot_.running() && pilot_.waiting()) pilot_.press({Key::escape});
        }
        if (pilot_.running() && pilot_.waiting()) {
            fault("a wait that neither its time nor Esc ends: " + pilot_.snapshot().describe());
        }
    } catch (const forms::AutopilotError&) {
        // Ended meanwhile.
    } catch (const std::exception& error) {
        fault(format("out of the program while it waited: {}", error.what()));
    }
    watchdog_.rest();
}

/// Reads what the program has shown since the last look, and judges how it ended, if it has.
void Round::noteEnding() {
    const auto& lines = pilot_.transcript();
    for (; transcriptSeen_ < lines.size(); ++transcriptSeen_) {
        const auto window = windowOf(lines[transcriptSeen_]);
        if (window && *window != consoleScreen) sawScreen_ = true;
    }
    if (pilot_.running() || pilot_.exitCode() != failureCode) return;
    std::string told;
    for (std::size_t line = lines.size() > 3 ? lines.size() - 3 : 0; line < lines.size(); ++line) {
        told += "\n    " + lines[line];
    }
    fault("the error handler ended the program:" + told);
}

void Round::inspect() {
    watchdog_.watch(where() + ", inspecting the tables");
    soak::Inspection inspection{shop_.root.folder()};
    inspection.checkTables();
    inspection.checkBalances();
    for (const std::string& found : inspection.faults) fault("afterwards " + found);
    watchdog_.rest();
}

void Round::fault(const std::string& what) {
    std::string moves;
    for (const std::string& each : lastMoves_) moves += "\n    " + each;
    tally_.faults.push_back(format("{}: {}\n  the last moves:{}", where(), what, moves));
}

std::string Round::where() const {
    return format("{} (seed {}, move {})", target_.name, seed_, tally_.moves);
}

}  // namespace

Tally play(const Target& target, long long moves, unsigned seed, std::chrono::seconds hang, bool trace) {
    return Round{target, seed, hang, trace}.run(moves);
}

}  // namespace orvak::monkey
