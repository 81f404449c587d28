/*
 * Moves the program under test between its main screen, its dialogs and the support console by
 * pressing keys and clicking buttons through the cashier. Steps check the screen or message that
 * stands before or after they act, so a wrong turn shows where it happens. The console steps run
 * in order: open, run procedures, close, after which the program must be started again.
 */
#include "year/steps.h"

#include "platform/base/format.h"

namespace orvak::year {
namespace {

using forms::Key;
using forms::Snapshot;

/// Screens and messages between the deepest dialog and the main screen; more is a way back gone astray.
constexpr int mostSteps = 12;
/// The code that opens the support screen, as an installation is delivered.
constexpr char supportCode[] = "8051";
constexpr char consoleScreen[] = "janelacomando";

}  // namespace

void backToMainScreen(drive::Cashier& cashier) {
    // A fresh snapshot decides each turn, so nothing is pressed when the main screen already
    // stands.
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
    // The loop also ends after twelve steps without arriving; this check tells the two endings
    // apart.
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
    // The text is returned by value because the snapshot it is read from ends with this call.
    return found->value;
}

void openConsole(drive::Cashier& cashier) {
    cashier.timed([&] { cashier.pilot().press({forms::ctrl('L')}); });
    // The code, then "Prosseguir".
    cashier.timedKeys(format("{}\n\n", supportCode));
    cashier.expect(cashier.pilot().snapshot().id == "suporte", "the support screen");
    click(cashier, "Janela de Comando");
}

void runAtConsole(drive::Cashier& cashier, const std::string& procedure, const std::string& screen) {
    // Checked before typing, so that the command's keys do not land in another screen.
    cashier.expect(cashier.pilot().snapshot().id == consoleScreen, "the console");
    cashier.timedKeys(format("do {}\n", procedure));
    cashier.expect(cashier.pilot().snapshot().id == screen, "the screen of " + procedure);
}

void closeConsole(drive::Cashier& cashier) {
    cashier.expect(cashier.pilot().snapshot().id == consoleScreen, "the console, to leave it");
    click(cashier, "Sair");
    cashier.expect(!cashier.pilot().running(), "the program ended after the console");
}

}  // namespace orvak::year
