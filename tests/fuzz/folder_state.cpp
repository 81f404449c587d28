#include "fuzz/folder_state.h"

#include <fstream>

namespace orvak::fuzz {

namespace fs = std::filesystem;

FolderState FolderState::of(const fs::path& folder, const std::function<bool(const std::string&)>& ignored) {
    FolderState state;
    for (const auto& entry : fs::recursive_directory_iterator{folder}) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        if (ignored && ignored(name)) continue;
        std::string& bytes = state.files_[name];
        bytes.resize(entry.file_size());
        std::ifstream in{entry.path(), std::ios::binary};
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    return state;
}

std::vector<std::string> FolderState::changesSince(const FolderState& before, std::size_t most) const {
    std::vector<std::string> changes;
    const auto note = [&](const std::string& what) {
        if (changes.size() < most) changes.push_back(what);
    };
    for (const auto& [name, bytes] : files_) {
        const auto earlier = before.files_.find(name);
        if (earlier == before.files_.end()) {
            note(name + " added");
        } else if (earlier->second != bytes) {
            note(name + " changed");
        }
    }
    for (const auto& [name, bytes] : before.files_) {
        if (!files_.contains(name)) note(name + " removed");
    }
    return changes;
}

}  // namespace orvak::fuzz
