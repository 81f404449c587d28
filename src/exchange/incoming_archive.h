#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/base/result.h"
#include "platform/os/file_system.h"

namespace orvak::exchange {

/// Unpacks an archive that came from another site into `folder`, made anew, when every member is a plain file whose
/// name fits one of the patterns; anything else (a path, a link, another name, more bytes than declared, a damaged
/// archive) is refused with a message and writes nothing.
Result<void> unpackOnly(const os::FileSystem& files, const os::Path& archive, const os::Path& folder,
                        std::initializer_list<std::string_view> patterns);

}  // namespace orvak::exchange
