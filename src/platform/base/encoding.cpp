/*
 * Converts text between UTF-8, UTF-16 and Windows-1252 by way of single code points. Two helpers
 * carry the UTF-8 side: takeCharacter consumes the front of a view and appendUtf8 writes one code
 * point to the end of a string. Malformed input never throws: decoders put U+FFFD in its place,
 * which turns into "?" on the way to Windows-1252. No state is kept between calls.
 */
#include "platform/base/encoding.h"

#include <algorithm>
#include <array>
#include <optional>

namespace orvak {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;
constexpr char32_t firstNonAscii = 0x80;

/// Bytes 80 to 9F, the only ones where Windows-1252 is not Latin-1. Its five holes stand for themselves.
constexpr std::array<char32_t, 32> windowsBlock = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                   0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                   0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                   0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

bool inWindowsBlock(char32_t code) {
    return code >= firstNonAscii && code < firstNonAscii + windowsBlock.size();
}

void appendUtf8(std::string& text, char32_t code) {
    constexpr std::array<char32_t, 4> leadMarks = {0x00, 0xC0, 0xE0, 0xF0};
    int following = 0;
    // Counts the continuation bytes: 0x20AC passes 0x80 and 0x800, so two follow the lead. The
    // bytes are then E2 (E0 with the top bits, 2), 82 and AC.
    for (const char32_t limit : {0x80, 0x800, 0x10000}) following += code >= limit ? 1 : 0;
    text += static_cast<char>(leadMarks[following] | (code >> (6 * following)));
    while (following-- > 0) text += static_cast<char>(0x80U | ((code >> (6 * following)) & 0x3FU));
}

/// Takes one character off the front; or one byte, and gives nothing, where the text is not valid.
std::optional<char32_t> takeCharacter(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    // Only the lead is dropped until the whole sequence has proved valid. After a failure the
    // caller thus resumes at the very next byte, which may start a good character, and a loop over
    // the view always ends.
    text.remove_prefix(1);
    if (lead < firstNonAscii) return lead;
    // 80 to BF are continuation bytes, C0 and C1 could only begin overlong forms, and leads above
    // F4 would pass 0x10FFFF.
    if (lead < 0xC2 || lead > 0xF4) return std::nullopt;

    const std::size_t following = 1 + (lead >= 0xE0 ? 1 : 0) + (lead >= 0xF0 ? 1 : 0);
    if (text.size() < following) return std::nullopt;
    // Keeps the payload bits of the lead: the mask is 1F with one following byte, 0F with two and
    // 07 with three.
    char32_t code = lead & (0x3FU >> following);
    for (const unsigned char byte : text.substr(0, following)) {
        if ((byte & 0xC0U) != 0x80U) return std::nullopt;
        code = (code << 6U) | (byte & 0x3FU);
    }
    // The least code that needs each length. E0 80 80 decodes to 0, below 0x800, and is refused as
    // overlong.
    constexpr std::array<char32_t, 4> smallest = {0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < smallest[following] || code > 0x10FFFF || surrogate) return std::nullopt;
    text.remove_prefix(following);
    return code;
}

char windowsByte(char32_t code) {
    // Latin-1 codes outside the block are their own byte. Those from 0x80 to 0x9F must be looked
    // up, because there only the five holes stand for themselves: 0x81 is kept, but 0x80 gives
    // "?".
    if (code <= 0xFF && !inWindowsBlock(code)) return static_cast<char>(code);
    const auto* found = std::ranges::find(windowsBlock, code);
    // The position in the table gives the byte: 0x2122 is at index 25, so it becomes 0x80 + 25 =
    // 0x99.
    return found == windowsBlock.end() ? '?' : static_cast<char>(firstNonAscii + (found - windowsBlock.begin()));
}

}  // namespace

bool isAscii(std::string_view bytes) {
    return std::ranges::all_of(bytes, [](unsigned char byte) { return byte < firstNonAscii; });
}

std::string fromWindows1252(std::string_view bytes) {
    if (isAscii(bytes)) return std::string{bytes};
    std::string text;
    for (const unsigned char byte : bytes) {
        appendUtf8(text, inWindowsBlock(byte) ? windowsBlock[byte - firstNonAscii] : byte);
    }
    return text;
}

std::string toWindows1252(std::string_view text) {
    if (isAscii(text)) return std::string{text};
    // Each byte that takeCharacter cannot use becomes its own "?", so a broken sequence may give
    // several.
    std::string bytes;
    while (!text.empty()) bytes += windowsByte(takeCharacter(text).value_or(replacementCharacter));
    return bytes;
}

bool isValidUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        // This tests whether there is a character, not its value, so a zero byte counts as valid.
        if (!takeCharacter(bytes)) return false;
    }
    return true;
}

std::string fromUnknownEncoding(std::string_view bytes) {
    constexpr std::string_view utf8Mark = "\xEF\xBB\xBF";
    constexpr std::string_view littleEndianMark = "\xFF\xFE";
    constexpr std::string_view bigEndianMark = "\xFE\xFF";
    // The bytes FF and FE occur nowhere in valid UTF-8, so looking for these marks first cannot
    // catch a UTF-8 text.
    if (bytes.starts_with(littleEndianMark)) return fromUtf16(bytes.substr(littleEndianMark.size()), false);
    if (bytes.starts_with(bigEndianMark)) return fromUtf16(bytes.substr(bigEndianMark.size()), true);
    // The mark goes before the validity check, so it is absent from the result even when the rest
    // turns out to be Windows-1252.
    if (bytes.starts_with(utf8Mark)) bytes.remove_prefix(utf8Mark.size());
    return isValidUtf8(bytes) ? std::string{bytes} : fromWindows1252(bytes);
}

std::string fromUtf16(std::string_view bytes, bool bigEndian) {
    constexpr char32_t firstHighSurrogate = 0xD800;
    constexpr char32_t firstLowSurrogate = 0xDC00;
    constexpr char32_t pastSurrogates = 0xE000;
    constexpr char32_t firstSupplementary = 0x10000;
    // Reads two bytes, so the caller must make sure that at + 1 is inside the text.
    const auto unitAt = [&](std::size_t at) -> char32_t {
        const auto first = static_cast<unsigned char>(bytes[at]);
        const auto second = static_cast<unsigned char>(bytes[at + 1]);
        return bigEndian ? (first << 8U) | second : (second << 8U) | first;
    };
    std::string text;
    std::size_t at = 0;
    // Adding to the index, rather than taking 1 from the size, keeps an empty text from wrapping
    // around.
    for (; at + 1 < bytes.size(); at += 2) {
        const char32_t unit = unitAt(at);
        const bool high = unit >= firstHighSurrogate && unit < firstLowSurrogate;
        const bool low = unit >= firstLowSurrogate && unit < pastSurrogates;
        // The second byte of the next unit is at index at + 3, so a high surrogate at the very end
        // is not paired.
        if (high && at + 3 < bytes.size()) {
            const char32_t next = unitAt(at + 2);
            if (next >= firstLowSurrogate && next < pastSurrogates) {
                // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                appendUtf8(text,
                           firstSupplementary + ((unit - firstHighSurrogate) << 10U) + (next - firstLowSurrogate));
                at += 2;
                continue;
            }
        }
        // A high surrogate without its low one uses up just its own two bytes; the unit after it
        // is read afresh.
        appendUtf8(text, high || low ? replacementCharacter : unit);
    }
    if (at < bytes.size()) appendUtf8(text, replacementCharacter);
    return text;
}

std::u32string decodeUtf8(std::string_view text) {
    std::u32string characters;
    // A character takes at least one byte, so this is room enough for any text.
    characters.reserve(text.size());
    while (!text.empty()) characters += takeCharacter(text).value_or(replacementCharacter);
    return characters;
}

std::string encodeUtf8(std::u32string_view characters) {
    std::string text;
    text.reserve(characters.size());
    for (const char32_t code : characters) appendUtf8(text, code);
    return text;
}

}  // namespace orvak
