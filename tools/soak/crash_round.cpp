/*
 * Runs a day of sale, issue and cancellation in a child process with a disk fault at a chosen
 * write, then restarts the program on what is left and judges the result. A first run without a
 * fault counts the writes, and the moments to strike are chosen from that count. Each try begins
 * with a fresh copy of one pristine installation. The children hand their results back through
 * files, which the parent reads once they have ended.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "common/reindex/reindex.h"
#include "demo/installation.h"
#include "platform/base/format.h"
#include "soak/children.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/rounds.h"
#include "soak/scenario.h"
#include "support/basics/disk_faults.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;
using support::DiskFault;

// The pristine folder is shared by the slots and only copied from; journal and faults carry the
// slot's number, so slots do not overwrite each other's. The faults file first takes the day's
// write count and later the judge's lines.
struct Places {
    std::string pristine;
    std::string work;
    std::string journal;
    std::string faults;
};

void freshCopy(const Places& places) {
    fs::remove_all(places.work);
    fs::copy(places.pristine, places.work, fs::copy_options::recursive);
    // The journal lies outside the work folder, so the copy does not replace it; a leftover one
    // would hold the next try to an earlier day's lines.
    fs::remove(places.journal);
}

/// The sale, its issue and its cancellation, with the disk told what to do before the program starts.
void playDay(const Places& places, const std::function<void(support::DiskFaults&)>& arm) {
    os::FileSystem files = drivesAt(places.work);
    // Copied before the faults are installed on files; the order of these two lines decides which
    // file system the peers get.
    const os::FileSystem peerFiles = files;
    const auto faults = support::DiskFaults::install(files);
    arm(*faults);
    Journal journal{places.journal};
    drive::Cashier cashier{files, peerFiles};
    sell(cashier, journal);
    cancelFirstNote(cashier, journal);
    cashier.stop();
    // Reached only when the day runs to its end, which is why the count is taken from a run
    // without a fault.
    std::ofstream{places.faults} << faults->changes() << '\n';
}

std::size_t countWrites(const Places& places) {
    freshCopy(places);
    const Ending ending = inChild([&] { playDay(places, [](support::DiskFaults&) {}); });
    // A day cut short would give too low a count, and the later writes would not be offered as
    // moments.
    if (ending.killed || ending.code != 0) throw std::runtime_error{"the day does not run without a crash"};
    std::size_t writes = 0;
    std::ifstream{places.faults} >> writes;
    return writes;
}

/// After the restart: the program's own reindex, as the next day's start runs it, then the checks.
void judge(const Places& places, drive::Cashier& cashier) {
    const Journal::Reading seen = Journal::read(places.journal);
    Inspection inspection{places.work};
    if (!common::reindex(inspection.station())) inspection.faults.push_back("the reindex did not run");
    inspection.checkTables(places.pristine);
    inspection.checkBalances();
    inspection.checkFiscalNumbers();
    inspection.checkProtocols(cashier.standIns().authority());
    // Once the cancellation has begun, the note and its lines may have gone where cancelled notes are kept.
    if (!seen.cancelling) inspection.checkLines(seen.acceptedLines);
    if (seen.issued && !seen.cancelling) inspection.checkIssued(cashier.standIns().authority());

    // Opening truncates the file, so whatever must stand beside the faults has to be added after
    // the judge.
    std::ofstream out{places.faults};
    for (const std::string& fault : inspection.faults) out << fault << '\n';
}

}  // namespace

Counts crashRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    const auto placesOf = [&](const Slot& slot) {
        return Places{folder + "/pristine", slot.work, format("{}/journal-{}", folder, slot.number),
                      format("{}/faults-{}", folder, slot.number)};
    };
    demo::installIn(folder + "/pristine", {}, {}, SystemClock{}.now()).orThrow();

    const std::string name = countsName("crash", stop);
    const auto [whole, torn] = faultsOf(stop);
    Counts counts{{name + ".writes", 0},
                  {name + ".points", 0},
                  {name + ".killed", 0},
                  {name + ".resumed", 0},
                  {name + ".faults", 0}};
    const std::size_t writes = countWrites(placesOf({0, folder + "/work-0"}));
    counts[name + ".writes"] = static_cast<long long>(writes);
    const std::vector<Moment> moments = chooseMoments(writes, pointsOffered(writes, points, stop), seed);
    // With 40 points asked for and 25 moments chosen, 15 are reported as untried.
    if (stop == Stop::kill) counts[name + ".untried"] = points - static_cast<long long>(moments.size());
    const auto tryOne = [&](const Slot& slot, std::size_t at) {
        const Moment moment = moments[at];
        const Places places = placesOf(slot);
        freshCopy(places);
        const DiskFault fault = moment.torn ? torn : whole;
        const Ending killed =
            inChild([&] { playDay(places, [&](auto& faults) { faults.strike(fault, moment.write); }); });
        PointOutcome outcome{.killed = killed.killed};

        // A day that ended unharmed left its write count here; if the restart died before the
        // judge, that number would be read as a fault.
        fs::remove(places.faults);
        const Ending restarted = inChild([&] {
            drive::Cashier cashier{places.work};
            const bool resumed = restart(cashier, places.work);
            cashier.stop();
            judge(places, cashier);
            if (resumed) std::ofstream{places.faults, std::ios::app} << "resumed\n";
        });
        std::ifstream in{places.faults};
        for (std::string line; std::getline(in, line);) {
            if (line == "resumed") {
                outcome.resumed = true;
            } else {
                outcome.faults.push_back(line);
            }
        }
        // A restart that dies early may leave no line at all, so its ending counts as a fault too.
        if (restarted.killed || restarted.code != 0) outcome.faults.emplace_back("the restart failed");
        if (outcome.faults.empty()) return outcome;
        const std::string kept = folder + "/" + keptName(moment);
        // The rename takes the work folder out of the slot; freshCopy accepts that it is gone and
        // makes it anew.
        fs::rename(places.work, kept);
        // The summary goes first because the loop below prints the front line flush and indents
        // the others.
        outcome.faults.insert(outcome.faults.begin(), format("crash at write {} ({}): kept in {}", moment.write,
                                                             moment.torn ? "torn" : "whole", kept));
        return outcome;
    };
    for (const PointOutcome& outcome : tryPoints(folder, moments.size(), jobs, tryOne)) {
        ++counts[name + ".points"];
        if (outcome.killed) ++counts[name + ".killed"];
        if (outcome.resumed) ++counts[name + ".resumed"];
        if (outcome.faults.empty()) continue;
        ++counts[name + ".faults"];
        std::cerr << outcome.faults.front() << '\n';
        for (std::size_t line = 1; line < outcome.faults.size(); ++line)
            std::cerr << "  " << outcome.faults[line] << '\n';
    }
    return counts;
}

}  // namespace orvak::soak
