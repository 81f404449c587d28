#pragma once

#include "platform/base/date.h"
#include "platform/os/file_system.h"

namespace orvak::common {

/// Rewrites the period's SINTEGRA file in `folder` so that every line has exactly 126 characters and CR LF, and
/// answers its path. It is named after the month of `first` and the year of `last`: SINT1219.TXT.
os::Path finishSintegraFile(const os::FileSystem& files, const os::Path& folder, Date first, Date last);

}  // namespace orvak::common
