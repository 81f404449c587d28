#include "soak/leftovers.h"

#include <algorithm>
#include <filesystem>

namespace orvak::soak {

namespace fs = std::filesystem;

std::vector<std::string> strayFiles(const std::string& root, const std::vector<std::string>& known) {
    std::vector<std::string> stray;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator{root}) {
        const fs::path relative = entry.path().lexically_relative(root);
        const auto isKnown = [&](const std::string& folder) { return fs::exists(fs::path{folder} / relative); };
        if (std::ranges::none_of(known, isKnown)) stray.push_back(relative.generic_string());
    }
    std::ranges::sort(stray);
    return stray;
}

}  // namespace orvak::soak
