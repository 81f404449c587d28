#include <array>
#include <csignal>
#include <fstream>
#include <iostream>
#include <random>
#include <set>

#include <unistd.h>

#include "demo/installation.h"
#include "drive/cashier.h"
#include "platform/base/format.h"
#include "soak/children.h"
#include "soak/inspection.h"
#include "soak/rounds.h"
#include "support/basics/recording_shell.h"

namespace orvak::soak {
namespace {

using forms::Key;
using forms::Snapshot;

/// A key that takes longer than this counts as a hang.
constexpr unsigned hangSeconds = 60;
/// How many keys one run of the program gets before it is started anew, so that a failure is near its cause.
constexpr int keysInARun = 2'000;

constexpr std::array otherKeys{Key::enter,  Key::enter,     Key::escape, Key::escape, Key::tab,  Key::backTab,
                               Key::up,     Key::down,      Key::left,   Key::right,  Key::home, Key::end,
                               Key::pageUp, Key::pageDown,  Key::f2,     Key::f3,     Key::f4,   Key::f5,
                               Key::f6,     Key::f7,        Key::f8,     Key::f9,     Key::f10,  Key::f12,
                               Key::del,    Key::backspace, Key::insert, Key::space,  Key::slash};
constexpr std::string_view typedCharacters = "0123456789,.-SNDCAPRVX1001";
/// The keys that work on every screen, also over a job that holds its tables alone, such as the cash closing's report.
constexpr std::array everywhereKeys{forms::ctrl('L'), forms::ctrl('M'), forms::alt('M'), forms::alt(Key::f5),
                                    forms::alt('X')};
/// One key in this many is one of those.
constexpr unsigned everywhereShare = 25;

/// The system's print dialog, which Enter opens on a preview, is no screen of the program's and cannot be worked
/// offscreen: there the key leaves instead.
Key keyFor(const std::string& screen, Key key) {
    return screen == "preview" && key == Key::enter ? Key::escape : key;
}

Key randomKey(std::mt19937& random) {
    if (random() % everywhereShare == 0) return everywhereKeys.at(random() % everywhereKeys.size());
    if (random() % 2 == 0) return otherKeys.at(random() % otherKeys.size());
    const char typed = typedCharacters.at(random() % typedCharacters.size());
    return forms::keyOf(static_cast<char32_t>(typed));
}

/// What a run saw go wrong: the error handler's window, or an error that got out of the program.
struct Run {
    long long keys = 0;
    long long starts = 0;
    long long errorWindows = 0;
    std::set<std::string> screens;
    std::vector<std::string> faults;
};

void start(drive::Cashier& cashier, Run& run) {
    ++run.starts;
    cashier.start();
    cashier.logIn(demo::userPassword);
}

/// Presses `keys` random keys, starting the program again whenever it ends. Each run's keys go to `journal` as they
/// are pressed, as a script that `orvak-drive` plays again.
void pressKeys(const std::string& root, int keys, unsigned seed, const std::string& report,
               const std::string& journal) {
    drive::Cashier cashier{root};
    auto shell = std::make_unique<support::RecordingShell>();
    shell->onProgram = [&cashier](const os::Command& command) { return cashier.standIns().play(command); };
    cashier.setShell(std::move(shell));
    std::mt19937 random{seed};
    Run run;
    std::ofstream pressed;
    const auto startAnew = [&] {
        pressed = std::ofstream{journal, std::ios::trunc};
        pressed << "login " << demo::userPassword << '\n';
        start(cashier, run);
    };
    startAnew();
    std::string screen;
    for (; run.keys < keys; ++run.keys) {
        if (!cashier.pilot().running() || run.keys % keysInARun == keysInARun - 1) startAnew();
        const Key key = keyFor(screen, randomKey(random));
        pressed << "key " << forms::nameOf(key) << '\n' << std::flush;
        ::alarm(hangSeconds);
        try {
            cashier.timed([&] { cashier.pilot().press({key}); });
        } catch (const forms::AutopilotError&) {
            // The key does not apply where the program stands.
        } catch (const std::exception& error) {
            run.faults.push_back(format("after {} keys, out of the program: {}", run.keys, error.what()));
            startAnew();
        }
        ::alarm(0);
        const Snapshot top = cashier.pilot().snapshot();
        screen = top.id;
        run.screens.insert(top.id);
        if (top.id == "erro") {
            ++run.errorWindows;
            run.faults.push_back(format("after {} keys, the error handler: {}", run.keys, top.describe()));
        }
    }
    cashier.stop();
    std::ofstream out{report};
    out << run.keys << ' ' << run.starts << ' ' << run.errorWindows << ' ' << run.screens.size() << '\n';
    for (const std::string& fault : run.faults) out << fault << '\n';
}

}  // namespace

Counts keyRound(const std::string& folder, int keys, unsigned seed) {
    const std::string root = folder + "/shop";
    const std::string report = folder + "/report";
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    const std::string journal = folder + "/keys";
    const Ending ending = inChild([&] { pressKeys(root, keys, seed, report, journal); });

    Counts counts{{"keys.pressed", 0}, {"keys.starts", 0}, {"keys.faults", 0}};
    std::ifstream in{report};
    in >> counts["keys.pressed"] >> counts["keys.starts"] >> counts["keys.error_windows"] >> counts["keys.screens"];
    in.ignore();
    for (std::string line; std::getline(in, line);) {
        if (line.empty()) continue;
        std::cerr << line << '\n';
        ++counts["keys.faults"];
    }
    if (ending.killed || ending.code != 0) {
        std::cerr << format("the program {} (signal {}); the keys since its start are in {}\n",
                            ending.signal == SIGALRM ? "hung" : "crashed", ending.signal, journal);
        ++counts["keys.faults"];
    }
    return counts;
}

}  // namespace orvak::soak
