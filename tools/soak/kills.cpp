/*
 * Runs a job in child processes, stops it at chosen disk changes and gathers what a restart finds
 * wrong. killAtWrites leads: countWrites runs the job once unharmed to number its changes,
 * chooseMoments picks among them, and tryPoints shares the picks out to workers. For each pick a
 * worker copies the pristine installation afresh, runs the job with a fault armed, and has the
 * judge look at the result in a further child. Children hand results back through files, which the
 * parent reads once the child has ended.
 */
#include "soak/kills.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <random>

#include "common/installation/company_list.h"
#include "platform/base/format.h"
#include "soak/children.h"
#include "soak/inspection.h"
#include "support/basics/disk_faults.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;
using support::DiskFault;

struct Places {
    std::string pristine;
    std::string work;
    std::string faults;
    std::string done;
};

// `pristine` is the one path that the slots share, and here it is just copied from; the others
// carry the slot's own folder or number, so that workers side by side do not overwrite each
// other's files.
Places placesOf(const KillRound& round, const Slot& slot) {
    return {round.folder + "/pristine", slot.work, format("{}/faults-{}", round.folder, slot.number),
            format("{}/done-{}", round.folder, slot.number)};
}

/// The job. In a power round each thing that it reports done is followed by a change of the disk, a sync of the
/// company's folder, which offers the moment just after the report: a power cut there must lose nothing reported.
/// `reported` is told of each such moment before it.
void runJob(
    const KillRound& round, const os::FileSystem& files, const Places& places,
    const std::function<void()>& reported = [] {}) {
    Office office{files};
    const os::Path company = office.station().folders().company;
    std::function<void()> moment;
    if (round.stop == Stop::powerLoss) {
        // `reported` must run before the sync, so that a count taken there still lacks the sync's
        // own change. Outside a power round `moment` stays empty.
        moment = [&] {
            reported();
            files.syncFolder(company);
        };
    }
    round.work(office.station(), DoneBook{places.done, moment});
}

/// How many writes the job makes, and which of them come just after a report.
struct Writes {
    std::size_t count = 0;
    std::vector<std::size_t> afterReports;
};

Writes countWrites(const KillRound& round, const Places& places) {
    freshCopy(places.pristine, places.work);
    fs::remove(places.done);
    round.reset({0, places.work});
    const Ending ending = inChild([&] {
        os::FileSystem files = drivesAt(places.work);
        const auto faults = support::DiskFaults::install(files);
        // Filled in a power round alone, as runJob calls back in no other: numbers taken from
        // changes() therefore never stand beside a total taken from growths().
        std::vector<std::size_t> afterReports;
        // With 7 changes made so far, the sync that follows is number 8, and a cut there comes
        // just after the report.
        runJob(round, files, places, [&] { afterReports.push_back(faults->changes() + 1); });
        std::ofstream out{places.faults};
        // A full disk strikes only at a write that makes a file grow.
        out << (round.stop == Stop::diskFull ? faults->growths() : faults->changes()) << '\n';
        for (const std::size_t write : afterReports) out << write << '\n';
    });
    if (ending.killed || ending.code != 0) throw std::runtime_error{"the " + round.name + " does not run unharmed"};
    Writes writes;
    std::ifstream in{places.faults};
    in >> writes.count;
    for (std::size_t write = 0; in >> write;) writes.afterReports.push_back(write);
    return writes;
}

std::vector<std::string> faultsAfterRestart(const KillRound& round, const Slot& slot, const Places& places) {
    // Were the child to end before it opens its own file, the lines of the slot's previous point
    // would be read as this one's.
    fs::remove(places.faults);
    const std::vector<std::string> done = DoneBook::read(places.done);
    const Ending judged = inChild([&] {
        std::ofstream out{places.faults};
        for (const std::string& line : round.judge(slot, done)) out << line << '\n';
    });
    std::vector<std::string> found;
    std::ifstream in{places.faults};
    for (std::string line; std::getline(in, line);) found.push_back(line);
    if (judged.killed || judged.code != 0) found.emplace_back("the restart failed");
    return found;
}

}  // namespace

// Members are built in the order in which the class declares them: files_ is ready when the shell
// is made from it, and station_, the last, is destroyed before the devices it was given. The list
// must hold at least one company, as the first is taken.
Office::Office(os::FileSystem files)
    : files_{std::move(files)}, shell_{os::systemShell(files_)}, automation_{os::systemAutomation()} {
    station_ = std::make_unique<common::Station>(common::Devices{files_, clock_, *shell_, *automation_},
                                                 common::listCompanies(files_).front());
    station_->readSwitches();
}

std::pair<std::string, std::string> textsAtEnds(const std::string& pristine, const std::string& work,
                                                const std::string& scratch,
                                                const std::function<void(common::Station&)>& job,
                                                const std::function<std::string(common::Station&)>& describe,
                                                const std::string& fails) {
    freshCopy(pristine, work);
    std::string texts[2];
    for (std::string& text : texts) {
        const bool afterTheJob = &text == &texts[1];
        fs::remove(scratch);
        const Ending ending = inChild([&] {
            Office office{drivesAt(work)};
            if (afterTheJob) job(office.station());
            std::ofstream{scratch} << describe(office.station()) << '\n';
        });
        if (ending.killed || ending.code != 0) throw std::runtime_error{fails};
        std::ifstream in{scratch};
        // Just one line is read back, so `describe` must answer without a line break: what follows
        // one would be missing from the comparison.
        std::getline(in, text);
    }
    return {texts[0], texts[1]};
}

// What stood in `to` goes first: the copy would leave a file of an earlier run in place, and it
// throws on a file that already exists.
void freshCopy(const std::string& from, const std::string& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

// A full disk has no torn form, so both halves of the pair are the same fault and `torn` makes no
// difference there.
std::pair<DiskFault, DiskFault> faultsOf(Stop stop) {
    if (stop == Stop::powerLoss) return {DiskFault::powerLoss, DiskFault::tornPowerLoss};
    if (stop == Stop::diskFull) return {DiskFault::diskFull, DiskFault::diskFull};
    return {DiskFault::kill, DiskFault::tornKill};
}

std::string countsName(const std::string& name, Stop stop) {
    if (stop == Stop::powerLoss) return "power." + name;
    if (stop == Stop::diskFull) return "full." + name;
    return name;
}

// Say 3 writes, `first` {2} and a count of 4. The shuffle may give 3, 1, 2 and the coin whole,
// torn, whole; the flipped ways follow, so `chosen` is 3, 1-torn, 2, 3-torn, 1, 2-torn. Write 2
// moves to the front both ways, giving 2, 2-torn, 3, 1-torn, 3-torn, 1, and the cut leaves the
// first four.
std::vector<Moment> chooseMoments(std::size_t writes, int count, unsigned seed, const std::vector<std::size_t>& first) {
    // A job that the disk layer saw write nothing offers no moment to stop it at: its round would prove nothing.
    if (writes == 0 && count > 0) throw std::runtime_error{"the job wrote nothing that the disk layer saw"};
    std::vector<std::size_t> order(writes);
    std::iota(order.begin(), order.end(), 1);
    std::mt19937 random{seed};
    std::ranges::shuffle(order, random);
    std::vector<Moment> chosen;
    chosen.reserve(2 * writes);
    for (const std::size_t write : order) chosen.push_back({write, random() % 2 == 1});
    for (std::size_t at = 0; at < writes; ++at) chosen.push_back({order[at], !chosen[at].torn});
    std::vector<Moment> moments;
    moments.reserve(chosen.size());
    const auto isFirst = [&](const Moment& moment) { return std::ranges::find(first, moment.write) != first.end(); };
    for (const std::size_t write : first) {
        if (write < 1 || write > writes) continue;
        moments.push_back({write, false});
        moments.push_back({write, true});
    }
    std::ranges::copy_if(chosen, std::back_inserter(moments), [&](const Moment& moment) { return !isFirst(moment); });
    // The smaller size wins, so the list is never padded with empty moments; a negative count
    // leaves none.
    moments.resize(std::min(moments.size(), static_cast<std::size_t>(std::max(0, count))));
    return moments;
}

int pointsOffered(std::size_t writes, int points, Stop stop) {
    // A kill round is to stop the job at as many different writes as it is asked: half of a write already tried is
    // the same write again. A power cut that tears a page is another moment than one that keeps it.
    const std::size_t offered = stop == Stop::powerLoss ? 2 * writes : writes;
    // Of 3 writes and 8 points asked, a power round offers 6, and a kill or full-disk round 3.
    // Negative points count as 0, before the cast could turn them into a huge number.
    return static_cast<int>(std::min(offered, static_cast<std::size_t>(std::max(0, points))));
}

std::string keptName(const Moment& moment) {
    return format("failed-at-{}{}", moment.write, moment.torn ? "-torn" : "");
}

// Points are dealt out by stride: with 7 points and 3 jobs, worker 0 takes 0, 3 and 6, worker 1
// takes 1 and 4, worker 2 takes 2 and 5. Each writes a header line a point, ending in the number
// of fault lines that follow, so a fault must hold no line break. No more workers start than there
// are points.
std::vector<PointOutcome> tryPoints(const std::string& folder, std::size_t count, int jobs,
                                    const std::function<PointOutcome(const Slot&, std::size_t at)>& point) {
    const auto workers = static_cast<std::size_t>(std::max(1, jobs));
    const auto reportOf = [&](std::size_t worker) { return format("{}/outcomes-{}", folder, worker); };
    std::vector<int> children;
    children.reserve(std::min(workers, count));
    for (std::size_t worker = 0; worker < std::min(workers, count); ++worker) {
        children.push_back(startChild([&, worker] {
            const Slot slot{static_cast<int>(worker), format("{}/work-{}", folder, worker)};
            std::ofstream report{reportOf(worker)};
            for (std::size_t at = worker; at < count; at += workers) {
                const PointOutcome outcome = point(slot, at);
                report << at << ' ' << outcome.killed << ' ' << outcome.resumed << ' ' << outcome.faults.size() << '\n';
                for (const std::string& line : outcome.faults) report << line << '\n';
                report.flush();
            }
        }));
    }
    bool sound = true;
    for (const int child : children) {
        // Asked for outside the && below, so that one failed worker does not keep the others from
        // being waited for before the throw.
        const Ending ending = endingOf(child);
        sound = sound && !ending.killed && ending.code == 0;
    }
    if (!sound) throw std::runtime_error{"a worker of the round stopped short"};
    std::vector<PointOutcome> outcomes(count);
    for (std::size_t worker = 0; worker < children.size(); ++worker) {
        std::ifstream report{reportOf(worker)};
        std::size_t at = 0;
        std::size_t faults = 0;
        for (PointOutcome read; report >> at >> read.killed >> read.resumed >> faults; read = {}) {
            // Drops the line break after the header's last number, which getline would otherwise
            // take for an empty first fault. The count then stops the reading short of the next
            // point's header.
            report.ignore();
            for (std::string line; faults > 0 && std::getline(report, line); --faults) read.faults.push_back(line);
            outcomes.at(at) = std::move(read);
        }
        fs::remove(reportOf(worker));
    }
    return outcomes;
}

Counts killAtWrites(const KillRound& round, int points, unsigned seed) {
    const std::string name = countsName(round.name, round.stop);
    const auto [whole, torn] = faultsOf(round.stop);
    Counts counts{{name + ".writes", 0}, {name + ".points", 0}, {name + ".killed", 0}, {name + ".faults", 0}};
    // Counting borrows the first slot's folder, which is free again before the workers start and
    // is copied afresh for each point.
    const Writes counted = countWrites(round, placesOf(round, {0, round.folder + "/work-0"}));
    const std::size_t writes = counted.count;
    counts[name + ".writes"] = static_cast<long long>(writes);
    // The moments just after each report are the ones at which a report can be lost: they come first.
    const std::vector<Moment> moments =
        chooseMoments(writes, pointsOffered(writes, points, round.stop), seed, counted.afterReports);
    // A job of fewer writes than the points asked is stopped at each of them: what it cannot offer is no fault.
    if (round.stop != Stop::powerLoss) counts[name + ".untried"] = points - static_cast<long long>(moments.size());

    const auto tryOne = [&](const Slot& slot, std::size_t at) {
        const Moment moment = moments[at];
        const Places places = placesOf(round, slot);
        freshCopy(places.pristine, places.work);
        fs::remove(places.done);
        round.reset(slot);
        const DiskFault fault = moment.torn ? torn : whole;
        const Ending killed = inChild([&] {
            os::FileSystem files = drivesAt(places.work);
            const auto faults = support::DiskFaults::install(files);
            // Armed before runJob opens the installation, at the same place where countWrites
            // begins to count, so that write N here is the write N counted there. For a full disk
            // both number the growths.
            faults->strike(fault, moment.write);
            runJob(round, files, places);
        });
        // A job that lived through its fault is judged like one that was killed; `killed` is just
        // counted, and the judge's lines alone make a fault.
        PointOutcome outcome{.killed = killed.killed, .faults = faultsAfterRestart(round, slot, places)};
        if (outcome.faults.empty()) return outcome;
        const std::string kept = round.folder + "/" + keptName(moment);
        // Moved away, not copied: the slot's next point makes its work folder anew, and removing a
        // folder that is gone does no harm.
        fs::rename(places.work, kept);
        outcome.faults.insert(outcome.faults.begin(), format("{} killed at write {} ({}): kept in {}", round.name,
                                                             moment.write, moment.torn ? "torn" : "whole", kept));
        return outcome;
    };
    for (const PointOutcome& outcome : tryPoints(round.folder, moments.size(), round.jobs, tryOne)) {
        ++counts[name + ".points"];
        if (outcome.killed) ++counts[name + ".killed"];
        if (outcome.faults.empty()) continue;
        // Counts points, not lines: a point with three lines of faults adds one.
        ++counts[name + ".faults"];
        std::cerr << outcome.faults.front() << '\n';
        for (std::size_t line = 1; line < outcome.faults.size(); ++line)
            std::cerr << "  " << outcome.faults[line] << '\n';
    }
    return counts;
}

}  // namespace orvak::soak
