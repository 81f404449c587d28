#include "year/steps.h"

namespace orvak::year {
namespace {

using forms::Key;
using forms::Snapshot;

/// Screens and messages between the deepest dialog and the main screen; more is a way back gone astray.
constexpr int mostSteps = 12;

}  // namespace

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
