#include "platform/tables/engine/openings_here.h"

#include <map>
#include <mutex>

#ifndef _WIN32
#include <unistd.h>
#endif

#include "platform/tables/engine/data_file.h"

namespace orvak::tables {
namespace {

struct Count {
    int shared = 0;
    int exclusive = 0;
};

/// This process. A process started as a copy of this one (fork) has none of its locks, and so none of its openings.
long processNumber() {
#ifdef _WIN32
    return 0;
#else
    return static_cast<long>(::getpid());
#endif
}

/// Every opening of this program, by the file that it opened; any thread may open tables.
class Openings {
public:
    void add(const os::FileIdentity& identity, bool exclusive) {
        const std::scoped_lock lock{mutex_};
        forgetAnotherProcess();
        Count& count = counts_[identity];
        ++(exclusive ? count.exclusive : count.shared);
    }

    void remove(const os::FileIdentity& identity, bool exclusive) {
        const std::scoped_lock lock{mutex_};
        forgetAnotherProcess();
        const auto found = counts_.find(identity);
        if (found == counts_.end()) return;
        --(exclusive ? found->second.exclusive : found->second.shared);
        if (found->second.exclusive == 0 && found->second.shared == 0) counts_.erase(found);
    }

    Count of(const os::FileIdentity& identity) {
        const std::scoped_lock lock{mutex_};
        forgetAnotherProcess();
        const auto found = counts_.find(identity);
        return found == counts_.end() ? Count{} : found->second;
    }

private:
    /// The counts that this memory holds from the process that it was copied from are not ours.
    void forgetAnotherProcess() {
        if (process_ == processNumber()) return;
        counts_.clear();
        process_ = processNumber();
    }

    std::mutex mutex_;
    std::map<os::FileIdentity, Count> counts_;
    long process_ = processNumber();
};

Openings& openings() {
    static Openings all;
    return all;
}

}  // namespace

OpeningHere::OpeningHere(const os::File& file, Use use)
    : identity_{file.identity()}, exclusive_{use == Use::exclusive} {
    openings().add(*identity_, exclusive_);
}

OpeningHere::OpeningHere(OpeningHere&& other) noexcept
    : identity_{std::exchange(other.identity_, std::nullopt)}, exclusive_{other.exclusive_} {}

OpeningHere& OpeningHere::operator=(OpeningHere&& other) noexcept {
    if (this == &other) return *this;
    release();
    identity_ = std::exchange(other.identity_, std::nullopt);
    exclusive_ = other.exclusive_;
    return *this;
}

OpeningHere::~OpeningHere() {
    release();
}

void OpeningHere::release() noexcept {
    if (identity_) openings().remove(*identity_, exclusive_);
    identity_.reset();
}

bool OpeningHere::standsInTheWay(const os::File& file, Use use) {
    const Count count = openings().of(file.identity());
    // Only an exclusive opening keeps a shared one out; any opening keeps an exclusive one out.
    return count.exclusive > 0 || (use == Use::exclusive && count.shared > 0);
}

}  // namespace orvak::tables
