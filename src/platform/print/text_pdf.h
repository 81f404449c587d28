#pragma once

#include <string>
#include <string_view>

namespace orvak::print {

inline constexpr int defaultFontSize = 10;

/// The bytes of an A4 PDF that shows a text print file (Windows-1252) in one fixed-width font, column for column.
///
/// A form feed or a full page starts a new page; printer commands are dropped. Nothing is cut off: wide reports
/// are condensed to fit the page, and a line too long even for that continues on the next. `fontSize` is in points,
/// and 0 stands for the default.
std::string textToPdf(std::string_view fileBytes, int fontSize = defaultFontSize);

}  // namespace orvak::print
