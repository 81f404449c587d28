#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace orvak::fuzz {

/// Every file under a folder, byte for byte, by its path relative to the folder.
class FolderState {
public:
    /// Files for which `ignored` is true are left out: what a reader may write even when it refuses.
    static FolderState of(const std::filesystem::path& folder,
                          const std::function<bool(const std::string&)>& ignored = {});

    /// The files added, removed or changed since `before`, at most `most` of them.
    std::vector<std::string> changesSince(const FolderState& before, std::size_t most = 5) const;
    bool operator==(const FolderState&) const = default;

private:
    std::map<std::string, std::string> files_;
};

}  // namespace orvak::fuzz
