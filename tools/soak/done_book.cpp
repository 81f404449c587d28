/*
 * Appends each line to the book's file and syncs it before reporting success.
 */
#include "soak/done_book.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include <fcntl.h>
#include <unistd.h>

namespace orvak::soak {

void DoneBook::record(const std::string& what) const {
    // A default book has no file name: it writes nothing and does not call afterEach_ either.
    if (file_.empty()) return;
    const int file = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0) throw std::runtime_error{"cannot keep what was done in " + file_};
    const std::string line = what + '\n';
    // A short write counts as a failure, and the throw waits until the file is closed.
    const bool written = ::write(file, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    const bool synced = written && ::fsync(file) == 0;
    ::close(file);
    if (!synced) throw std::runtime_error{"cannot keep what was done in " + file_};
    if (afterEach_) afterEach_();
}

std::vector<std::string> DoneBook::read(const std::string& file) {
    std::vector<std::string> done;
    std::ifstream in{file};
    for (std::string line; std::getline(in, line);) done.push_back(line);
    return done;
}

bool DoneBook::holds(const std::vector<std::string>& done, const std::string& what) {
    // Whole lines are compared, so text containing a line break would not be found.
    return std::ranges::find(done, what) != done.end();
}

}  // namespace orvak::soak
