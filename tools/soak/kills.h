#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/base/clock.h"
#include "platform/os/automation.h"
#include "platform/os/shell.h"
#include "soak/rounds.h"
#include "support/basics/disk_faults.h"

// Rounds that kill one piece of work at its writes: each point is a fresh copy of a prepared installation, the work
// killed at that write in a child process, and a judge of what a restart finds in another.
namespace orvak::soak {

/// A program without screens on the installation's drives, which may have a fault installed.
class Office {
public:
    explicit Office(os::FileSystem files);
    common::Station& station() { return *station_; }

private:
    os::FileSystem files_;
    SystemClock clock_;
    std::unique_ptr<os::Shell> shell_;
    std::unique_ptr<os::Automation> automation_;
    std::unique_ptr<common::Station> station_;
};

/// `to` becomes a copy of `from`.
void freshCopy(const std::string& from, const std::string& to);

struct KillRound {
    std::string name;    ///< Of the counts: `closing` gives `closing.writes` and the rest.
    std::string folder;  ///< Holds `pristine`, the prepared installation; the work is done in `folder/work`.
    std::function<void(common::Station&)> work;
    /// What the restart finds wrong in `folder/work`, one fault a line.
    std::function<std::vector<std::string>()> judge;
    Stop stop = Stop::kill;
    /// Puts back what lies outside the installation, before each run of the work.
    std::function<void()> reset = [] {};
};

/// The whole and the torn fault of a way of stopping.
std::pair<support::DiskFault, support::DiskFault> faultsOf(Stop stop);
/// The counts' name of a round stopped so.
std::string countsName(const std::string& name, Stop stop);

/// Counts the work's writes, then kills it at `points` of them chosen by `seed`, judging after each. An installation
/// found wrong is kept in the folder as `failed-at-N`.
Counts killAtWrites(const KillRound& round, int points, unsigned seed);

}  // namespace orvak::soak
