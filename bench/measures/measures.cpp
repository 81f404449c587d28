/*
 * Prints the benchmarks' figures, reduces their timings to one value, reads the process's peak
 * memory and wraps a run in the shared check of its arguments.
 */
#include "measures/measures.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

#include "platform/base/format.h"
#include "platform/base/program_main.h"
#include "platform/base/text.h"

namespace orvak::bench {

void report(std::string_view name, double value) {
    // Flushed, so that a long run shows each figure as it comes.
    std::cout << format("{} {:.4g}", name, value) << '\n' << std::flush;
}

// Picks the nearest rank and never interpolates: of 60 values at 0.99, 58.41 rounds to index 58,
// the second largest. The values are taken by copy, so the caller's order stays.
double percentile(std::vector<double> values, double share) {
    std::ranges::sort(values);
    const auto last = static_cast<double>(values.size() - 1);
    return values.at(static_cast<std::size_t>(std::lround(share * last)));
}

double peakMegabytes() {
    constexpr double kilobytesInMegabyte = 1024;
    std::ifstream status{"/proc/self/status"};
    for (std::string line; std::getline(status, line);) {
        // The kernel gives this peak in kB: 20480 there becomes 20 here.
        if (line.starts_with("VmHWM:"))
            return static_cast<double>(leadingInteger(digitsOnly(line))) / kilobytesInMegabyte;
    }
    return 0;
}

int mainOverFolder(int argc, char** argv, std::string_view usage, int fallback,
                   const std::function<void(const std::string& folder, int count)>& run) {
    return runMain(argc, argv, usage, [&] {
        // A wrong number of arguments ends here, before the folder is touched.
        if (argc != 2 && argc != 3) throw std::runtime_error{std::string{usage}};
        run(std::string{folderArgument(argc, argv, usage)}, argc == 3 ? std::stoi(argv[2]) : fallback);
        return 0;
    });
}

}  // namespace orvak::bench
