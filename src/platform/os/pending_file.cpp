#include "platform/os/pending_file.h"

#include <algorithm>
#include <random>

#include "platform/base/format.h"

namespace orvak::os {

namespace {

constexpr std::string_view buildEnd = ".new";
/// The tag between a target's name and `buildEnd`, eight hexadecimal digits.
constexpr std::size_t tagLength = 8;
/// The zip packer's own build beside ours: `.` and six letters or digits.
constexpr std::size_t packerEnd = 7;

bool isTag(std::string_view tag) {
    return tag.size() == tagLength && std::ranges::all_of(tag, [](char letter) {
               return (letter >= '0' && letter <= '9') || (letter >= 'a' && letter <= 'f');
           });
}

/// The name beside `target` to build it under. A name that would pass the longest that a system gives a file is cut
/// to make room for the tag, at the start of a letter.
Path buildName(const Path& target) {
    constexpr std::size_t longestName = 255;
    const std::string end = format(".{:08x}{}", std::random_device{}(), buildEnd);
    std::string name = target.name();
    if (name.size() + end.size() > longestName) {
        name.resize(longestName - end.size());
        while (!name.empty() && (static_cast<unsigned char>(name.back()) & 0xC0) == 0x80) name.pop_back();
        if (!name.empty() && static_cast<unsigned char>(name.back()) >= 0xC0) name.pop_back();
    }
    return target.parent() / (name + end);
}

}  // namespace

PendingFile::PendingFile(const FileSystem& files, const Path& target)
    : files_{files}, target_{files.absolute(target)}, path_{buildName(target_)} {}

PendingFile::~PendingFile() {
    try {
        if (!committed_) files_.remove(path_);
    } catch (...) {
        // The failure that stopped the building is the one to report; a leftover does no harm.
    }
}

void PendingFile::removeLeftovers(const FileSystem& files, const Path& target) {
    removeLeftovers(files, {target});
}

void PendingFile::removeLeftovers(const FileSystem& files, std::initializer_list<Path> targets) {
    // A sweep judges its folder and walks it: it is made only where a name of the listing fits. Nothing builds these
    // targets meanwhile, so no leftover can come after the listing.
    std::vector<std::pair<Path, std::vector<std::string>>> listings;
    for (const Path& target : targets) {
        const Path folder = files.absolute(target).parent();
        auto listed = std::ranges::find(listings, folder, &std::pair<Path, std::vector<std::string>>::first);
        if (listed == listings.end()) listed = listings.insert(listings.end(), {folder, files.namesIn(folder)});

        const std::string builds = format("{}.*{}", target.name(), buildEnd);
        const Wildcard built{builds};
        const Wildcard besideBuilt{builds + ".*"};
        const auto isLeftover = [&](const std::string& name) { return built.fits(name) || besideBuilt.fits(name); };
        if (std::ranges::none_of(listed->second, isLeftover)) continue;
        files.removeMatching(folder, builds);
        files.removeMatching(folder, builds + ".*");
    }
}

bool PendingFile::isBuildOf(std::string_view name, std::string_view targets) {
    const std::size_t end = name.rfind(buildEnd);
    if (end == std::string_view::npos) return false;
    const std::size_t after = end + buildEnd.size();
    if (after != name.size() && (name.size() - after != packerEnd || name[after] != '.')) return false;
    // `<target>.<tag>` before the end.
    if (end < tagLength + 2 || name[end - tagLength - 1] != '.') return false;
    return isTag(name.substr(end - tagLength, tagLength)) &&
           matchesWildcard(targets, name.substr(0, end - tagLength - 1));
}

void PendingFile::removeDeadBuilds(const FileSystem& files, const Path& folder, std::string_view targets,
                                   std::chrono::seconds idle) {
    const auto now = std::chrono::system_clock::now();
    for (const Path& build : files.plainFiles(folder / format("{}.*{}*", targets, buildEnd))) {
        if (!isBuildOf(build.name(), targets)) continue;
        const std::optional<FileStatus> facts = files.status(build);
        if (!facts || now - facts->modified < idle) continue;
        // Another job's build that has just been committed is no longer there.
        static_cast<void>(files.tryRemove(build));
    }
}

void PendingFile::commit(bool synced) {
    if (synced) files_.open(path_, OpenMode::update).sync();
    files_.rename(path_, target_);
    committed_ = true;
    if (synced) files_.syncFolder(target_.parent());
}

}  // namespace orvak::os
