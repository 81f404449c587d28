#include "platform/os/pending_file.h"

#include <algorithm>
#include <random>

#include "platform/base/format.h"

namespace orvak::os {

namespace {

constexpr std::string_view buildEnd = ".new";

}  // namespace

PendingFile::PendingFile(const FileSystem& files, const Path& target)
    : files_{files},
      target_{files.absolute(target)},
      path_{format("{}.{:08x}{}", target_, std::random_device{}(), buildEnd)} {}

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

void PendingFile::commit() {
    files_.open(path_, OpenMode::update).sync();
    files_.rename(path_, target_);
    committed_ = true;
    files_.syncFolder(target_.parent());
}

}  // namespace orvak::os
