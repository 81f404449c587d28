#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/os/path.h"

// How Windows-style paths lie under a root folder; private to this library.
namespace orvak::os {

/// The native name of an absolute path. Names that exist take the case that they have on disk.
std::string locateUnder(const std::string& root, const Path& absolute);

/// The path that a native name stands for; nothing when it is on no drive or share under `root`.
std::optional<Path> pathUnder(const std::string& root, std::string_view nativeName);

}  // namespace orvak::os
