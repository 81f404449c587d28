#pragma once

#include <string_view>

#include "platform/forms/desktop.h"

namespace orvak::common {

/// Notes the program's window before an outside component takes the focus, so that the outcome can be shown over it.
class RememberedWindow {
public:
    /// `Guardajanela`: remembers the window if that is exactly its title, and otherwise nothing.
    RememberedWindow(forms::Desktop& desktop, std::string_view title);

    /// `voltajanela`: brings it to the front, maximised. False when nothing was remembered.
    bool bringBack() const;

private:
    forms::Desktop* desktop_;
};

/// `trava`, `destrava`, `mousepara`: for as long as it lives the pointer is busy, and what the user types is dropped
/// instead of waiting for the next screen.
class InputLock {
public:
    explicit InputLock(forms::Desktop& desktop);
    InputLock(const InputLock&) = delete;
    InputLock& operator=(const InputLock&) = delete;
    ~InputLock();

private:
    forms::Desktop& desktop_;
};

}  // namespace orvak::common
