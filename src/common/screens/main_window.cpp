/*
 * Ties two desktop effects to small objects: a window that can be brought back only if its title
 * matched exactly, and a busy pointer that lasts for a scope.
 */
#include "common/screens/main_window.h"

namespace orvak::common {

RememberedWindow::RememberedWindow(forms::Desktop& desktop, std::string_view title)
    : desktop_{desktop.windowTitle() == title ? &desktop : nullptr} {}

bool RememberedWindow::bringBack() const {
    if (desktop_) desktop_->bringToFront();
    return desktop_ != nullptr;
}

InputLock::InputLock(forms::Desktop& desktop) : desktop_{desktop} {
    desktop_.busyPointer(true);
    desktop_.repaint();
}

// Runs when an exception unwinds the scope too, so the pointer does not stay busy.
InputLock::~InputLock() {
    desktop_.busyPointer(false);
    desktop_.discardTypeAhead();
}

}  // namespace orvak::common
