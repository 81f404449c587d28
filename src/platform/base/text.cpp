/*
 * Works on UTF-8 by telling where characters begin, which turns character positions into byte
 * offsets. Cutting, padding and word wrapping rest on that conversion. Case and accent changes
 * share one route that applies a function to each character, decoding the text only when it is not
 * plain ASCII. Searching, replacing and splitting compare bytes directly. No state is kept between
 * calls.
 */
#include "platform/base/text.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "platform/base/encoding.h"
#include "platform/base/format.h"

namespace orvak {
namespace {

constexpr std::string_view blanks = " \t\r\n";
constexpr auto npos = std::string_view::npos;

// UTF-8 continuation bytes have the form 10xxxxxx, so any other byte begins a character: ç is C3
// A7, and A7 & C0 gives 80, which does not count.
bool startsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0U) != 0x80U;
}

/// The byte at which the character numbered `position` begins, or the text's size.
std::size_t offsetOf(std::string_view text, std::size_t position) {
    if (position >= text.size()) return text.size();
    for (std::size_t offset = 0; offset < text.size(); ++offset) {
        if (startsCharacter(text[offset]) && position-- == 0) return offset;
    }
    return text.size();
}

// Needs fillBefore plus the characters kept of the text to be at most width, or the subtraction
// below wraps; roomLeft sees to that. Centring "é" in 4 leaves room for 3: 1 goes before and 4 - 2
// = 2 after.
std::string padded(std::string_view text, std::size_t width, std::size_t fillBefore, char fill) {
    std::string result = std::string(fillBefore, fill) + left(text, width);
    result.append(width - length(result), fill);
    return result;
}

std::size_t roomLeft(std::string_view text, std::size_t width) {
    return width - std::min(length(text), width);
}

constexpr char32_t caseDistance = U'a' - U'A';

bool isCapital(char32_t letter) {
    return (letter >= U'A' && letter <= U'Z') || (letter >= U'À' && letter <= U'Þ' && letter != U'×');
}

char32_t toUpper(char32_t letter) {
    // The first test keeps small code points from wrapping. ÷ lies the case distance above ×,
    // which isCapital excludes, so it stays; ÿ would land on ß, outside the range, and stays too.
    return letter >= caseDistance && isCapital(letter - caseDistance) ? letter - caseDistance : letter;
}

char32_t toLower(char32_t letter) {
    return isCapital(letter) ? letter + caseDistance : letter;
}

/// What each of U+00C0 to U+00FF becomes; the two signs among them stay.
constexpr std::u32string_view plainLatinLetters =
    U"AAAAAAACEEEEIIII"
    U"DNOOOOO×OUUUUYTs"
    U"aaaaaaaceeeeiiii"
    U"dnooooo÷ouuuuyty";
static_assert(plainLatinLetters.size() == 64);

char32_t toPlain(char32_t letter) {
    if (letter < U'\u00C0' || letter > U'\u00FF') return letter;
    // ç is U+00E7, so it takes entry 0xE7 - 0xC0 = 39, a "c". Each entry is a single character, so
    // Æ becomes "A".
    return plainLatinLetters[letter - U'\u00C0'];
}

std::string withEachCharacter(std::string_view text, char32_t (*change)(char32_t)) {
    // Nearly every name and code is plain ASCII, whose bytes are its characters: file names are compared so at every
    // look into a folder.
    if (isAscii(text)) {
        std::string result{text};
        // The cast loses nothing as long as change maps ASCII to ASCII, as the three functions
        // passed here do.
        for (char& byte : result) byte = static_cast<char>(change(static_cast<unsigned char>(byte)));
        return result;
    }
    std::u32string characters = decodeUtf8(text);
    std::ranges::transform(characters, characters.begin(), change);
    return encodeUtf8(characters);
}

}  // namespace

std::size_t length(std::string_view text) {
    return static_cast<std::size_t>(std::ranges::count_if(text, startsCharacter));
}

std::string left(std::string_view text, std::size_t count) {
    return std::string{text.substr(0, offsetOf(text, count))};
}

std::string right(std::string_view text, std::size_t count) {
    const std::size_t all = length(text);
    return mid(text, all - std::min(count, all));
}

std::string mid(std::string_view text, std::size_t start, std::size_t count) {
    return left(text.substr(offsetOf(text, start)), count);
}

std::string padRight(std::string_view text, std::size_t width, char fill) {
    return padded(text, width, 0, fill);
}

std::string padLeft(std::string_view text, std::size_t width, char fill) {
    return padded(text, width, roomLeft(text, width), fill);
}

std::string padCenter(std::string_view text, std::size_t width, char fill) {
    return padded(text, width, roomLeft(text, width) / 2, fill);
}

std::string spaces(std::size_t count) {
    return repeat(" ", count);
}

std::string repeat(std::string_view text, std::size_t times) {
    std::string result;
    result.reserve(text.size() * times);
    for (std::size_t done = 0; done < times; ++done) result += text;
    return result;
}

std::string trim(std::string_view text) {
    return trimLeft(trimRight(text));
}

std::string trimLeft(std::string_view text) {
    // substr throws past the end, so the npos of an all-blank text is brought down to its size.
    return std::string{text.substr(std::min(text.find_first_not_of(blanks), text.size()))};
}

std::string trimRight(std::string_view text) {
    // For an all-blank text npos + 1 wraps to 0, which leaves nothing.
    return std::string{text.substr(0, text.find_last_not_of(blanks) + 1)};
}

bool isBlank(std::string_view text) {
    return text.find_first_not_of(blanks) == npos;
}

std::string upper(std::string_view text) {
    return withEachCharacter(text, toUpper);
}

std::string lower(std::string_view text) {
    return withEachCharacter(text, toLower);
}

bool equalIgnoringCase(std::string_view one, std::string_view other) {
    if (one == other) return true;
    // The case pairs handled here take equally many bytes in UTF-8, so texts of different sizes
    // cannot match.
    if (one.size() != other.size()) return false;
    if (isAscii(one) && isAscii(other)) {
        return std::ranges::equal(one, other, [](char letter, char another) {
            return toUpper(static_cast<unsigned char>(letter)) == toUpper(static_cast<unsigned char>(another));
        });
    }
    return upper(one) == upper(other);
}

std::string withoutAccents(std::string_view text) {
    return withEachCharacter(text, toPlain);
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != npos;
}

bool isOneOf(std::string_view text, std::initializer_list<std::string_view> choices) {
    return std::ranges::find(choices, text) != choices.end();
}

std::string replaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty from would be found at 0 for ever, so it leaves the text as it is. What was put in
    // is not searched again: "aaa" with "aa" to "a" gives "aa".
    for (auto at = text.find(from); at != npos && !from.empty(); at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

bool allDigits(std::string_view text) {
    return !text.empty() && std::ranges::all_of(text, isDigit);
}

std::string digitsOnly(std::string_view text) {
    std::string digits;
    std::ranges::copy_if(text, std::back_inserter(digits), isDigit);
    return digits;
}

std::int64_t leadingInteger(std::string_view text) {
    const std::string rest = trimLeft(text);
    std::int64_t number = 0;
    // from_chars takes a minus but no plus, hence the skip, and leaves number at 0 when it fails.
    std::from_chars(rest.data() + (rest.starts_with('+') ? 1 : 0), rest.data() + rest.size(), number);
    return number;
}

std::string zeroPadded(std::int64_t number, std::size_t width) {
    return format("{:0{}}", number, width);
}

std::vector<std::string> split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (auto at = text.find(separator); at != npos; at = text.find(separator)) {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> splitLines(std::string_view text) {
    // CR LF goes first, or it would count as two line ends. split gives at least one piece, so
    // back() is valid; "a\n" gives "a" and "", and only that last empty piece is dropped.
    auto lines = split(replaceAll(replaceAll(text, "\r\n", "\n"), "\r", "\n"), '\n');
    if (lines.back().empty()) lines.pop_back();
    return lines;
}

std::string join(std::span<const std::string> pieces, std::string_view separator) {
    std::string result;
    for (const std::string& piece : pieces) {
        if (&piece != pieces.data()) result += separator;
        result += piece;
    }
    return result;
}

std::vector<std::string> wrapWords(std::string_view text, std::size_t width) {
    // With a width of 0 an unbroken word would be cut at 0 and never get shorter.
    width = std::max<std::size_t>(width, 1);
    std::vector<std::string> lines;
    for (const std::string& paragraph : splitLines(text)) {
        std::string rest = trimRight(paragraph);
        while (length(rest) > width) {
            // One character beyond the width is looked at, so a word that ends exactly there is
            // kept: for "pão de queijo" and 6, the space after "de" is at byte 7 and the first
            // line is "pão de".
            std::size_t end = left(rest, width + 1).rfind(' ');
            if (end == npos || end == 0) end = offsetOf(rest, width);
            lines.push_back(trimRight(rest.substr(0, end)));
            rest = trimLeft(rest.substr(end));
        }
        lines.push_back(rest);
    }
    return lines;
}

}  // namespace orvak
