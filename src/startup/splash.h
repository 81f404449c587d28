#pragma once

#include "platform/forms/desktop.h"
#include "platform/os/file_system.h"

namespace orvak::startup {

/// Shows the program's name, under `img.png` if the program folder has one, for three seconds or until a key or click.
void showSplash(forms::Desktop& desktop, const os::FileSystem& files);

}  // namespace orvak::startup
