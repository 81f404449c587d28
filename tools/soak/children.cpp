/*
 * Forks work into child processes and turns each one's wait status into an Ending that callers can
 * count.
 */
#include "soak/children.h"

#include <cstdlib>
#include <iostream>

#include <sys/wait.h>
#include <unistd.h>

namespace orvak::soak {

int startChild(const std::function<void()>& work) {
    // Text still buffered here would be copied into the child and could be printed twice.
    std::cout.flush();
    const pid_t child = ::fork();
    if (child < 0) throw std::runtime_error{"cannot start a process"};
    if (child > 0) return child;
    int code = 0;
    try {
        work();
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        code = 1;
    }
    std::cerr.flush();
    // Skips the exit handlers and static destructors inherited from the parent.
    std::_Exit(code);
}

Ending endingOf(int child) {
    int status = 0;
    ::waitpid(child, &status, 0);
    // Here code stays 0, so callers must test killed too.
    if (WIFSIGNALED(status)) return {.killed = true, .signal = WTERMSIG(status)};
    return {.code = WEXITSTATUS(status)};
}

int failuresOf(const std::vector<int>& children) {
    int failed = 0;
    for (const int child : children) {
        const Ending ending = endingOf(child);
        if (ending.killed || ending.code != 0) ++failed;
    }
    return failed;
}

}  // namespace orvak::soak
