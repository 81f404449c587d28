#include "support/basics/disk_faults.h"

#include <csignal>

namespace orvak::support {

std::shared_ptr<DiskFaults> DiskFaults::install(os::FileSystem& files) {
    auto faults = std::make_shared<DiskFaults>(os::FileSystem{files.root(), files.home()});
    files.setHook(faults);
    return faults;
}

void DiskFaults::strike(DiskFault fault, std::size_t number, std::string pattern) {
    fault_ = fault;
    countdown_ = number;
    pattern_ = std::move(pattern);
    struck_ = false;
}

std::size_t DiskFaults::admit(const os::DiskChange& change) {
    ++changes_;
    const bool growing = grows(change);
    if (growing) ++growths_;
    if (!fault_ || (fault_ == DiskFault::diskFull && !growing)) return change.size;
    if (struck_) {
        if (fault_ == DiskFault::diskFull) return 0;
        throw SimulatedCrash{};
    }
    if (!os::matchesWildcard(pattern_, change.path.name()) || --countdown_ > 0) return change.size;
    struck_ = true;
    return suffer(change);
}

void DiskFaults::afterShortWrite() {
    if (fault_ == DiskFault::kill || fault_ == DiskFault::tornKill) std::raise(SIGKILL);
    if (fault_ != DiskFault::diskFull) throw SimulatedCrash{};
}

bool DiskFaults::grows(const os::DiskChange& change) const {
    if (change.size == 0) return false;
    const auto status = plainFiles_.status(change.path);
    return !status || change.offset + change.size > status->size;
}

std::size_t DiskFaults::suffer(const os::DiskChange& change) {
    if (fault_ == DiskFault::error) {
        heal();
        throw Error{ErrorNumber::writeFailed, "Erro de gravação: " + change.path.text()};
    }
    const bool torn = fault_ != DiskFault::crash && fault_ != DiskFault::kill;
    if (!torn || change.size == 0) afterShortWrite();
    return change.size / 2;
}

bool crashesAtWrite(os::FileSystem& files, std::size_t write, const std::function<void()>& job) {
    const auto faults = DiskFaults::install(files);
    faults->strike(write % 2 == 0 ? DiskFault::crash : DiskFault::tornCrash, write);
    try {
        job();
    } catch (const SimulatedCrash&) {
        faults->heal();
        return true;
    }
    faults->heal();
    return faults->struck();
}

}  // namespace orvak::support
