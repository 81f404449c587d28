#include "platform/os/pending_file.h"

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
    const std::string builds = format("{}.*{}", target.name(), buildEnd);
    files.removeMatching(target.parent(), builds);
    files.removeMatching(target.parent(), builds + ".*");
}

void PendingFile::commit() {
    files_.open(path_, OpenMode::update).sync();
    files_.rename(path_, target_);
    committed_ = true;
    files_.syncFolder(target_.parent());
}

}  // namespace orvak::os
