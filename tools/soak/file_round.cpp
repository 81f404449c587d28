#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <set>
#include <sstream>

#include <unistd.h>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/table_file.h"
#include "soak/children.h"
#include "soak/chosen_names.h"
#include "soak/inspection.h"
#include "soak/rounds.h"
#include "soak/scenario.h"
#include "soak/spoiling.h"
#include "soak/table_spoiling.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;

/// Opening and starting on a spoilt file that takes longer than this counts as a hang.
constexpr unsigned hangSeconds = 120;
/// "table" spoils a table in the ways that tables come damaged from outside, the others any file of that kind.
constexpr std::array kinds{".dbf", ".fpt", ".idx", ".ini", "table"};
/// What a spoilt table may come to; each is counted.
constexpr std::array tableOutcomes{"refused", "sound", "values", "memos", "rows", "cut"};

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

std::string contentsOf(const fs::path& file) {
    std::ifstream in{file, std::ios::binary};
    return {std::istreambuf_iterator<char>{in}, {}};
}

/// Spoils the file in place; answers how.
std::string spoil(const fs::path& file, std::mt19937& random) {
    std::string bytes = contentsOf(file);
    const std::string how = spoilBytes(bytes, random, Spoils::ofFiles);
    std::ofstream{file, std::ios::binary | std::ios::trunc} << bytes;
    return format("{}: {}", file.filename().string(), how);
}

/// Every table and memo file of the folder, to tell whether an opening changed a byte.
std::string tableFilesOf(const fs::path& folder) {
    std::string all;
    for (const auto& entry : fs::directory_iterator{folder}) {
        const std::string extension = lower(entry.path().extension().string());
        if (extension == ".dbf" || extension == ".fpt")
            all += entry.path().filename().string() + contentsOf(entry.path());
    }
    return all;
}

/// Reads every field of every row, and answers what the errors were about: "values", "memos" or "rows". An error that
/// does not name the table is a fault.
std::set<std::string> readEveryField(const tables::Table& table, std::vector<std::string>& faults) {
    std::set<std::string> found;
    const std::string name = table.path().name();
    for (const tables::Row& row : table.rows().withDeleted()) {
        for (const tables::Column& column : table.layout().columns()) {
            try {
                static_cast<void>(row.value(column));
            } catch (const Error& error) {
                if (!contains(error.message(), name) ||
                    !contains(error.message(), format("registro {}", row.number()))) {
                    faults.push_back(format("an error that does not say where: {}", error.message()));
                }
                const bool wholeRow = contains(error.message(), "começa com");
                found.insert(error.number() == ErrorNumber::memoDamaged ? "memos" : wholeRow ? "rows" : "values");
            }
        }
    }
    return found;
}

/// Opens a spoilt table for reading and shared, reads it all and reindexes it if it needs salvage. Writes what came of
/// it to `outcome`: its kind on the first line, then a line for each fault.
void judgeTable(const std::string& root, const fs::path& table, const fs::path& outcome) {
    ::alarm(hangSeconds);
    const fs::path folder = table.parent_path();
    const os::FileSystem files = drivesAt(root);
    const auto path = files.fromNative(table.string());
    const tables::TableFile file{files, *path};
    std::vector<std::string> faults;
    std::string kind = "sound";
    const std::string before = tableFilesOf(folder);
    try {
        for (const bool reading : {true, false}) {
            const tables::Table opened = reading ? file.openForReading() : file.open();
            const std::set<std::string> found = readEveryField(opened, faults);
            if (!opened.damage().empty()) kind = "cut";
            if (!found.empty() && kind != "cut") kind = *found.begin();
        }
    } catch (const Error& error) {
        kind = "refused";
        if (!contains(error.message(), table.filename().string())) faults.push_back("a refusal that names no file");
    }
    if (tableFilesOf(folder) != before) faults.push_back("an opening changed a byte");

    if (kind == "cut" || kind == "memos") {
        try {
            tables::Table salvaged = file.open();
            if (salvaged.reindex().empty()) faults.push_back("the reindex salvaged nothing");
            if (!readEveryField(file.open(), faults).empty() || !salvaged.damage().empty()) {
                faults.push_back("the reindex left damage");
            }
        } catch (const Error& error) {
            faults.push_back(format("the reindex failed: {}", error.message()));
        }
    }
    ::alarm(0);
    std::ofstream out{outcome};
    out << kind << '\n';
    for (const std::string& fault : faults) out << fault << '\n';
}

/// Spoils one of the tables as they come damaged from outside, and judges it in a child; answers its outcome, or
/// nothing when no table could be spoilt so.
std::optional<std::string> spoilAndJudgeTable(const std::string& work, const std::string& folder, std::mt19937& random,
                                              Counts& counts) {
    std::vector<fs::path> candidates = filesOfKind(work, ".dbf");
    std::ranges::shuffle(candidates, random);
    for (const fs::path& table : candidates) {
        std::string bytes = contentsOf(table);
        const std::string how = spoilTable(bytes, random);
        if (how.empty()) continue;
        std::ofstream{table, std::ios::binary | std::ios::trunc} << bytes;
        const std::string what = format("{}: {}", table.filename().string(), how);
        std::cerr << what << '\n';
        const fs::path outcome = fs::path{folder} / "outcome";
        fs::remove(outcome);
        const Ending ending = inChild([&] { judgeTable(work, table, outcome); });
        std::istringstream said{contentsOf(outcome)};
        std::string kind;
        std::getline(said, kind);
        ++counts[format("files.tables.{}", kind.empty() ? "lost" : kind)];
        for (std::string fault; std::getline(said, fault);) {
            ++counts["files.faults"];
            std::cerr << what << ": " << fault << '\n';
        }
        if (ending.killed || kind.empty()) ++counts["files.faults"];
        return ending.killed ? what + ": crashed or hung" : what;
    }
    return std::nullopt;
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
    for (const char* outcome : tableOutcomes) counts[format("files.tables.{}", outcome)] = 0;
    std::mt19937 random{seed};
    for (int round = 0; round < spoils; ++round) {
        fs::remove_all(work);
        fs::copy(pristine, work, fs::copy_options::recursive);
        const std::string_view kind = kinds.at(static_cast<std::size_t>(round) % kinds.size());
        if (kind == "table") {
            const long long faultsBefore = counts["files.faults"];
            const auto what = spoilAndJudgeTable(work, folder, random, counts);
            if (!what) continue;
            ++counts["files.spoilt"];
            if (counts["files.faults"] == faultsBefore) continue;
            const std::string kept = format("{}/failed-{}", folder, round);
            fs::rename(work, kept);
            std::cerr << *what << ": kept in " << kept << '\n';
            continue;
        }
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
    for (const auto& [name, count] : chosenNameFamily(folder, std::max(20, spoils / 4), seed)) counts[name] = count;
    return counts;
}

}  // namespace orvak::soak
