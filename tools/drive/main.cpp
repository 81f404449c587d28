#include <filesystem>
#include <fstream>
#include <iostream>

#include "demo/station.h"
#include "drive/login.h"
#include "drive/script.h"
#include "drive/script_clock.h"
#include "drive/unattended_shell.h"
#include "peers/folder_sender.h"
#include "peers/peers.h"
#include "platform/base/program_main.h"
#include "platform/base/text.h"
#include "platform/os/shell.h"
#include "startup/program.h"
#include "support/basics/disk_faults.h"

namespace {

using namespace orvak;

constexpr std::string_view usage =
    R"(usage: orvak-drive [--at "YYYY-MM-DD HH:MM:SS" [--frozen]] [--station NAME] ROOT SCRIPT
Works the program, offscreen, on the installation under the folder ROOT. SCRIPT (- is the standard input) has one
command a line:

  login PASSWORD    from the splash to the main screen, in the first company
  type TEXT         key NAME...      click CAPTION      menu A > B > C
  expect TEXT       show             screenshot FILE    wait SECONDS
  window [ID]       gives the focus to the window ID, or to the next, where several take input at once (a list
                    kept above a counter and the counter); the other commands act on the window that has the focus
  peer MODE         how the stand-in senders behave: normal, reject, silent, slow, torn or lost
  clock YYYY-MM-DD HH:MM:SS          moves the program's clock there
  kill N [PATTERN]  kills the program just before its Nth change from here to a file (whose name fits PATTERN)

--at starts the program's clock at that moment, from which it goes on, or stands still with --frozen. --station runs
the program on the computer NAME of the installation, a terminal with its own drives in ROOT/stations/NAME, made at
its first use with the next terminal number (02, 03, ...) and the first computer's settings, whose network data folder
\SERVIDOR\dados is the first computer's company folder; its stand-in senders are its own. So scripts can work one data
folder at once as two stations do, each with its own sale in progress and its own monitor.
)";

// `frozen` comes only together with `at`, which readOptions sees to; an empty `station` means the
// installation's own drives.
struct Options {
    std::string root;
    std::string script;
    std::optional<DateTime> at;
    bool frozen = false;
    std::string station;
};

// The throw fails the script at its `clock` line, with this text in the report.
DateTime momentOf(const std::string& text) {
    if (const auto moment = drive::parseMoment(text)) return *moment;
    throw std::runtime_error{"not a moment YYYY-MM-DD HH:MM:SS: " + text};
}

/// Nothing when the arguments are not as the usage says.
std::optional<Options> readOptions(const std::vector<std::string>& arguments) {
    Options options;
    std::vector<std::string> positional;
    for (std::size_t next = 0; next < arguments.size(); ++next) {
        const std::string& argument = arguments[next];
        // An option left without its value misses its own branch and ends in the `--` one, which
        // refuses it: `--at` as the last argument is such a case.
        const bool hasValue = next + 1 < arguments.size();
        if (argument == "--frozen") {
            options.frozen = true;
        } else if (argument == "--at" && hasValue) {
            // Stepping `next` takes the value out of the loop, so it does not count as a
            // positional argument.
            options.at = drive::parseMoment(arguments[++next]);
            if (!options.at) return std::nullopt;
        } else if (argument == "--station" && hasValue) {
            options.station = trim(arguments[++next]);
            if (options.station.empty()) return std::nullopt;
        } else if (argument.starts_with("--")) {
            return std::nullopt;
        } else {
            // A lone `-` has just one dash, so it lands here and can name the standard input.
            positional.push_back(argument);
        }
    }
    // Checked after the loop, so `--frozen` may stand before or after its `--at`.
    if (positional.size() != 2 || (options.frozen && !options.at)) return std::nullopt;
    options.root = positional[0];
    options.script = positional[1];
    return options;
}

peers::Mode modeCalled(const std::string& name) {
    if (const auto mode = peers::modeNamed(trim(name))) return *mode;
    throw std::runtime_error{"no such mode: " + name};
}

/// The drives of the computer that the script works on: the installation's own, or those of the station named.
std::string rootOf(const Options& options, const drive::ScriptClock& clock) {
    if (options.station.empty()) return std::filesystem::absolute(options.root).string();
    // The station is installed at the clock's moment, so the clock must be set before this call.
    return demo::installStationIn(options.root, options.station, clock.now()).value();
}

/// Arms `kill N [PATTERN]`: a crash of the program in the middle of its work, for trying what the next start finds.
void killAt(support::DiskFaults& faults, const std::string& argument) {
    const std::vector<std::string> words = split(trim(argument), ' ');
    // `kill 3 *.xml` strikes at the third change to a file that fits, `kill 3` at the third change
    // to any file. The count starts at 1, so 0 is refused. Words after the pattern are ignored.
    if (words.empty() || !allDigits(words[0]) || leadingInteger(words[0]) < 1) {
        throw std::runtime_error{"not a write number: " + argument};
    }
    const auto write = static_cast<std::size_t>(leadingInteger(words[0]));
    faults.strike(support::DiskFault::kill, write, words.size() > 1 ? words[1] : "*");
}

int perform(const Options& options, std::istream& lines) {
    drive::ScriptClock clock;
    if (options.at) clock.set(*options.at);
    if (options.frozen) clock.freeze();
    os::FileSystem files{rootOf(options, clock)};
    // Before anything copies the drives, so that a kill reaches every write of the program.
    const auto faults = support::DiskFaults::install(files);
    drive::UnattendedShell shell{files, std::cout, options.station};
    peers::Peers standIns{files, clock};
    peers::installDanfePrinter(files);
    forms::Desktop desktop;

    drive::Script script{desktop, std::cout};
    // The argument keeps the blanks at the end of its line, so the password is trimmed before it
    // is typed.
    script.add("login", [&script](const std::string& password) { drive::logIn(script.pilot(), trim(password)); });
    script.add("peer", [&standIns](const std::string& name) { standIns.setMode(modeCalled(name)); });
    script.add("clock", [&clock](const std::string& moment) { clock.set(momentOf(moment)); });
    script.add("kill", [&faults](const std::string& at) { killAt(*faults, at); });
    // The program starts inside `run` and is stopped before `run` returns, so the locals it refers
    // to outlive it.
    return script.run([&] { startup::runProgram({files, clock, shell, standIns, &desktop}); }, lines);
}

}  // namespace

int main(int argc, char** argv) {
    return runMain(argc, argv, usage, [&] {
        const auto options = readOptions({argv + 1, argv + argc});
        if (!options) {
            std::cerr << usage;
            return 2;
        }
        if (options->script == "-") return perform(*options, std::cin);

        std::ifstream lines{options->script};
        if (!lines) {
            std::cerr << "orvak-drive: cannot read " << options->script << '\n';
            return 2;
        }
        return perform(*options, lines);
    });
}
