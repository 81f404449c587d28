#pragma once

#include <span>
#include <string>

#include "printing/labels/layout.h"

namespace orvak::printing::labels {

/// Whether the layout prints nothing for this queue, leaving it as it is.
bool stopsAtEmptyQueue(const Layout& layout, std::span<const QueuedLabel> queue);

/// The command stream of the queue's labels, in UTF-8 (byte 0x90 of code page 850 stands as U+0090).
std::string composeStream(const Layout& layout, std::span<const QueuedLabel> queue, const Choices& choices);

/// The set-up block and the records of one label in the first column, with no quantity line and no label end, for a
/// caller that writes the rest of the format itself.
std::string composeFragment(const Layout& layout, const QueuedLabel& label, const Choices& choices);

/// How many labels a count of copies gives: a fraction is one more, and nothing below one is none.
int labelsFor(Decimal copies);

}  // namespace orvak::printing::labels
