#pragma once

#include <span>
#include <string>
#include <string_view>

#include "platform/print/report.h"

namespace orvak::print {

/// Where in a report a band stands.
struct Scope {
    std::span<const std::vector<Value>> rows;     ///< what sums and counts cover
    const std::vector<Value>* current = nullptr;  ///< none in a report without rows
    int page = 1;
    int pages = 1;  ///< 0 while not yet known
};

/// The text with the values between its braces filled in, as layout.h describes.
std::string fillIn(std::string_view text, const Report& report, const Scope& scope);

/// The band with all its texts filled in, and without the lines whose condition fails.
Band fillIn(const Band& band, const Report& report, const Scope& scope);

}  // namespace orvak::print
