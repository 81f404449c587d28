#include "platform/forms/desktop.h"
#include "platform/os/automation.h"
#include "platform/os/shell.h"
#include "startup/program.h"

int main() {
    using namespace orvak;

    os::FileSystem files = os::FileSystem::fromEnvironment();
    const SystemClock clock;
    const auto shell = os::systemShell(files);
    const auto automation = os::systemAutomation();
    forms::Desktop desktop;
    return desktop.run([&] { startup::runProgram({files, clock, *shell, *automation, &desktop}); });
}
