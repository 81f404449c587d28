#include "platform/os/rooted_paths.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "platform/base/text.h"
#include "platform/os/native_files.h"

namespace orvak::os {
namespace {

/// The folder under the root that holds the network's computers.
constexpr std::string_view networkFolder = "unc";
/// Folders that users name in another case than the disk's are few; past this many the memory starts again.
constexpr std::size_t mostSpellingsKept = 4096;

/// Folders found under another case than they were named in: the native name as written, and as it is on disk. A
/// company folder stored as `C:\ORVAK-e\dados` while the disk holds `ORVAK-E` would otherwise have its parent listed
/// at every file opened in it. A folder may be renamed or removed meanwhile, so an entry holds only while it still
/// names a folder.
class FolderSpellings {
public:
    std::optional<std::string> find(const std::string& asWritten) const {
        std::optional<std::string> onDisk;
        {
            const std::scoped_lock lock{mutex_};
            const auto found = spellings_.find(asWritten);
            if (found == spellings_.end()) return std::nullopt;
            onDisk = found->second;
        }
        const auto status = native::status(*onDisk);
        return status && status->isFolder ? onDisk : std::nullopt;
    }

    void remember(const std::string& asWritten, const std::string& onDisk) {
        const std::scoped_lock lock{mutex_};
        if (spellings_.size() >= mostSpellingsKept) spellings_.clear();
        spellings_.insert_or_assign(asWritten, onDisk);
    }

private:
    mutable std::mutex mutex_;
    std::unordered_map<std::string, std::string> spellings_;
};

FolderSpellings& folderSpellings() {
    static FolderSpellings spellings;
    return spellings;
}

/// The folders from the root down to the path: `c`, `x` for `C:\x`; `unc`, `server`, `x` for `\\server\x`.
std::vector<std::string> trailOf(const Path& absolute) {
    const std::string drive = absolute.drive();
    std::vector<std::string> trail;
    if (drive.starts_with('\\')) {
        trail.emplace_back(networkFolder);
        for (const std::string& name : split(drive, '\\')) {
            // A computer or a share called ".." must not lead upwards.
            if (!name.empty()) trail.push_back(name == ".." ? "__" : name);
        }
    } else {
        trail.push_back(lower(drive.substr(0, 1)));
    }
    for (std::string& name : absolute.names()) trail.push_back(std::move(name));
    return trail;
}

std::optional<std::string> spellingOnDisk(const std::string& folder, const std::string& name) {
    if (native::status(folder + '/' + name)) return name;
    const std::string lowerCase = lower(name);
    if (lowerCase != name && native::status(folder + '/' + lowerCase)) return lowerCase;
    for (std::string& candidate : native::namesIn(folder)) {
        if (candidate.size() == name.size() && equalIgnoringCase(candidate, name)) return std::move(candidate);
    }
    return std::nullopt;
}

std::string resolved(const std::string& name) {
    std::error_code ignored;
    const std::u8string text =
        std::filesystem::weakly_canonical(native::standardPath(name), ignored).generic_u8string();
    return {text.begin(), text.end()};
}

/// Where the walk down `trail` may start: the deepest of its folders already found under another spelling, as
/// written and on disk, and how many names of the trail that covers; else the root.
struct WalkStart {
    std::string asWritten;
    std::string onDisk;
    std::size_t names = 0;
};

WalkStart startOfWalk(const std::string& root, const std::vector<std::string>& trail) {
    for (std::size_t names = trail.size() - 1; names > 0; --names) {
        std::string asWritten = root + '/' + join(std::span{trail}.first(names), "/");
        if (auto onDisk = folderSpellings().find(asWritten)) return {std::move(asWritten), std::move(*onDisk), names};
    }
    return {root, root, 0};
}

}  // namespace

std::string locateUnder(const std::string& root, const Path& absolute) {
    const std::vector<std::string> trail = trailOf(absolute);
    if (std::string asWritten = root + '/' + join(trail, "/"); native::status(asWritten)) return asWritten;

    auto [asWritten, location, next] = startOfWalk(root, trail);
    bool exists = true;
    for (; next < trail.size(); ++next) {
        const std::string& name = trail[next];
        const std::optional<std::string> spelling = exists ? spellingOnDisk(location, name) : std::nullopt;
        exists = spelling.has_value();
        location += '/' + spelling.value_or(name);
        asWritten += '/' + name;
        const bool isFolderOnTheWay = next + 1 < trail.size();
        if (exists && isFolderOnTheWay && location != asWritten) folderSpellings().remember(asWritten, location);
    }
    return location;
}

std::optional<Path> pathUnder(const std::string& root, std::string_view nativeName) {
    std::string name{nativeName};
    std::string prefix = root + '/';
    if (!name.starts_with(prefix) || contains(name, "..")) {
        name = resolved(name);
        prefix = resolved(root) + '/';
    }
    if (!name.starts_with(prefix)) return std::nullopt;

    const std::vector<std::string> trail = split(name.substr(prefix.size()), '/');
    const std::string below = join(std::span{trail}.subspan(1), "\\");
    const Path path = trail.front() == networkFolder ? "\\\\" + below : upper(trail.front()) + ":\\" + below;
    return path.isAbsolute() ? std::optional{path} : std::nullopt;
}

}  // namespace orvak::os
