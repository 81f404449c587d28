/*
 * Hooks into a file system and makes a chosen change to the disk fail: with an error, a full disk,
 * a crash, a kill or a loss of power. strike arms the fault and its countdown, and each change
 * then asks admit how many of its bytes may go ahead. For a loss of power, the contents that files
 * had before their unsynced changes are kept as well, and put back just before the process dies.
 * The functions at the end use this to crash a job at one write after another.
 */
#include "support/basics/disk_faults.h"

#include <algorithm>
#include <cctype>
#include <csignal>

namespace orvak::support {
namespace {

/// A disk page: the most of a write that a power failure tears.
constexpr std::uint64_t pageSize = 4096;

/// The file system's names are case-blind.
std::string keyOf(const os::Path& path) {
    std::string key = path.text();
    // toupper is defined only for values of an unsigned char, so the lambda takes one; a plain
    // char may be negative for accented letters.
    std::ranges::transform(key, key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return key;
}

}  // namespace

std::shared_ptr<DiskFaults> DiskFaults::install(os::FileSystem& files) {
    // The hook works through a file system of its own on the same folders, which has no hook: its
    // own reads and writes do not come back to admit.
    auto faults = std::make_shared<DiskFaults>(os::FileSystem{files.root(), files.home()});
    files.setHook(faults);
    return faults;
}

void DiskFaults::strike(DiskFault fault, std::size_t number, std::string pattern) {
    fault_ = fault;
    // Counts matching changes, the struck one included: with 3, two pass and the third is struck.
    countdown_ = number;
    pattern_ = std::move(pattern);
    struck_ = false;
}

std::size_t DiskFaults::admit(const os::DiskChange& change) {
    ++changes_;
    const bool growing = grows(change);
    if (growing) ++growths_;
    // On a disk that is to fill up, a change that takes no new space passes and does not count.
    if (!fault_ || (fault_ == DiskFault::diskFull && !growing)) return change.size;
    // Power goes before the struck change is recorded or written, so that change leaves no trace.
    if (losesPower() && !struck_ && os::matchesWildcard(pattern_, change.path.name()) && countdown_ == 1) losePower();
    if (losesPower()) {
        // Records changes to all files, whatever the pattern, since a loss of power hits them all;
        // the pattern only picks the moment.
        keepDurable(change);
        if (os::matchesWildcard(pattern_, change.path.name())) --countdown_;
        return change.size;
    }
    if (struck_) {
        // A full disk stays full for whatever grows, while a crashed program must not change
        // anything more, even while it unwinds.
        if (fault_ == DiskFault::diskFull) return 0;
        throw SimulatedCrash{};
    }
    if (!os::matchesWildcard(pattern_, change.path.name()) || --countdown_ > 0) return change.size;
    struck_ = true;
    return suffer(change);
}

void DiskFaults::afterShortWrite() {
    if (fault_ == DiskFault::kill || fault_ == DiskFault::tornKill) std::raise(SIGKILL);
    // After a full disk the program lives on and has to deal with the short write itself.
    if (fault_ != DiskFault::diskFull) throw SimulatedCrash{};
}

bool DiskFaults::grows(const os::DiskChange& change) const {
    if (change.size == 0) return false;
    const auto status = plainFiles_.status(change.path);
    // In a file of 100 bytes, 20 bytes at 80 end at 100 and need no space; at 90 they end at 110
    // and do.
    return !status || change.offset + change.size > status->size;
}

void DiskFaults::rememberDurable(const os::Path& path) {
    const std::string key = keyOf(path);
    // The first change since the last sync decides: a later one would find contents that are not
    // yet durable.
    if (durable_.contains(key)) return;
    Durable contents;
    // Left without a value for a file that does not exist yet.
    if (plainFiles_.isFile(path)) contents = plainFiles_.read(path);
    durable_.emplace(key, std::pair{path, std::move(contents)});
}

void DiskFaults::keepDurable(const os::DiskChange& change) {
    using Kind = os::DiskChange::Kind;
    switch (change.kind) {
        case Kind::write:
            rememberDurable(change.path);
            lastWrite_ = LastWrite{keyOf(change.path), change.offset, change.size};
            break;
        case Kind::create:
        case Kind::truncate:
            rememberDurable(change.path);
            break;
        case Kind::sync:
            // What the file holds now survives a loss of power; its next change is remembered
            // afresh.
            durable_.erase(keyOf(change.path));
            break;
        case Kind::rename: {
            // The file keeps under its new name what of it was not synced; what the name held before is gone for good.
            durable_.erase(keyOf(change.path));
            if (change.from == nullptr) break;
            const auto moved = durable_.find(keyOf(*change.from));
            if (moved == durable_.end()) break;
            durable_.emplace(keyOf(change.path), std::pair{change.path, std::move(moved->second.second)});
            durable_.erase(moved);
            break;
        }
        case Kind::remove: {
            // A folder goes with all that it holds.
            const std::string key = keyOf(change.path);
            // The separator keeps a neighbour whose name only begins alike: removing EMP1 leaves
            // EMP10 in place.
            std::erase_if(durable_,
                          [&](const auto& entry) { return entry.first == key || entry.first.starts_with(key + "\\"); });
            break;
        }
    }
}

/// The bytes that the last write left in the first half of its last page, where that file is to be forgotten.
std::string DiskFaults::tornPage() const {
    if (fault_ != DiskFault::tornPowerLoss || !lastWrite_ || lastWrite_->size == 0) return {};
    const auto written = durable_.find(lastWrite_->path);
    if (written == durable_.end() || !plainFiles_.isFile(written->second.first)) return {};
    const std::uint64_t end = lastWrite_->offset + lastWrite_->size;
    // A write of 8192 bytes at 0 ends at 8192; taking one off puts its last page at 4096, not at
    // the empty one after it. The torn part then runs from 4096 up to 6144.
    const std::uint64_t pageStart = std::max(lastWrite_->offset, (end - 1) / pageSize * pageSize);
    const std::uint64_t tornEnd = std::min(end, pageStart + pageSize / 2);
    const std::string now = plainFiles_.read(written->second.first);
    // The file has been cut since that write, so the torn bytes are no longer there.
    if (now.size() < tornEnd) return {};
    return now.substr(pageStart, tornEnd - pageStart);
}

void DiskFaults::losePower() {
    struck_ = true;
    const std::string torn = tornPage();
    for (auto& [key, place] : durable_) {
        auto& [path, contents] = place;
        if (!plainFiles_.isFile(path)) continue;
        // A file that was new since the last sync stays, but empty.
        std::string kept = contents.value_or(std::string{});
        if (!torn.empty() && lastWrite_ && key == lastWrite_->path) {
            const std::uint64_t end = lastWrite_->offset + lastWrite_->size;
            const std::uint64_t pageStart = std::max(lastWrite_->offset, (end - 1) / pageSize * pageSize);
            // Old contents that end before the torn page are filled up with zeros, so that the
            // torn bytes land at their own offset.
            if (kept.size() < pageStart + torn.size()) kept.resize(pageStart + torn.size(), '\0');
            kept.replace(pageStart, torn.size(), torn);
        }
        plainFiles_.write(path, kept);
    }
    std::raise(SIGKILL);
    std::abort();
}

std::size_t DiskFaults::suffer(const os::DiskChange& change) {
    if (fault_ == DiskFault::error) {
        // Disarmed before the throw, so that only this one change fails.
        heal();
        throw Error{ErrorNumber::writeFailed, "Erro de gravação: " + change.path.text()};
    }
    const bool torn = fault_ != DiskFault::crash && fault_ != DiskFault::kill;
    // With nothing to tear, the crash or kill comes now; otherwise half of the bytes go ahead, 256
    // of 512.
    if (!torn || change.size == 0) afterShortWrite();
    return change.size / 2;
}

std::size_t tryEveryWrite(const std::function<bool(std::size_t write)>& crashAndJudge) {
    // Counts from 1, as strike does, and returns the first number at which the callback says
    // false: 6 for a job of five writes, when it reports whether the crash came.
    std::size_t write = 1;
    while (crashAndJudge(write)) ++write;
    return write;
}

bool crashesAtWrite(os::FileSystem& files, std::size_t write, const std::function<void()>& job) {
    const auto faults = DiskFaults::install(files);
    // Odd writes are torn and even ones lost whole, so a run over all numbers meets both.
    faults->strike(write % 2 == 0 ? DiskFault::crash : DiskFault::tornCrash, write);
    try {
        job();
    } catch (const SimulatedCrash&) {
        faults->heal();
        return true;
    }
    faults->heal();
    // Reached when the job had fewer writes, or when it caught the crash itself; struck tells the
    // two apart.
    return faults->struck();
}

}  // namespace orvak::support
