#pragma once

#include <fmt/core.h>

namespace orvak {

/// `format("{} de {}", page, pages)`. A Decimal has no one way to be shown, so format it first (see picture.h).
using fmt::format;

}  // namespace orvak
