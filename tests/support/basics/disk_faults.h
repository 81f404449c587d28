#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/os/file_system.h"

namespace orvak::support {

/// Stands for the death of the process. It is no Error, so the product's own handling does not see it.
struct SimulatedCrash {};

enum class DiskFault {
    error,      ///< The change fails, once, and nothing of it is made.
    diskFull,   ///< The write gets half through; from then on no file can grow.
    crash,      ///< Nothing of the change is made; it and all later ones throw SimulatedCrash.
    tornCrash,  ///< As `crash`, but half of the write gets through.
    kill,       ///< The process is killed before the change: for use in a forked child.
    tornKill,   ///< As `kill`, but half of the write gets through.
    /// The power fails before the change: every write not yet synced is forgotten, and the process is killed. For use
    /// in a forked child. Creations, renames and removals are taken as lasting once made, as a journalled disk keeps
    /// them in their order; a created file whose writes were never synced is left empty.
    powerLoss,
    tornPowerLoss,  ///< As `powerLoss`, but the first half of the last page written keeps what was written there.
};

/// Makes the disk misbehave at a chosen change. To try every point, raise the number until nothing was `struck`.
///
///     auto faults = DiskFaults::install(root.files());
///     faults->strike(DiskFault::crash, 3);
class DiskFaults : public os::DiskHook {
public:
    /// Reaches only copies of `files` made, and files opened, from now on. Nothing goes wrong before `strike`.
    static std::shared_ptr<DiskFaults> install(os::FileSystem& files);
    explicit DiskFaults(os::FileSystem plainFiles) : plainFiles_{std::move(plainFiles)} {}

    /// Arms the fault for the `number`th change from now (the first is 1) to a file whose name fits `pattern`.
    /// For `diskFull` only writes that make a file grow are counted.
    void strike(DiskFault fault, std::size_t number = 1, std::string pattern = "*");
    /// The disk behaves again.
    void heal() { fault_.reset(); }
    /// Whether the fault last armed has happened.
    bool struck() const { return struck_; }
    /// How many changes of any kind were asked for so far.
    std::size_t changes() const { return changes_; }
    /// How many of them were writes that made a file grow.
    std::size_t growths() const { return growths_; }

    std::size_t admit(const os::DiskChange& change) override;
    void afterShortWrite() override;

private:
    /// What is at a place on disk since its last sync: its contents then, or nothing if it was not there.
    using Durable = std::optional<std::string>;
    struct LastWrite {
        std::string path;
        std::uint64_t offset = 0;
        std::size_t size = 0;
    };

    bool grows(const os::DiskChange& change) const;
    std::size_t suffer(const os::DiskChange& change);
    bool losesPower() const { return fault_ == DiskFault::powerLoss || fault_ == DiskFault::tornPowerLoss; }
    void keepDurable(const os::DiskChange& change);
    void rememberDurable(const os::Path& path);
    [[noreturn]] void losePower();
    std::string tornPage() const;

    os::FileSystem plainFiles_;
    std::optional<DiskFault> fault_;
    std::string pattern_;
    std::size_t countdown_ = 0;
    std::size_t changes_ = 0;
    std::size_t growths_ = 0;
    bool struck_ = false;
    std::map<std::string, std::pair<os::Path, Durable>> durable_;  ///< by the path's text, of the files written since
    std::optional<LastWrite> lastWrite_;
};

/// Runs `job` with the disk dying at its `write`th change, tearing the page on odd ones, and heals it after. True
/// when the fault struck: raise `write` until it is false to have tried every write of the job.
bool crashesAtWrite(os::FileSystem& files, std::size_t write, const std::function<void()>& job);
/// Calls `crashAndJudge` with each write from the first, until it answers that the fault no longer struck: each call
/// makes a fresh installation, crashes its job at that write (`crashesAtWrite`) and judges the restart. Answers the
/// first write that the job no longer reached, one past its writes.
std::size_t tryEveryWrite(const std::function<bool(std::size_t write)>& crashAndJudge);

/// `tryEveryWrite` over fixtures of the type `Run`, each made of `arguments`: `run.crashesAt(write)` crashes its job
/// there and `run.expectWholeOrNone()` judges the restart. Answers the number of the job's writes, plus one.
template <typename Run, typename... Arguments>
std::size_t crashAtEveryWrite(const Arguments&... arguments) {
    return tryEveryWrite([&](std::size_t write) {
        SCOPED_TRACE(testing::Message() << "crashed at write " << write);
        Run run{arguments...};
        const bool crashed = run.crashesAt(write);
        run.expectWholeOrNone();
        return crashed;
    });
}

}  // namespace orvak::support
