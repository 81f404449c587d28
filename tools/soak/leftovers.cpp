/*
 * Compares folder trees by relative path to tell what a job left or altered. strayFiles looks at
 * names alone, while changedFiles also compares the bytes of files found on both sides.
 */
#include "soak/leftovers.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace orvak::soak {

namespace fs = std::filesystem;

std::vector<std::string> strayFiles(const std::string& root, const std::vector<std::string>& known) {
    std::vector<std::string> stray;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator{root}) {
        const fs::path relative = entry.path().lexically_relative(root);
        // Existence under one known folder is enough, whatever the contents. A stray folder is
        // listed, and so is each thing inside it.
        const auto isKnown = [&](const std::string& folder) { return fs::exists(fs::path{folder} / relative); };
        if (std::ranges::none_of(known, isKnown)) stray.push_back(relative.generic_string());
    }
    std::ranges::sort(stray);
    return stray;
}

namespace {

std::string contentsOf(const fs::path& file) {
    std::ifstream in{file, std::ios::binary};
    return {std::istreambuf_iterator<char>{in}, {}};
}

/// The files under `folder`, relative to it; none when there is no such folder.
std::set<std::string> filesUnder(const fs::path& folder) {
    std::set<std::string> found;
    if (!fs::is_directory(folder)) return found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator{folder}) {
        if (!entry.is_directory()) found.insert(entry.path().lexically_relative(folder).generic_string());
    }
    return found;
}

}  // namespace

// With a and b in `folder`, b and c in `model`, the answer holds a and c, and b if its bytes
// differ. Empty folders do not show, and a missing folder counts as one without files.
std::vector<std::string> changedFiles(const std::string& folder, const std::string& model) {
    const std::set<std::string> found = filesUnder(folder);
    const std::set<std::string> expected = filesUnder(model);
    std::vector<std::string> changed;
    // Needs both inputs sorted, which the sets are; names on both sides are left to the loop
    // below, so none is listed twice.
    std::ranges::set_symmetric_difference(found, expected, std::back_inserter(changed));
    for (const std::string& file : found) {
        if (expected.contains(file) && contentsOf(fs::path{folder} / file) != contentsOf(fs::path{model} / file)) {
            changed.push_back(file);
        }
    }
    std::ranges::sort(changed);
    return changed;
}

}  // namespace orvak::soak
