/*
 * Builds paths inside the checkout and in the `shared` folder beside it, and tells whether the run
 * is under CI.
 */
#include "support/basics/folders.h"

#include <cstdlib>
#include <filesystem>

#include "platform/base/text.h"

namespace orvak::support {
namespace {

std::string below(const std::filesystem::path& folder, std::string_view relative) {
    // Joining an empty path would leave a slash at the end of the folder's name.
    return relative.empty() ? folder : folder / relative;
}

}  // namespace

std::string sourcePath(std::string_view relative) {
    return below(ORVAK_SOURCE_FOLDER, relative);
}

// A checkout at "/work/orvak" has its shared folder at "/work/shared".
std::string sharedPath(std::string_view relative) {
    return below(std::filesystem::path{ORVAK_SOURCE_FOLDER}.parent_path() / "shared", relative);
}

bool hasSharedFolder() {
    return std::filesystem::is_directory(sharedPath());
}

bool underCi() {
    const char* value = std::getenv("CI");
    return value != nullptr && !isOneOf(value, {"", "0", "false"});
}

}  // namespace orvak::support
