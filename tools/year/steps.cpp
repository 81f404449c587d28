#include "year/steps.h"

namespace orvak::year {
namespace {

using forms::Key;
using forms::Snapshot;

/// Screens and messages between the deepest dialog and the main screen; more is a way back gone astray.
constexpr int mostSteps = 12;

}  // namespace

void press(drive::Cashier& cashier, Key key) {
    cashier.timed([&] { cashier.pilot().press({key}); });
}

void click(drive::Cashier& cashier, const std::string& caption) {
    cashier.timed([&] { cashier.pilot().click(caption); });
}

bool isMainScreen(const Snapshot& top) {
    return top.kind == Snapshot::Kind::screen && top.id == "DRAVO";
}

void backToMainScreen(drive::Cashier& cashier) {
    for (int step = 0; step < mostSteps && !isMainScreen(cashier.pilot().snapshot()); ++step) {
        const Snapshot top = cashier.pilot().snapshot();
        if (top.kind != Snapshot::Kind::message) {
            press(cashier, Key::escape);
        } else if (top.find("Não")) {
            click(cashier, "Não");
        } else {
            press(cashier, Key::enter);
        }
    }
    cashier.expect(isMainScreen(cashier.pilot().snapshot()), "the main screen");
}

void confirm(drive::Cashier& cashier, const std::string& question) {
    cashier.expectMessage(question);
    click(cashier, "Sim");
}

std::string valueOf(drive::Cashier& cashier, const std::string& control) {
    const Snapshot top = cashier.pilot().snapshot();
    const forms::ControlSnapshot* found = top.find(control);
    cashier.expect(found != nullptr, "the field " + control);
    return found->value;
}

}  // namespace orvak::year
