/*
 * Works the whole program as a cashier would, by pressing keys through an autopilot, and measures
 * in milliseconds how long it takes to answer. The steps check the screen they reach and throw
 * with its description if it is another one. Each starts where an earlier one ended: start stops
 * at the login, openCounter leads to a free counter, beginSale to the code field where ringUp and
 * searchProducts work, and finishSale back to a free counter.
 */
#include "drive/cashier.h"

#include <chrono>
#include <filesystem>
#include <sstream>

#include "drive/unattended_shell.h"
#include "peers/folder_sender.h"
#include "platform/base/text.h"
#include "startup/program.h"

namespace orvak::drive {
namespace {

using forms::Key;
using forms::Snapshot;

/// Documents the program opens are only named, and nobody reads that.
std::ostream& nowhere() {
    // Static, so that the stream is still there when the shell writes to it later; each call
    // empties it of earlier text.
    static std::ostringstream discarded;
    discarded.str({});
    return discarded;
}

}  // namespace

Cashier::Cashier(const std::string& root)
    : Cashier{os::FileSystem{std::filesystem::absolute(root).string()},
              os::FileSystem{std::filesystem::absolute(root).string()}} {}

Cashier::Cashier(const os::FileSystem& files, const os::FileSystem& peerFiles)
    : files_{files},
      shell_{std::make_unique<UnattendedShell>(files_, nowhere())},
      standIns_{peerFiles, clock_},
      pilot_{desktop_} {
    peers::installDanfePrinter(peerFiles);
}

// The program uses the other members while it runs, so it is stopped here, before they are
// destroyed.
Cashier::~Cashier() {
    pilot_.stop();
}

// Counts the action and whatever the program still waits for afterwards, so that the next step
// meets a settled screen. The steady clock is not disturbed when the system time is set.
double Cashier::timed(const std::function<void()>& action) {
    const auto start = std::chrono::steady_clock::now();
    action();
    while (pilot_.waiting()) pilot_.resume();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Cashier::timedKeys(const std::string& text) {
    return timed([&] { pilot_.press(forms::keysOf(text)); });
}

void Cashier::expect(bool holds, const std::string& what) const {
    if (!holds)
        throw forms::AutopilotError{"expected " + what + ", but the screen shows:\n" + pilot_.snapshot().describe()};
}

// Fails as well when a message covers the screen or the control is not on it; the pointer is
// tested before its focus is read.
void Cashier::expectFocus(const std::string& control) const {
    const Snapshot top = pilot_.snapshot();
    const auto* found = top.find(control);
    expect(top.kind == Snapshot::Kind::screen && found && found->focused, "the focus on " + control);
}

void Cashier::expectMessage(const std::string& text) const {
    const Snapshot top = pilot_.snapshot();
    expect(top.kind == Snapshot::Kind::message && top.message == text, "the message " + text);
}

// Ends an earlier run first, so the same cashier can start again. `company` counts from zero at
// the top of the list: 2 presses the down key twice. The time answered begins with the Enter that
// picks the company, so the splash and the moves in the list are left out.
double Cashier::start(int company) {
    pilot_.stop();
    pilot_.start([this] { startup::runProgram({files_, clock_, *shell_, standIns_, &desktop_}); });
    expect(pilot_.snapshot().id == "splash", "the splash");
    timedKeys("\n");
    expect(pilot_.snapshot().id == "pastatr", "the company list");
    for (int down = 0; down < company; ++down) timed([&] { pilot_.press({forms::Key::down}); });

    double spent = timedKeys("\n");
    messagesOnTheWay_.clear();
    // What the user answers on the way is the user's time, not the program's.
    for (Snapshot top = pilot_.snapshot(); top.id != "senha"; top = pilot_.snapshot()) {
        if (top.kind == Snapshot::Kind::message) messagesOnTheWay_.push_back(top.message);
        if (contains(top.message, "A data de uso do sistema")) {
            spent += timed([&] { pilot_.click("Sim"); });
        } else {
            // A screen that is neither the login nor a message throws here, so the loop does not
            // go on pressing Enter on something unknown.
            expect(top.kind == Snapshot::Kind::message, "the login");
            spent += timedKeys("\n");
        }
    }
    return spent;
}

double Cashier::logIn(const std::string& password) {
    const double spent = timedKeys(password + '\n');
    expect(pilot_.snapshot().id == "DRAVO", "the main screen");
    return spent;
}

void Cashier::openCounter(const std::string& password) {
    logIn(password);
    timedKeys("\n\n");
    takeNewNote();
}

// The question about a new note must be on the screen already, as openCounter and finishSale leave
// it.
double Cashier::takeNewNote() {
    expectMessage("Nova NFC-e");
    const double spent = timedKeys("\n");
    // The counter reads so from its first sale on; as it opens, its banner is spaced as first drawn.
    const auto snapshot = pilot_.snapshot();
    expect(snapshot.shows("NFC-e - CAIXA LIVRE") || snapshot.shows("NFC-e -   CAIXA LIVRE"), "the counter free");
    return spent;
}

void Cashier::beginSale() {
    timedKeys("\n\n");
    expect(pilot_.snapshot().id == "cliav", "the walk-in customer's data");
    timed([&] { pilot_.press({Key::escape}); });
    expectFocus("vcodigo");
}

double Cashier::ringUp(const std::string& barcode) {
    const double spent = timedKeys(barcode + '\n');
    expectFocus("vcodigo");
    return spent;
}

// Answers the time to open the list and then one for each letter, so "CAM" gives four values. The
// closing Escape is not among them.
std::vector<double> Cashier::searchProducts(const std::string& letters) {
    std::vector<double> times{timed([&] { pilot_.press({Key::f2}); })};
    expect(pilot_.snapshot().id == "tabest", "the product list");
    for (const char letter : letters) times.push_back(timedKeys(std::string(1, letter)));
    timed([&] { pilot_.press({Key::escape}); });
    expectFocus("vcodigo");
    return times;
}

double Cashier::finishSale() {
    timed([&] { pilot_.press({Key::escape}); });
    expectFocus("VDESCONTO");
    timedKeys("\n\n");
    expect(pilot_.snapshot().id == "dnfce", "the note's data");
    timedKeys("\n\n");
    expectFocus("vezes");
    // The 1 goes into vezes, which has the focus, and the Enters around the D lead on to the
    // change; none of this is timed.
    timedKeys("1\n\n\nD\n\n");
    expect(pilot_.snapshot().id == "troco", "the change");

    // The last payment's Enter; the cashier's Enter on the question that follows is counted too.
    const double spent = timedKeys("\n");
    return spent + takeNewNote();
}

}  // namespace orvak::drive
