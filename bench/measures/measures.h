#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// What the benchmarks share: how they time, sum up and print.
namespace orvak::bench {

/// Prints one `name value` line, flushed.
void report(std::string_view name, double value);

/// The value below which that share of the values lie: `percentile(times, 0.99)`. The values must not be empty.
double percentile(std::vector<double> values, double share);
inline double median(std::vector<double> values) {
    return percentile(std::move(values), 0.5);
}

/// The most memory that the process has held so far; 0 where the system does not tell.
double peakMegabytes();

/// Measures from its making, or from the last `restart`.
class Stopwatch {
public:
    void restart() { start_ = std::chrono::steady_clock::now(); }
    double milliseconds() const {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

/// The main of a benchmark used as `NAME FOLDER [COUNT]`: runs `run(folder, count)`, the count `fallback` where none
/// is given, and ends as every program does (`runMain`).
int mainOverFolder(int argc, char** argv, std::string_view usage, int fallback,
                   const std::function<void(const std::string& folder, int count)>& run);

}  // namespace orvak::bench
