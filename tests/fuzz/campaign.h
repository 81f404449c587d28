#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/folder_state.h"
#include "fuzz/mutator.h"

// A round of spoilt inputs fed to one reader of outside files, each judged: no crash, no sanitizer report, no hang,
// and a refused input leaves the shop's folder as it was, byte for byte.
namespace orvak::fuzz {

/// What came of one input.
struct Verdict {
    bool refused = false;
    /// What the reader did wrong, beyond what the round itself checks.
    std::vector<std::string> faults;
};

/// One kind of outside file and its reader, working on a shop of its own.
class Family {
public:
    virtual ~Family() = default;

    virtual std::string name() const = 0;
    /// The valid inputs that mutations start from, made as the real peers make them.
    virtual const std::vector<std::string>& corpus() const = 0;
    /// A spoilt input; by default one of the corpus, mutated as its shape allows.
    virtual std::string spoilt(Mutator& mutator, std::string& how);
    /// Hands the input to the reader, as it comes from outside, and answers what the reader made of it.
    virtual Verdict feed(const std::string& bytes) = 0;
    /// The folder of the shop, whose files a refusal must leave as they were.
    virtual std::filesystem::path folder() const = 0;
    /// What the reader may write even when it refuses, by its path relative to `folder`: its logs.
    virtual bool mayWrite(const std::string& /*path*/) const { return false; }
    /// Starts again from a shop that no input has touched, after an input that changed it: puts `untouched`, the
    /// state of its folder before any input, back, or makes the shop anew in another folder.
    virtual void renew(FolderState& untouched) = 0;

protected:
    virtual Shape shape() const = 0;
};

struct Tally {
    long long inputs = 0;
    long long refused = 0;
    long long renewals = 0;
    /// One line for each fault, which names the file that holds its input.
    std::vector<std::string> faults;
};

struct Settings {
    std::uint64_t seed = 1;
    long long inputs = 100;
    /// Longer than this for one input is a hang: the round saves the input and ends the process.
    std::chrono::seconds limit{60};
    /// Where inputs that failed, and the one being fed, are kept.
    std::filesystem::path keep;
};

/// The settings of a round from the environment: ORVAK_FUZZ_INPUTS, ORVAK_FUZZ_SEED and ORVAK_FUZZ_KEEP, else these.
Settings settingsFromEnvironment(long long inputs, std::uint64_t seed);

Tally runRound(Family& family, const Settings& settings);

/// Feeds the file named by ORVAK_FUZZ_REPLAY, if it is set and of this family, and answers the faults; else nothing.
std::vector<std::string> replay(Family& family);

}  // namespace orvak::fuzz
