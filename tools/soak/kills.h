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

/// Where one of the workers that share a round's points works: `work`, a copy of the prepared installation.
struct Slot {
    int number = 0;
    std::string work;
};

struct KillRound {
    std::string name;    ///< Of the counts: `closing` gives `closing.writes` and the rest.
    std::string folder;  ///< Holds `pristine`, the prepared installation; each slot works in `folder/work-N`.
    std::function<void(common::Station&)> work;
    /// What the restart finds wrong in the slot's work folder, one fault a line.
    std::function<std::vector<std::string>(const Slot&)> judge;
    Stop stop = Stop::kill;
    /// How many points are tried at once, each in a process of its own.
    int jobs = 1;
    /// Puts back what lies outside the slot's fresh copy of the installation, before each run of the work.
    std::function<void(const Slot&)> reset = [](const Slot&) {};
};

/// The whole and the torn fault of a way of stopping.
std::pair<support::DiskFault, support::DiskFault> faultsOf(Stop stop);
/// The counts' name of a round stopped so.
std::string countsName(const std::string& name, Stop stop);

/// Counts the work's writes, then kills it at `points` of them chosen by `seed`, judging after each. An installation
/// found wrong is kept in the folder as `failed-at-N`.
Counts killAtWrites(const KillRound& round, int points, unsigned seed);

/// What one point of a round came to.
struct PointOutcome {
    bool killed = false;
    bool resumed = false;
    std::vector<std::string> faults;
};
/// Tries the points from 0 to `count`, spread over `jobs` workers, each a process with a slot of its own; answers the
/// outcomes in the order of the points.
std::vector<PointOutcome> tryPoints(const std::string& folder, std::size_t count, int jobs,
                                    const std::function<PointOutcome(const Slot&, std::size_t at)>& point);

/// A moment at which the program is stopped: before its `write`th write (the first is 1), or half-way through it.
struct Moment {
    std::size_t write = 0;
    bool torn = false;
};
/// `count` moments of a job of `writes` writes, as `seed` chooses them: each write once, whole or torn, before any
/// write comes again the other way. Throws for a job of no writes.
std::vector<Moment> chooseMoments(std::size_t writes, int count, unsigned seed);
/// How a stopped moment's installation is kept: `failed-at-N`, or `failed-at-N-torn`.
std::string keptName(const Moment& moment);

}  // namespace orvak::soak
