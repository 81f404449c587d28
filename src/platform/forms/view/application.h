#pragma once

namespace orvak::forms::detail {

/// Whether a window could be opened: there is a display, or the environment names one of Qt's platforms.
bool hasDisplay();
/// Makes the Qt application, in the program's theme and language, unless there is one.
void startApplication(bool offscreen = false);

}  // namespace orvak::forms::detail
