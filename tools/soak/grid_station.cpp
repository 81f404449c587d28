/*
 * Drives one cashier station through the grid screens by keys and clicks, and records what came of
 * it. An act opens a random screen, pauses, works the current row or just looks, then returns to
 * the main screen. Most input ends in `answer`, which clears the messages on show and tells
 * whether a row was refused; `menu`, `click` and `send` leave them standing. Mind the sense of the
 * results: `pressAll`, `keys` and the member `deleteAsked` give true for a refusal, `clickCell`,
 * `clickCurrent` and the free `deleteAsked` false.
 */
#include "soak/grid_station.h"

#include <algorithm>
#include <array>
#include <iostream>
#include <thread>

#include "common/station/titles.h"
#include "demo/installation.h"
#include "drive/steps.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::soak {
namespace {

using forms::Key;
using forms::Snapshot;

/// How long a station may look at the screen before it acts: long enough for the other to act on the row meanwhile.
constexpr int mostMicrosecondsOnScreen = 20'000;
constexpr int highestValue = 999;
/// Esc at most so many times from the screen back to the main screen: the screen, those that led to it and the menus.
constexpr int mostWaysBack = 8;
// Compared whole, accents included: a wording that differs from the screen's is no longer counted
// as a refusal.
constexpr std::string_view rowChanged = "Registro alterado em outro terminal. Não foi possível fazer alteração.";
constexpr std::string_view rowRemoved = "Registro excluido em outro terminal. Não foi possível fazer alteração.";
/// What else a screen may say to keys that land where the act did not mean them to.
constexpr std::array<std::string_view, 2> harmlessMessages{"Conta não cadastrada no plano de conta",
                                                           common::rowInUseMessage};

}  // namespace

std::string typedText(int number, long long act) {
    // Station 2 in act 15 types "S2-15". The hyphen keeps station 1, act 11 apart from station 11,
    // act 1.
    return format("S{}-{}", number, act);
}

const forms::ControlSnapshot* gridOf(const Snapshot& top) {
    for (const auto& control : top.controls) {
        if (control.kind == forms::ControlSnapshot::Kind::grid) return &control;
    }
    return nullptr;
}

std::pair<int, std::vector<std::string>> currentRow(const Snapshot& top) {
    for (const auto& control : top.controls) {
        // Passes over a grid without a current row, so the row may come from a later grid than the
        // one `gridOf` gives.
        if (control.kind != forms::ControlSnapshot::Kind::grid || control.currentRow < 0) continue;
        return {control.currentRow, control.rows.at(static_cast<std::size_t>(control.currentRow))};
    }
    return {-1, {}};
}

GridStation::GridStation(const std::string& root, int number, unsigned seed)
    : cashier_{root}, number_{number}, random_{seed} {
    cashier_.start();
    cashier_.logIn(demo::userPassword);
}

void GridStation::act(const std::vector<GridScreen>& screens) {
    // `screens` must not be empty, as the remainder is taken by its size.
    const GridScreen& screen = screens.at(random_() % screens.size());
    screen.open(*this);
    expect(top().id == screen.id, "the screen " + std::string{screen.id});
    // Counted before typing, so that the number handed to `type` is new in each act, from 1 on.
    ++deeds_.acts;
    std::this_thread::sleep_for(std::chrono::microseconds{random_() % mostMicrosecondsOnScreen});

    switch (random_() % 4) {
        case 0:
            screen.type(*this, number_, deeds_.acts);
            ++deeds_.typed;
            break;
        case 1:
            removeShown(screen);
            break;
        case 2:
            if (screen.add) {
                screen.add(*this);
                ++deeds_.added;
            }
            break;
        default:
            break;
    }
    leave();
}

unsigned GridStation::randomValue() {
    // The remainder runs from 0 to 998, so the value runs from 1 to 999 and is never zero.
    return 1 + random_() % highestValue;
}

void GridStation::menu(std::string_view path) {
    cashier_.timed([&] { cashier_.pilot().menu(std::string{path}); });
}

void GridStation::press(Key key) {
    cashier_.timed([&] { cashier_.pilot().press({key}); });
    answer();
}

bool GridStation::pressAll(const std::vector<Key>& keys) {
    cashier_.timed([&] { cashier_.pilot().press(keys); });
    return answer();
}

void GridStation::send(const std::vector<Key>& keys) {
    cashier_.timed([&] { cashier_.pilot().press(keys); });
}

bool GridStation::keys(const std::string& text) {
    cashier_.timedKeys(text);
    return answer();
}

void GridStation::click(const std::string& caption) {
    cashier_.timed([&] { cashier_.pilot().click(caption); });
}

bool GridStation::clickCell(int row, const std::string& header) {
    cashier_.timed([&] { cashier_.pilot().clickCell(row, header); });
    return !answer();
}

bool GridStation::clickCurrent(const std::string& header) {
    const int row = currentRow(top()).first;
    if (row < 0) return false;
    return clickCell(row, header);
}

bool GridStation::deleteAsked() {
    cashier_.timed([&] { cashier_.pilot().press({Key::f2}); });
    // F2 on a row that went or changed since it was drawn asks nothing and tells so.
    const Snapshot shown = top();
    // Must come before the wait for the question, which is not asked here; `answer` counts the
    // refusal and returns true.
    if (shown.kind == Snapshot::Kind::message && (shown.message == rowChanged || shown.message == rowRemoved))
        return answer();
    cashier_.expectMessage("Confirma excluir registro");
    click("Sim");
    // A refusal can still come after the "Sim", so the messages are read once more.
    return answer();
}

bool GridStation::answer() {
    bool refused = false;
    // Takes a new snapshot each time round, as closing one message may bring up another.
    for (Snapshot shown = top(); shown.kind == Snapshot::Kind::message; shown = top()) {
        if (shown.message == "Imprimir Recibo") {
            click("Não");
            continue;
        }
        if (screen_) {
            // The screen's own answers match by the start of the message and go first; one that
            // matches here is not counted as a refusal.
            const auto answered = std::ranges::find_if(
                screen_->answers, [&](const auto& answer) { return shown.message.starts_with(answer.first); });
            if (answered != screen_->answers.end()) {
                click(answered->second);
                continue;
            }
        }
        const bool told = shown.message == rowChanged || shown.message == rowRemoved;
        const bool known = told || std::ranges::find(harmlessMessages, shown.message) != harmlessMessages.end();
        if (!known && bearsUnknown_) {
            unknown_.push_back(shown.message);
        } else {
            expect(known, "a message that the screen may give");
        }
        if (told) {
            refused = true;
            ++deeds_.refused;
            removalsTold_ += shown.message == rowRemoved ? 1 : 0;
            if (std::getenv("ORVAK_SOAK_TRACE"))
                std::cerr << "station " << number_ << " is told: " << shown.message << '\n';
        }
        // Goes to the pilot directly: `press` would call `answer` again from within itself.
        cashier_.timed([&] { cashier_.pilot().press({Key::enter}); });
    }
    return refused;
}

void GridStation::removeShown(const GridScreen& screen) {
    // Read before the deletion, after which the current row may be another.
    const std::vector<std::string> shown = currentRow(top()).second;
    if (!screen.remove(*this) || shown.empty()) return;
    ++deeds_.deleted;
    deeds_.deletions.push_back(format("{}|{}", screen.table->name, screen.shown(shown)));
}

void GridStation::leave() {
    // `press` also answers what each Esc brings up, so a refusal met while leaving is counted too.
    for (int way = 0; way < mostWaysBack && !drive::isMainScreen(top()); ++way) press(Key::escape);
    expect(drive::isMainScreen(top()), "the main screen after the grid screen");
}

bool deleteAsked(GridStation& station) {
    return !station.deleteAsked();
}

void addBelowTheLast(GridStation& station) {
    // Down adds a row only from the last one, so End must come first.
    station.press(Key::end);
    station.press(Key::down);
}

std::string firstTwoCells(const std::vector<std::string>& cells) {
    return format("{}|{}", trim(cells.at(0)), trim(cells.at(1)));
}

}  // namespace orvak::soak
