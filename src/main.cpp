/*
 * Builds the system services and runs the program on them inside the desktop, with `runMain` given
 * the arguments and the usage text.
 */
#include "platform/base/program_main.h"
#include "platform/forms/desktop.h"
#include "platform/os/automation.h"
#include "platform/os/shell.h"
#include "startup/program.h"

namespace {

constexpr std::string_view usage = R"(usage: orvak
Starts ORVAK-e on the installation under the folder that ORVAK_ROOT names: without it, the real drives and the
program's own folder on Windows, ~/.local/share/orvak elsewhere. It takes no arguments.
)";

}  // namespace

int main(int argc, char** argv) {
    using namespace orvak;

    return runMain(argc, argv, usage, [] {
        // The file system comes first because the shell is built on it. Locals are destroyed in
        // reverse order, so the services outlast the desktop.
        os::FileSystem files = os::FileSystem::fromEnvironment();
        const SystemClock clock;
        const auto shell = os::systemShell(files);
        const auto automation = os::systemAutomation();
        forms::Desktop desktop;
        return desktop.run([&] { startup::runProgram({files, clock, *shell, *automation, &desktop}); });
    });
}
