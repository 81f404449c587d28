#pragma once

#include <string>
#include <string_view>

#include "platform/os/file_system.h"

// ORVAK.INI in the program folder: the passwords, access codes and addresses of an installation, as `key=value` lines.
// Business code reads them with Station::setting.
namespace orvak::common {

/// The installed value, or else the one delivered in resources/ORVAK.INI. Throws for a key that is in neither.
std::string readSetting(const os::FileSystem& files, std::string_view key);

/// Changes or adds the key's line and leaves the others as they are.
void writeSetting(const os::FileSystem& files, std::string_view key, std::string_view value);

}  // namespace orvak::common
