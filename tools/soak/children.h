#pragma once

#include <functional>
#include <vector>

// Rounds run the program in child processes, which they may kill, so that the program starts as fresh as after a
// power cut.
namespace orvak::soak {

/// How a child ended.
struct Ending {
    bool killed = false;
    int signal = 0;  ///< What killed it.
    int code = 0;    ///< When it was not killed; not 0 when its work threw.
};

/// Starts the work in a child process, which ends with it.
int startChild(const std::function<void()>& work);
/// Waits for it.
Ending endingOf(int child);
/// Waits for them all, and answers how many were killed or failed.
int failuresOf(const std::vector<int>& children);
inline Ending inChild(const std::function<void()>& work) {
    return endingOf(startChild(work));
}

}  // namespace orvak::soak
