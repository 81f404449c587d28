#pragma once

#include <memory>

#include "platform/forms/model/session.h"

namespace orvak::forms::detail {

/// The terminal of a user at a real keyboard. Its window opens when there is first something to show.
std::unique_ptr<Terminal> makeWindowTerminal(Session& session);

}  // namespace orvak::forms::detail
