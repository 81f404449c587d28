/*
 * Answers whatever windows the start puts up, one at a time, until the login is on top, then types
 * the password with its Enter and throws on the refusal message.
 */
#include "drive/login.h"

#include "platform/base/text.h"

namespace orvak::drive {
namespace {

using forms::Key;
using forms::Snapshot;

void finishWaits(forms::Autopilot& pilot) {
    while (pilot.waiting()) pilot.resume();
}

void reachLogin(forms::Autopilot& pilot) {
    // Reads the top window anew after each answer, so notices may come in any number and order; an
    // unfamiliar window throws.
    for (Snapshot top = pilot.snapshot(); top.id != "senha"; top = pilot.snapshot()) {
        if (contains(top.message, "A data de uso do sistema")) {
            pilot.click("Sim");
        } else if (top.kind == Snapshot::Kind::message || isOneOf(top.id, {"splash", "pastatr"})) {
            pilot.press({Key::enter});
        } else {
            throw forms::AutopilotError{"the start did not reach the login"};
        }
        finishWaits(pilot);
    }
}

}  // namespace

void logIn(forms::Autopilot& pilot, const std::string& password) {
    reachLogin(pilot);
    pilot.press(forms::keysOf(password + '\n'));
    finishWaits(pilot);
    if (pilot.snapshot().message == "Senha Inválida") throw forms::AutopilotError{"the password was refused"};
}

}  // namespace orvak::drive
