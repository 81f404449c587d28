#pragma once

#include <string>
#include <string_view>

/// The ESC/P commands that text prints send to dot-matrix printers.
namespace orvak::print::control {

inline constexpr char formFeed[] = "\x0C";
inline constexpr char condensed[] = "\x0F";     ///< SI: 132 columns where 80 fit
inline constexpr char condensedOff[] = "\x12";  ///< DC2
inline constexpr char bold[] = "\033E";
inline constexpr char boldOff[] = "\033F";
inline constexpr char doubleStrikeOff[] = "\033H";
inline constexpr char twelvePerInch[] = "\033M";
inline constexpr char tightLines[] = "\0331";   ///< 7/72 inch from line to line
inline constexpr char normalLines[] = "\0332";  ///< 1/6 inch from line to line
inline constexpr char reset[] = "\033@";

/// How many bytes the printer command at the start of `text` takes; 0 when it starts with anything else.
/// Line ends, tabs and form feeds are not commands.
std::size_t lengthAtStart(std::string_view text);

/// The text as a reader sees it on paper: without its printer commands.
std::string strip(std::string_view text);

}  // namespace orvak::print::control
