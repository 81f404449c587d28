#include <filesystem>
#include <iostream>
#include <thread>

#include "peers/folder_sender.h"
#include "peers/peers.h"
#include "platform/base/program_main.h"

namespace {

using namespace orvak;
namespace fs = std::filesystem;

constexpr const char* usage = R"(usage: orvak-peers ROOT [MODE]      serve the installation in ROOT until stopped
       orvak-peers ROOT peer MODE   switch the stand-ins that serve it
       orvak-peers ROOT danfe ARGUMENT...   play the DANFE printer

MODE is normal, reject, silent, slow, torn or lost. Nothing that the stand-ins issue has fiscal value.
)";

[[noreturn]] void serve(const os::FileSystem& files, peers::Mode mode) {
    const SystemClock clock;
    const peers::Peers standIns{files, clock};
    // Checked first, so that a second program on the same ROOT leaves before it switches the mode
    // or replaces the printer's script.
    if (!standIns.isOnDuty()) throw std::runtime_error{"other stand-ins already serve " + files.root()};
    standIns.setMode(mode);
    peers::installDanfePrinter(files);
    std::cout << "Serving " << files.root() << " in " << peers::nameOf(mode) << " mode" << '\n' << std::flush;
    while (true) std::this_thread::sleep_for(std::chrono::hours{1});
}

int run(const std::vector<std::string>& arguments) {
    if (arguments.empty() || !fs::is_directory(arguments.front())) return 2;
    const os::FileSystem files{fs::absolute(arguments.front()).string()};
    if (arguments.size() == 1) serve(files, peers::Mode::normal);

    // Decided before any mode is looked for, so a printer argument that happens to be a mode's
    // name is not taken for one.
    if (arguments[1] == "danfe") {
        const SystemClock clock;
        peers::runDanfePrinter(peers::World{files, clock, ""}, {arguments.begin() + 2, arguments.end()});
        return 0;
    }
    // MODE is the last argument in both remaining forms, ROOT slow and ROOT peer slow.
    const std::optional<peers::Mode> mode = peers::modeNamed(arguments.back());
    if (mode && arguments.size() == 2) serve(files, *mode);
    if (!mode || arguments.size() != 3 || arguments[1] != "peer") return 2;
    // Only the file is written; Ledger::mode reads it anew on each call, in whichever process that
    // is.
    peers::Ledger{files}.setMode(*mode);
    return 0;
}

}  // namespace

int main(int count, char** values) {
    return runMain(count, values, usage, [&] {
        const int exitCode = run({values + 1, values + count});
        if (exitCode != 0) std::cerr << usage;
        return exitCode;
    });
}
