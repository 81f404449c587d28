#pragma once

#include "platform/os/file_system.h"

namespace orvak::documents {

/// `removeultimalinhabranco`: drops the line break that ends a text file, with any blanks after it.
/// Answers whether there was one; otherwise the file is not touched.
bool removeFinalLineBreak(const os::FileSystem& files, const os::Path& file);

}  // namespace orvak::documents
