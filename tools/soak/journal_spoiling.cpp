/*
 * Spoils a journal on disk, runs the put-back over it and reports whatever differs from a clear
 * refusal that leaves every file as it was. The whole journal is written back at the end, so the
 * caller can go on with the real put-back.
 */
#include "soak/journal_spoiling.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "platform/base/format.h"
#include "platform/os/journal_file.h"
#include "soak/spoiling.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;

// Read as binary and keyed by path relative to the root, so two snapshots can be compared byte for
// byte.
std::map<std::string, std::string> filesUnder(const std::string& root) {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator{root}) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in{entry.path(), std::ios::binary};
        found[fs::relative(entry.path(), root).string()] = {std::istreambuf_iterator<char>{in}, {}};
    }
    return found;
}

}  // namespace

std::vector<std::string> spoiltJournalFaults(const std::string& root, const os::FileSystem& files,
                                             const os::Path& journal, const std::function<void()>& putBack) {
    if (!files.isFile(journal)) return {};
    const std::string whole = files.read(journal);
    // Each journal is spoilt its own way, and the same way each time the round is run.
    std::mt19937 random{static_cast<unsigned>(std::hash<std::string>{}(whole))};
    std::string spoilt = whole;
    // `spoilBytes` alters `spoilt` in place, so this must run before the write below.
    const std::string how = format("{} {}", journal.name(), spoilBytes(spoilt, random, Spoils::ofFiles));
    files.write(journal, spoilt);
    // Taken after the spoilt journal is written, so that write is not blamed on the restart.
    const std::map<std::string, std::string> before = filesUnder(root);
    std::vector<std::string> faults;
    // Only SpoiltJournal is the right outcome; its handler must stay ahead of the general one.
    try {
        putBack();
        faults.push_back(how + ": the restart put it back");
    } catch (const os::SpoiltJournal&) {
    } catch (const std::exception& error) {
        faults.push_back(how + ": the restart failed: " + error.what());
    }
    const std::map<std::string, std::string> after = filesUnder(root);
    for (const auto& [name, bytes] : after) {
        // A file that is new since the first snapshot is reported as changed too.
        if (!before.contains(name) || before.at(name) != bytes) faults.push_back(how + ": the restart changed " + name);
    }
    for (const auto& [name, bytes] : before) {
        if (!after.contains(name)) faults.push_back(how + ": the restart removed " + name);
    }
    files.write(journal, whole);
    return faults;
}

}  // namespace orvak::soak
