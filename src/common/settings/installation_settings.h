#pragma once

#include <string>
#include <string_view>

#include "platform/os/file_system.h"

// ORVAK.INI in the program folder: the passwords, access codes and addresses of an installation, as `key=value` lines.
// Business code reads them with Station::setting.
namespace orvak::common {

/// The installed value, or else the one delivered in resources/ORVAK.INI. Throws for a key that is in neither. A
/// password (a key that ends in `.senha`) or an access token (`.token`) is kept sealed (sealed_settings.h) and read
/// opened; one that an older version kept in the clear reads as it stands. So does the password within a connection
/// string (`remoto.titulos`, `remoto.clientes`).
std::string readSetting(const os::FileSystem& files, std::string_view key);

/// Changes or adds the key's line and leaves the others as they are. A password is written sealed.
void writeSetting(const os::FileSystem& files, std::string_view key, std::string_view value);

/// Whether the key names a password or an access token, which ORVAK.INI keeps sealed.
bool isPasswordSetting(std::string_view key);

/// Seals every password (and connection string's password) of the installed ORVAK.INI that an older version, or a hand,
/// wrote in the clear; the file is left as it is where there is none.
void sealInstalledPasswords(const os::FileSystem& files);

}  // namespace orvak::common
