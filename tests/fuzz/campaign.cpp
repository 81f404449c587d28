#include "fuzz/campaign.h"

#include <condition_variable>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>
#include <thread>

#include "fuzz/folder_state.h"
#include "platform/base/format.h"

namespace orvak::fuzz {
namespace {

namespace fs = std::filesystem;

/// A long round tells how far it has come this often.
constexpr long long progressEvery = 1000;

/// Ends the process when one input takes too long, after saying which; a hang would otherwise stop the round
/// without a word.
class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit) : limit_{limit}, thread_{[this] { watch(); }} {}
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog() {
        {
            const std::lock_guard lock{mutex_};
            stopping_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }

    void begin(std::string what) {
        const std::lock_guard lock{mutex_};
        what_ = std::move(what);
        deadline_ = std::chrono::steady_clock::now() + limit_;
        ++generation_;
        changed_.notify_all();
    }
    void end() {
        const std::lock_guard lock{mutex_};
        what_.clear();
        ++generation_;
        changed_.notify_all();
    }

private:
    void watch() {
        std::unique_lock lock{mutex_};
        while (!stopping_) {
            if (what_.empty()) {
                changed_.wait(lock);
                continue;
            }
            const long long watched = generation_;
            if (changed_.wait_until(lock, deadline_, [&] { return stopping_ || generation_ != watched; })) continue;
            std::cerr << "HANG: " << what_ << " took longer than " << limit_.count() << " s\n" << std::flush;
            std::_Exit(EXIT_FAILURE);
        }
    }

    std::chrono::seconds limit_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::string what_;
    std::chrono::steady_clock::time_point deadline_;
    long long generation_ = 0;
    bool stopping_ = false;
    std::thread thread_;
};

void save(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream{file, std::ios::binary | std::ios::trunc} << bytes;
}

std::string environment(const char* name, const std::string& otherwise) {
    const char* value = std::getenv(name);  // NOLINT(concurrency-mt-unsafe): read before any thread starts
    return value && *value ? std::string{value} : otherwise;
}

/// Feeds one input and judges it; answers the faults. `seen` is the state of the shop's folder before any input,
/// which is put back after an input that changed it.
std::vector<std::string> judged(Family& family, const std::string& bytes, Tally& tally, FolderState& seen) {
    std::vector<std::string> faults;
    Verdict verdict;
    try {
        verdict = family.feed(bytes);
    } catch (const std::exception& error) {
        // It reaches the error handler, and the program carries on: it must have written nothing either.
        faults.push_back(format("an exception got out of the reader: {}", error.what()));
        verdict.refused = true;
    }
    faults.insert(faults.end(), verdict.faults.begin(), verdict.faults.end());
    if (verdict.refused) ++tally.refused;
    const std::vector<std::string> changes =
        seen.changes([&family](const std::string& path) { return family.mayWrite(path); });
    if (changes.empty()) return faults;
    if (verdict.refused) {
        for (const std::string& change : changes) faults.push_back("a refused input changed the shop: " + change);
    }
    ++tally.renewals;
    family.renew(seen);
    if (family.folder() != seen.folder()) seen = FolderState{family.folder()};
    return faults;
}

}  // namespace

std::string Family::spoilt(Mutator& mutator, std::string& how) {
    const std::vector<std::string>& inputs = corpus();
    const std::size_t which = mutator.below(inputs.size());
    how = format("corpus {}: ", which);
    return mutator.mutate(inputs[which], shape(), inputs, how);
}

Settings settingsFromEnvironment(long long inputs, std::uint64_t seed) {
    return {.seed = std::stoull(environment("ORVAK_FUZZ_SEED", std::to_string(seed))),
            .inputs = std::stoll(environment("ORVAK_FUZZ_INPUTS", std::to_string(inputs))),
            .keep = environment("ORVAK_FUZZ_KEEP", (fs::temp_directory_path() / "orvak-fuzz").string())};
}

Tally runRound(Family& family, const Settings& settings) {
    Mutator mutator{settings.seed};
    Watchdog watchdog{settings.limit};
    Tally tally;
    const std::string name = family.name();
    const fs::path current = settings.keep / format("{}-{}.current", name, settings.seed);
    FolderState seen{family.folder()};
    // The valid inputs first, whole: a round whose corpus is refused would never reach past the first check.
    for (std::size_t index = 0; index < family.corpus().size(); ++index) {
        Tally valid;
        const std::vector<std::string> faults = judged(family, family.corpus()[index], valid, seen);
        for (const std::string& fault : faults) tally.faults.push_back(format("corpus {}: {}", index, fault));
        if (valid.refused > 0) tally.faults.push_back(format("corpus {}: a valid input was refused", index));
    }
    for (; tally.inputs < settings.inputs; ++tally.inputs) {
        std::string how;
        const std::string bytes = family.spoilt(mutator, how);
        save(current, bytes);
        watchdog.begin(format("{} input {} of seed {} ({}), kept in {}", name, tally.inputs, settings.seed, how,
                              current.string()));
        const std::vector<std::string> faults = judged(family, bytes, tally, seen);
        watchdog.end();
        if ((tally.inputs + 1) % progressEvery == 0) {
            std::cerr << format("{} seed {}: {} inputs, {} faults\n", name, settings.seed, tally.inputs + 1,
                                tally.faults.size() + faults.size())
                      << std::flush;
        }
        if (faults.empty()) continue;
        const fs::path kept = settings.keep / format("{}-{}-{}.input", name, settings.seed, tally.inputs);
        save(kept, bytes);
        for (const std::string& fault : faults)
            tally.faults.push_back(format("{} ({}): {}", kept.string(), how, fault));
    }
    fs::remove(current);
    return tally;
}

std::vector<std::string> replay(Family& family) {
    const std::string file = environment("ORVAK_FUZZ_REPLAY", "");
    if (file.empty() || !fs::path{file}.filename().string().starts_with(family.name() + "-")) return {};
    std::ifstream in{file, std::ios::binary};
    const std::string bytes{std::istreambuf_iterator<char>{in}, {}};
    Tally tally;
    FolderState seen{family.folder()};
    return judged(family, bytes, tally, seen);
}

}  // namespace orvak::fuzz
