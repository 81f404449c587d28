#include <filesystem>
#include <fstream>
#include <iostream>

#include "drive/login.h"
#include "drive/script.h"
#include "drive/unattended_shell.h"
#include "peers/folder_sender.h"
#include "peers/peers.h"
#include "platform/base/text.h"
#include "platform/os/shell.h"
#include "startup/program.h"

namespace {

using namespace orvak;

constexpr std::string_view usage = R"(usage: orvak-drive ROOT SCRIPT
Works the program, offscreen, on the installation under the folder ROOT. SCRIPT (- is the standard input) has one
command a line:

  login PASSWORD    from the splash to the main screen, in the first company
  type TEXT         key NAME...      click CAPTION      menu A > B > C
  expect TEXT       show             screenshot FILE    wait SECONDS
  peer MODE         how the stand-in senders behave: normal, reject, silent, slow, torn or lost
)";

peers::Mode modeCalled(const std::string& name) {
    if (const auto mode = peers::modeNamed(trim(name))) return *mode;
    throw std::runtime_error{"no such mode: " + name};
}

int perform(const std::string& root, std::istream& lines) {
    os::FileSystem files{std::filesystem::absolute(root).string()};
    const SystemClock clock;
    drive::UnattendedShell shell{files, std::cout};
    peers::Peers standIns{files, clock};
    peers::installDanfePrinter(files);
    forms::Desktop desktop;

    drive::Script script{desktop, std::cout};
    script.add("login", [&script](const std::string& password) { drive::logIn(script.pilot(), trim(password)); });
    script.add("peer", [&standIns](const std::string& name) { standIns.setMode(modeCalled(name)); });
    return script.run([&] { startup::runProgram({files, clock, shell, standIns, &desktop}); }, lines);
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments{argv + 1, argv + argc};
    if (arguments.size() != 2) {
        std::cerr << usage;
        return 2;
    }
    const std::string& root = arguments[0];
    const std::string& script = arguments[1];
    if (script == "-") return perform(root, std::cin);

    std::ifstream lines{script};
    if (!lines) {
        std::cerr << "orvak-drive: cannot read " << script << '\n';
        return 2;
    }
    return perform(root, lines);
}
