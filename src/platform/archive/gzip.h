#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/base/result.h"

namespace orvak::archive {

std::string gzip(std::string_view bytes);

/// Fails for data that is cut or garbled, or that would grow beyond `largest` bytes.
Result<std::string> gunzip(std::string_view packed, std::size_t largest = 64 << 20);

}  // namespace orvak::archive
