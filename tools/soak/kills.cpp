#include "soak/kills.h"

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
};

std::size_t countWrites(const KillRound& round, const Places& places) {
    round.reset();
    freshCopy(places.pristine, places.work);
    const Ending ending = inChild([&] {
        os::FileSystem files = drivesAt(places.work);
        const auto faults = support::DiskFaults::install(files);
        Office office{files};
        round.work(office.station());
        std::ofstream{places.faults} << faults->changes() << '\n';
    });
    if (ending.killed || ending.code != 0) throw std::runtime_error{"the " + round.name + " does not run unharmed"};
    std::size_t writes = 0;
    std::ifstream{places.faults} >> writes;
    return writes;
}

std::vector<std::string> faultsAfterRestart(const KillRound& round, const Places& places) {
    fs::remove(places.faults);
    const Ending judged = inChild([&] {
        std::ofstream out{places.faults};
        for (const std::string& line : round.judge()) out << line << '\n';
    });
    std::vector<std::string> found;
    std::ifstream in{places.faults};
    for (std::string line; std::getline(in, line);) found.push_back(line);
    if (judged.killed || judged.code != 0) found.emplace_back("the restart failed");
    return found;
}

}  // namespace

Office::Office(os::FileSystem files)
    : files_{std::move(files)}, shell_{os::systemShell(files_)}, automation_{os::systemAutomation()} {
    station_ = std::make_unique<common::Station>(common::Devices{files_, clock_, *shell_, *automation_},
                                                 common::listCompanies(files_).front());
    station_->readSwitches();
}

void freshCopy(const std::string& from, const std::string& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

std::pair<DiskFault, DiskFault> faultsOf(Stop stop) {
    if (stop == Stop::powerLoss) return {DiskFault::powerLoss, DiskFault::tornPowerLoss};
    return {DiskFault::kill, DiskFault::tornKill};
}

std::string countsName(const std::string& name, Stop stop) {
    return stop == Stop::powerLoss ? "power." + name : name;
}

Counts killAtWrites(const KillRound& round, int points, unsigned seed) {
    const Places places{round.folder + "/pristine", round.folder + "/work", round.folder + "/faults"};
    const std::string name = countsName(round.name, round.stop);
    const auto [whole, torn] = faultsOf(round.stop);
    Counts counts{{name + ".writes", 0}, {name + ".points", 0}, {name + ".killed", 0}, {name + ".faults", 0}};
    const std::size_t writes = countWrites(round, places);
    counts[name + ".writes"] = static_cast<long long>(writes);
    std::vector<std::size_t> chosen(writes);
    std::iota(chosen.begin(), chosen.end(), 1);
    std::mt19937 random{seed};
    std::ranges::shuffle(chosen, random);
    chosen.resize(std::min(chosen.size(), static_cast<std::size_t>(points)));
    for (const std::size_t point : chosen) {
        round.reset();
        freshCopy(places.pristine, places.work);
        const DiskFault fault = random() % 2 == 0 ? whole : torn;
        const Ending killed = inChild([&] {
            os::FileSystem files = drivesAt(places.work);
            const auto faults = support::DiskFaults::install(files);
            faults->strike(fault, point);
            Office office{files};
            round.work(office.station());
        });
        ++counts[name + ".points"];
        if (killed.killed) ++counts[name + ".killed"];

        const std::vector<std::string> found = faultsAfterRestart(round, places);
        if (found.empty()) continue;
        ++counts[name + ".faults"];
        const std::string kept = format("{}/failed-at-{}", round.folder, point);
        fs::rename(places.work, kept);
        std::cerr << format("{} killed at write {} ({}): kept in {}\n", round.name, point,
                            fault == whole ? "whole" : "torn", kept);
        for (const std::string& line : found) std::cerr << "  " << line << '\n';
    }
    return counts;
}

}  // namespace orvak::soak
