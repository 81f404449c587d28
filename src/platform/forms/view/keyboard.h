#pragma once

#include <QKeyEvent>
#include <memory>

#include "platform/forms/key.h"

namespace orvak::forms::detail {

/// `Key::none` for a key that the program has no use for, such as Shift alone.
Key keyFrom(const QKeyEvent& event);
/// The event that a keyboard would send.
std::unique_ptr<QKeyEvent> pressOf(Key key);

}  // namespace orvak::forms::detail
