#pragma once

#include <string>
#include <string_view>

// Bar codes that are printed as text in a bar-code font. Results are UTF-8 like all text; where a font uses a code
// above 127 they hold the Windows-1252 character of that code.

/// For fonts in which one character draws one whole symbol character.
namespace orvak::common::symbol_font {

/// `_StrTo39`: the text between start and stop characters, unchecked.
std::string code39(std::string_view text);
/// `_StrTo128A`, `_StrTo128B`: characters outside the code set are dropped.
std::string code128A(std::string_view text);
std::string code128B(std::string_view text);
/// `_StrTo128C`: an odd number of digits gets a leading zero.
std::string code128C(std::string_view digits);

enum class EanOutput { font, digits };

/// `_StrToEan13`, `_StrToEan8`: take the twelve or seven digits before the check digit; empty for another length.
std::string ean13(std::string_view digits, EanOutput output = EanOutput::font);
std::string ean8(std::string_view digits, EanOutput output = EanOutput::font);
/// `_StrToI2of5`: adds a check digit.
std::string interleaved2of5(std::string_view digits);

}  // namespace orvak::common::symbol_font

/// For the font in which each character draws one bar (upper case) or space (lower case) of `F` one, `M` two,
/// `G` three or `S` four modules.
namespace orvak::common::bar_font {

/// `Barra25`, `Barra25i`: no check digit; what is no digit counts as 0.
std::string standard2of5(std::string_view digits);
std::string interleaved2of5(std::string_view digits);
/// `Barra39`: the caller adds the `*` at both ends and writes a space as `#`. Other unknown characters are dropped.
std::string code39(std::string_view text);
/// `BarraEAN13`, `BarraEAN8`: take all the digits, unchecked; empty for another length.
std::string ean13(std::string_view digits);
std::string ean8(std::string_view digits);
/// `Barra128B`, for scanners that type through a Brazilian keyboard layout. Unknown characters are dropped.
std::string code128B(std::string_view text);

}  // namespace orvak::common::bar_font
