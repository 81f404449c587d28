#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/tables/layout.h"

// The code pages in which other programs write the text of a table, and the mark of each in the header.
namespace orvak::tables {

/// The code page that a header's mark stands for; nothing for a mark of one that is not read.
std::optional<CodePage> codePageOfMark(std::uint8_t mark);
/// The name under which users know the code page of a mark that is not read ("cp852"), or the mark itself.
std::string codePageName(std::uint8_t mark);
std::string_view codePageName(CodePage codePage);

/// Text in memory is UTF-8. Every byte has a character, so bytes survive the way there and back.
std::string decodeText(std::string_view bytes, CodePage codePage);
/// A character that the code page lacks becomes "?".
std::string encodeText(std::string_view text, CodePage codePage);

}  // namespace orvak::tables
