#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include <unistd.h>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/children.h"
#include "soak/inspection.h"
#include "soak/rounds.h"
#include "soak/scenario.h"
#include "soak/spoiling.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;

/// Opening and starting on a spoilt file that takes longer than this counts as a hang.
constexpr unsigned hangSeconds = 120;
constexpr std::array kinds{".dbf", ".fpt", ".idx", ".ini"};

/// The files of one kind in the company's folder, by their names on this computer.
std::vector<fs::path> filesOfKind(const std::string& root, std::string_view extension) {
    Inspection inspection{root};
    const fs::path folder = drivesAt(root).nativePath(inspection.station().folders().company);
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator{folder}) {
        if (lower(entry.path().extension().string()) == extension) found.push_back(entry.path());
    }
    std::ranges::sort(found);
    return found;
}

/// Spoils the file in place; answers how.
std::string spoil(const fs::path& file, std::mt19937& random) {
    std::string bytes;
    {
        std::ifstream in{file, std::ios::binary};
        bytes.assign(std::istreambuf_iterator<char>{in}, {});
    }
    const std::string how = spoilBytes(bytes, random, Spoils::ofFiles);
    std::ofstream{file, std::ios::binary | std::ios::trunc} << bytes;
    return format("{}: {}", file.filename().string(), how);
}

/// Reads every table with every index, then starts the program and opens the counter. Expected failures are told;
/// what matters is that the process survives.
void openEverything(const std::string& root) {
    ::alarm(hangSeconds);
    try {
        Inspection inspection{root};
        inspection.checkTables();
    } catch (const std::exception& error) {
        std::cerr << "  refused: " << error.what() << '\n';
    }
    try {
        drive::Cashier cashier{root};
        static_cast<void>(restart(cashier, root));
    } catch (const std::exception& error) {
        std::cerr << "  the program: " << std::string{error.what()}.substr(0, 200) << '\n';
    }
    ::alarm(0);
}

}  // namespace

Counts fileRound(const std::string& folder, int spoils, unsigned seed) {
    const std::string pristine = folder + "/pristine";
    const std::string work = folder + "/work";
    installWithASale(pristine, folder + "/journal");

    Counts counts{{"files.spoilt", 0}, {"files.faults", 0}};
    std::mt19937 random{seed};
    for (int round = 0; round < spoils; ++round) {
        fs::remove_all(work);
        fs::copy(pristine, work, fs::copy_options::recursive);
        const std::string_view kind = kinds.at(static_cast<std::size_t>(round) % kinds.size());
        const std::vector<fs::path> candidates = filesOfKind(work, kind);
        if (candidates.empty()) continue;
        const std::string what = spoil(candidates.at(random() % candidates.size()), random);
        ++counts["files.spoilt"];
        std::cerr << what << '\n';
        const Ending ending = inChild([&] { openEverything(work); });
        if (!ending.killed) continue;

        ++counts["files.faults"];
        const std::string kept = format("{}/failed-{}", folder, round);
        fs::rename(work, kept);
        std::cerr << what << ": the program crashed or hung; kept in " << kept << '\n';
    }
    return counts;
}

}  // namespace orvak::soak
