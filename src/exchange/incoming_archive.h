#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/os/file_system.h"

namespace orvak::exchange {

/// Packs the files under their bare names and checks that the archive holds each of them whole, so that nothing is
/// emptied or counted on the strength of a short archive.
Result<void> packWhole(const os::FileSystem& files, const os::Path& archive, const std::vector<os::Path>& contents);

/// Unpacks an archive that came from another site into `folder`, made anew, when every member is a plain file whose
/// name fits one of the patterns; anything else (a path, a link, another name, more bytes than declared, a damaged
/// archive) is refused with a message and writes nothing.
Result<void> unpackOnly(const os::FileSystem& files, const os::Path& archive, const os::Path& folder,
                        std::initializer_list<std::string_view> patterns);

}  // namespace orvak::exchange
