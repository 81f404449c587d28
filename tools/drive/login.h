#pragma once

#include <string>

#include "platform/forms/autopilot.h"

namespace orvak::drive {

/// From the splash to the main screen, in the first company. On the way it confirms the date and reads the notices
/// of a new day. Throws where it gets no further.
void logIn(forms::Autopilot& pilot, const std::string& password);

}  // namespace orvak::drive
