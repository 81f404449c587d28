#pragma once

#include <string>
#include <string_view>

// Text is UTF-8 in memory. These convert at the edges: table files, printer streams, command files.
namespace orvak {

/// Every one of the 256 byte values has a character, so bytes survive the way there and back.
[[nodiscard]] std::string fromWindows1252(std::string_view bytes);
/// A character that the code page lacks becomes "?".
[[nodiscard]] std::string toWindows1252(std::string_view text);

[[nodiscard]] bool isValidUtf8(std::string_view bytes);
/// Whether every byte is below 128: each is then a character of its own, the same in UTF-8 and in Windows-1252.
[[nodiscard]] bool isAscii(std::string_view bytes);
/// For files that outside programs write in any of their encodings: UTF-16 where a byte-order mark says so, UTF-8
/// (less its byte-order mark) where the bytes are valid as such, else Windows-1252.
[[nodiscard]] std::string fromUnknownEncoding(std::string_view bytes);
/// Units that pair with none, and a lone last byte, become U+FFFD.
[[nodiscard]] std::string fromUtf16(std::string_view bytes, bool bigEndian);

/// A byte that belongs to no character becomes U+FFFD.
[[nodiscard]] std::u32string decodeUtf8(std::string_view text);
[[nodiscard]] std::string encodeUtf8(std::u32string_view characters);

}  // namespace orvak
