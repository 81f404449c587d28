#include "platform/os/rooted_paths.h"

#include <algorithm>

#include "platform/base/text.h"
#include "platform/os/native_files.h"

namespace orvak::os {
namespace {

/// The folder under the root that holds the network's computers.
constexpr std::string_view networkFolder = "unc";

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

}  // namespace

std::string locateUnder(const std::string& root, const Path& absolute) {
    const std::vector<std::string> trail = trailOf(absolute);
    if (std::string asWritten = root + '/' + join(trail, "/"); native::status(asWritten)) return asWritten;

    std::string location = root;
    bool exists = true;
    for (const std::string& name : trail) {
        const std::optional<std::string> spelling = exists ? spellingOnDisk(location, name) : std::nullopt;
        exists = spelling.has_value();
        location += '/' + spelling.value_or(name);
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
