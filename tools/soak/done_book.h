#pragma once

#include <functional>
#include <string>
#include <vector>

// What a job has told its user it did, kept by the round outside the installation.
namespace orvak::soak {

/// A line for each thing that the job reported done, written and synced as it is reported: neither a kill nor a power
/// cut, which reach only the installation's files, takes a line back. A judge holds the restart to every line.
class DoneBook {
public:
    /// A book that keeps nothing, for a job that a judge runs to its end.
    DoneBook() = default;
    /// `afterEach` runs after each line is kept: a power round makes there a moment to cut the power at.
    explicit DoneBook(std::string file, std::function<void()> afterEach = {})
        : file_{std::move(file)}, afterEach_{std::move(afterEach)} {}

    void record(const std::string& what) const;
    /// The lines recorded so far; none when nothing was.
    static std::vector<std::string> read(const std::string& file);
    /// Whether `what` was recorded among `done`.
    static bool holds(const std::vector<std::string>& done, const std::string& what);

private:
    std::string file_;
    std::function<void()> afterEach_;
};

}  // namespace orvak::soak
