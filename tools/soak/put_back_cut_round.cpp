#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "data/tables/catalogue.h"
#include "demo/installation.h"
#include "platform/base/format.h"
#include "soak/children.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/put_back_acts.h"
#include "soak/rounds.h"
#include "support/basics/disk_faults.h"

// Each journaled act is killed at a write, and the put-back that its station's next start runs is killed, or meets a
// full disk, at each of its own writes; the start after that must leave the tables exactly as one put-back that ran
// whole leaves them, with every count what its rows give.
namespace orvak::soak {
namespace {

namespace fs = std::filesystem;
using common::Station;
using support::DiskFault;

/// The installation as a put-back leaves it: every live row of every table, a line each, in order, with the fields
/// that hold something, by name.
std::vector<std::string> rowsOf(const Station& station) {
    std::vector<std::string> lines;
    for (const tables::TableDef* definition : data::allTables()) {
        const tables::TableFile file = station.file(*definition);
        if (!file.exists()) continue;
        const tables::Table table = file.open();
        for (const tables::Row& row : table.rows()) {
            std::string line{definition->name};
            for (const tables::Column& column : row.layout().columns()) {
                const std::string value = row.value(column).text();
                if (!value.empty() && value != "0") line += format(" {}={}", column.name, value);
            }
            lines.push_back(std::move(line));
        }
    }
    std::ranges::sort(lines);
    return lines;
}

/// What a whole put-back must leave besides its rows: no journal, and every balance and count what its rows give.
std::vector<std::string> leftoverFaults(const std::string& work) {
    Inspection inspection{work};
    inspection.checkNoJournalLeft();
    inspection.checkBalances();
    inspection.checkCounts();
    return inspection.faults;
}

void writeLines(const std::string& file, const std::vector<std::string>& lines) {
    std::ofstream out{file};
    for (const std::string& line : lines) out << line << '\n';
}

std::vector<std::string> readLines(const std::string& file) {
    std::vector<std::string> lines;
    std::ifstream in{file};
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

/// Runs `job` on the installation in a child, the disk stopped by `fault` at its `write`th change when `write` is not
/// 0, and writes to `counted` how many changes and growths it made.
Ending runStopped(const std::string& work, const std::function<void(Station&)>& job, DiskFault fault, std::size_t write,
                  const std::string& counted = {}) {
    return inChild([&] {
        os::FileSystem files = drivesAt(work);
        const auto faults = support::DiskFaults::install(files);
        if (write > 0) faults->strike(fault, write);
        Office office{files};
        job(office.station());
        if (!counted.empty()) std::ofstream{counted} << faults->changes() << ' ' << faults->growths() << '\n';
    });
}

/// The act killed at one of its writes, as the next start finds it, and the end that one whole put-back gives it.
struct Killed {
    std::string folder;  ///< holds `killed`, the installation, and `ends`, the rows after one whole put-back
    std::size_t writes = 0;
    std::size_t growths = 0;
    bool journal = false;
};

/// A cut of the put-back: at which of its writes, and how.
struct Cut {
    std::size_t killed = 0;  ///< which of the act's `Killed`
    std::size_t write = 0;
    DiskFault fault = DiskFault::kill;
};

std::string nameOf(const Cut& cut) {
    if (cut.fault == DiskFault::diskFull) return format("met a full disk at write {}", cut.write);
    if (cut.fault == DiskFault::error) return format("had write {} refused", cut.write);
    return format("killed at write {}{}", cut.write, cut.fault == DiskFault::tornKill ? " (torn)" : "");
}

/// Kills the act at the moment, and puts it back whole once.
Killed killAct(const PutBackAct& act, const std::string& pristine, const std::string& folder, const Moment& moment) {
    Killed killed{.folder = folder};
    fs::create_directories(folder);
    const std::string installation = folder + "/killed";
    freshCopy(pristine, installation);
    runStopped(installation, act.work, moment.torn ? DiskFault::tornKill : DiskFault::kill, moment.write);
    {
        Inspection inspection{installation};
        const Station& station = inspection.station();
        killed.journal = !station.files().list(station.folders().company / "*.journal*").empty();
    }
    if (!killed.journal) return killed;
    const std::string whole = folder + "/whole";
    freshCopy(installation, whole);
    const std::string counted = folder + "/counted";
    const Ending ending = runStopped(whole, act.putBack, DiskFault::kill, 0, counted);
    if (ending.killed || ending.code != 0) throw std::runtime_error{"the put-back of the " + act.name + " fails"};
    std::ifstream{counted} >> killed.writes >> killed.growths;
    std::vector<std::string> ends;
    {
        Inspection inspection{whole};
        ends = rowsOf(inspection.station());
    }
    writeLines(folder + "/ends", ends);
    fs::remove_all(whole);
    return killed;
}

/// Lines of `from` missing in `in`, a few of them.
std::vector<std::string> missing(const std::vector<std::string>& from, const std::vector<std::string>& in,
                                 const std::string& what) {
    constexpr std::size_t shown = 3;
    std::vector<std::string> gone;
    std::ranges::set_difference(from, in, std::back_inserter(gone));
    std::vector<std::string> faults;
    for (std::size_t at = 0; at < std::min(gone.size(), shown); ++at) faults.push_back(what + gone[at]);
    if (gone.size() > shown) faults.push_back(format("and {} rows more", gone.size() - shown));
    return faults;
}

/// The put-back cut so, then the next start's put-back: the rows are those of one whole put-back.
std::vector<std::string> faultsAfterCut(const PutBackAct& act, const Killed& killed, const Cut& cut,
                                        const std::string& work) {
    freshCopy(killed.folder + "/killed", work);
    runStopped(work, act.putBack, cut.fault, cut.write);
    const Ending again = runStopped(work, act.putBack, DiskFault::kill, 0);
    if (again.killed || again.code != 0) return {"the put-back after the cut fails"};
    std::vector<std::string> faults = leftoverFaults(work);
    std::vector<std::string> found;
    {
        Inspection inspection{work};
        found = rowsOf(inspection.station());
    }
    const std::vector<std::string> ends = readLines(killed.folder + "/ends");
    std::ranges::move(missing(ends, found, "missing: "), std::back_inserter(faults));
    std::ranges::move(missing(found, ends, "more: "), std::back_inserter(faults));
    return faults;
}

/// Each write of the put-back killed, whole or torn as the seed says, and refused by the disk, which the put-back
/// lives through; and a full disk at each write that grows a file. The short form (`oneEach`) still stops the put-back
/// at each of its writes, once: killed whole, killed torn or refused in turn, as the seed says.
std::vector<Cut> cutsOf(const std::vector<Killed>& killed, unsigned seed, bool oneEach) {
    constexpr std::array ways{DiskFault::kill, DiskFault::tornKill, DiskFault::error};
    std::vector<Cut> cuts;
    for (std::size_t at = 0; at < killed.size(); ++at) {
        if (!killed[at].journal) continue;
        for (std::size_t write = 1; write <= killed[at].writes; ++write) {
            if (oneEach) {
                cuts.push_back({at, write, ways[(write + seed) % ways.size()]});
                continue;
            }
            const bool torn = (write + seed) % 2 == 1;
            cuts.push_back({at, write, torn ? DiskFault::tornKill : DiskFault::kill});
            cuts.push_back({at, write, DiskFault::error});
        }
        for (std::size_t write = 1; write <= killed[at].growths; ++write)
            cuts.push_back({at, write, DiskFault::diskFull});
    }
    return cuts;
}

Counts roundOf(const PutBackAct& act, const std::string& folder, int points, unsigned seed, int jobs) {
    const std::string name = "putbackcuts." + act.name;
    const std::string pristine = folder + "/pristine";
    demo::installIn(pristine, {.profile = std::string{act.profile}}, {}, SystemClock{}.now()).orThrow();
    {
        Inspection inspection{pristine};
        act.prepare(inspection.station());
    }
    // The act's writes, counted on a copy.
    const std::string counting = folder + "/counting";
    freshCopy(pristine, counting);
    const Ending counted = runStopped(counting, act.work, DiskFault::kill, 0, folder + "/act-writes");
    if (counted.killed || counted.code != 0) throw std::runtime_error{"the " + act.name + " does not run"};
    std::size_t actWrites = 0;
    std::ifstream{folder + "/act-writes"} >> actWrites;
    fs::remove_all(counting);

    const std::vector<Moment> moments = chooseMoments(actWrites, pointsOffered(actWrites, points, Stop::kill), seed);
    std::vector<Killed> killed;
    for (std::size_t at = 0; at < moments.size(); ++at)
        killed.push_back(killAct(act, pristine, format("{}/act-{}", folder, at), moments[at]));

    // A round of one moment an act is the short one that the build's tests run.
    const std::vector<Cut> cuts = cutsOf(killed, seed, points == 1);
    Counts counts{{name + ".acts", static_cast<long long>(moments.size())},
                  {name + ".actwrites", static_cast<long long>(actWrites)},
                  {name + ".journals", std::ranges::count_if(killed, &Killed::journal)},
                  {name + ".cuts", static_cast<long long>(cuts.size())},
                  {name + ".faults", 0}};
    const auto tryOne = [&](const Slot& slot, std::size_t at) {
        const Cut& cut = cuts[at];
        PointOutcome outcome{.faults = faultsAfterCut(act, killed[cut.killed], cut, slot.work)};
        if (outcome.faults.empty()) return outcome;
        const Moment& moment = moments[cut.killed];
        const std::string kept = format("{}/failed-act-{}-{}", folder, cut.killed, at);
        fs::rename(slot.work, kept);
        outcome.faults.insert(outcome.faults.begin(),
                              format("{} killed at write {}{}, its put-back {}: kept in {}", act.name, moment.write,
                                     moment.torn ? " (torn)" : "", nameOf(cut), kept));
        return outcome;
    };
    for (const PointOutcome& outcome : tryPoints(folder, cuts.size(), jobs, tryOne)) {
        if (outcome.faults.empty()) continue;
        ++counts[name + ".faults"];
        std::cerr << outcome.faults.front() << '\n';
        for (std::size_t line = 1; line < outcome.faults.size(); ++line)
            std::cerr << "  " << outcome.faults[line] << '\n';
    }
    for (const Killed& each : killed) {
        if (each.journal) counts[name + ".putbackwrites"] += static_cast<long long>(each.writes);
    }
    // The act's installations are many: only those found wrong are kept.
    for (const fs::directory_entry& entry : fs::directory_iterator{folder}) {
        if (!entry.path().filename().string().starts_with("failed-")) fs::remove_all(entry.path());
    }
    return counts;
}

}  // namespace

Counts putBackCutRound(const std::string& folder, int points, unsigned seed, int jobs) {
    return overEveryAct(folder, [&](const PutBackAct& act, const std::string& place) {
        return roundOf(act, place, points, seed, jobs);
    });
}

}  // namespace orvak::soak
