#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/base/clock.h"
#include "platform/os/automation.h"
#include "platform/os/shell.h"
#include "soak/done_book.h"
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

/// What `describe` tells of the installation in `work`, made a fresh copy of `pristine`, before `job` and after one
/// whole run of it. Each is found in a child process of its own, which hands its text over through the file `scratch`.
/// Throws `fails` when either child does not finish.
std::pair<std::string, std::string> textsAtEnds(const std::string& pristine, const std::string& work,
                                                const std::string& scratch,
                                                const std::function<void(common::Station&)>& job,
                                                const std::function<std::string(common::Station&)>& describe,
                                                const std::string& fails);

/// Where one of the workers that share a round's points works: `work`, a copy of the prepared installation.
struct Slot {
    int number = 0;
    std::string work;
};

/// The work of a round, which records in `done` each thing that it reports done to its user.
using Job = std::function<void(common::Station&, const DoneBook& done)>;
/// What the restart finds wrong in the slot's work folder, one fault a line. `done` is what the job had reported done
/// before it was stopped, which the restart must find there.
using Judge = std::function<std::vector<std::string>(const Slot&, const std::vector<std::string>& done)>;

struct KillRound {
    std::string name;    ///< Of the counts: `closing` gives `closing.writes`, its distinct writes, and the rest.
    std::string folder;  ///< Holds `pristine`, the prepared installation; each slot works in `folder/work-N`.
    Job work;
    Judge judge;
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
/// found wrong is kept in the folder as `failed-at-N`. A power round offers a moment more after each thing that the job
/// reports done, at which none of what was reported may be lost.
Counts killAtWrites(const KillRound& round, int points, unsigned seed);

/// The round of a job that takes the shop from one known end to another. `places` holds `pristine`, where `prepare`
/// installs the shop once; `endsOf` runs the job whole to find what the shop is before and after it; and each restart
/// is judged by `judge(places, work, before, after, done)`. `round.judge` is filled in here.
template <typename Places, typename Ends>
Counts killBetweenEnds(KillRound round, const Places& places, void (*prepare)(const std::string&),
                       std::pair<Ends, Ends> (*endsOf)(const Places&),
                       std::vector<std::string> (*judge)(const Places&, const std::string&, const Ends&, const Ends&,
                                                         const std::vector<std::string>&),
                       int points, unsigned seed) {
    prepare(places.pristine);
    const auto [before, after] = endsOf(places);
    round.judge = [&](const Slot& slot, const std::vector<std::string>& done) {
        return judge(places, slot.work, before, after, done);
    };
    return killAtWrites(round, points, seed);
}

/// The round of a job over a shop that `prepare` installs once in `places.pristine`; each restart is judged by
/// `judge(places, work, done)`. `round.judge` is filled in here.
template <typename Places>
Counts killFromPristine(KillRound round, const Places& places, void (*prepare)(const std::string&),
                        std::vector<std::string> (*judge)(const Places&, const std::string&,
                                                          const std::vector<std::string>&),
                        int points, unsigned seed) {
    prepare(places.pristine);
    round.judge = [&](const Slot& slot, const std::vector<std::string>& done) {
        return judge(places, slot.work, done);
    };
    return killAtWrites(round, points, seed);
}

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
/// `count` moments of a job of `writes` writes, as `seed` chooses them: the writes `first` first, whole and torn; then
/// each other write once, whole or torn, before any write comes again the other way. Throws for a job of no writes.
std::vector<Moment> chooseMoments(std::size_t writes, int count, unsigned seed,
                                  const std::vector<std::size_t>& first = {});
/// How many of `points` a job of `writes` writes can offer: a kill round stops it at different writes, a power round
/// at each write whole and torn. A kill round asked for more tries every write and counts the rest as `NAME.untried`,
/// which is no fault; the power round hands a family's untried share to the next.
int pointsOffered(std::size_t writes, int points, Stop stop);
/// How a stopped moment's installation is kept: `failed-at-N`, or `failed-at-N-torn`.
std::string keptName(const Moment& moment);

}  // namespace orvak::soak
