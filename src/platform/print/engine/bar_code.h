#pragma once

#include <QImage>

#include "platform/print/layout.h"

namespace orvak::print {

/// The cell's bar code at one pixel for each module, without quiet zones. Null when the text cannot be encoded.
QImage barCodeImage(const Cell& cell);

}  // namespace orvak::print
