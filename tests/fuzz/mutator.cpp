/*
 * Spoils an input with a few random mutations, one on top of another, and writes down in `how`
 * what was done. `mutate` repeats `once`, which either splices in another input or picks a
 * mutation of XML, lines or bytes according to the shape. The XML and line mutations fall back to
 * bytes when they find nothing to work on, so `byteMutation` has to cope with whatever it gets,
 * empty input included. The draws share one generator, so adding, removing or reordering one
 * changes what a seed produces from there on.
 */
#include "fuzz/mutator.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "platform/base/format.h"

namespace orvak::fuzz {
namespace {

/// At most this many mutations are stacked on one input.
constexpr std::size_t mostStacked = 4;
/// The longest stretch that is inserted, removed or copied at once.
constexpr std::size_t longestStretch = 64;
/// Far beyond any field or line, yet quick to read.
constexpr std::size_t hugeLength = 100'000;
/// No input grows beyond this: far beyond any file from outside, yet read in moments.
constexpr std::size_t mostBytes = 2'000'000;
/// Start tags tried for an element, each a look through the rest of the text for its closing tag.
constexpr int triedTags = 16;
/// Deep enough to overflow a reader that recurses once for each level.
constexpr int deepNesting = 20'000;

constexpr std::array<char, 14> awkwardBytes{'\0', '\xFF', '\x7F', '\x80', '\r', '\n', '<',
                                            '>',  '&',    '"',    ';',    '=',  ',',  ' '};
/// Written over 2 or 4 bytes: counts, lengths and offsets at their edges.
constexpr std::array<std::uint32_t, 8> awkwardCounts{0, 1, 0x7F, 0xFF, 0xFFFF, 0x7FFF'FFFF, 0x8000'0000, 0xFFFF'FFFF};

// Texts that have the look of a value but strain its reader: "2026-02-30" has the form of a date
// yet names no day, and the run of nines is too large for a 64-bit integer.
constexpr std::array<std::string_view, 24> awkwardTexts{
    "",
    "-1",
    "0",
    "-0.00",
    "99999999999999999999999999",
    "1e308",
    "NaN",
    "1,5",
    "1.2.3",
    "0x10",
    "  ",
    "2026-02-30",
    "9999-99-99T99:99:99-99:99",
    "31/02/2026",
    "\xC3\x28",
    "\xC3\x87\xC3\x83O",
    "&amp;&#0;&#xD800;&undefined;",
    "..\\..\\WINDOWS\\x",
    "/etc/passwd",
    "%s%n%x",
    "'; DELETE FROM estoque; --",
    "\"quoted\"",
    "ABC\r\nDEF",
    "\t",
};

// A break at the very end starts no further line: "a\nb\n" gives 0 and 2. Empty input gives the
// single start 0, and so one empty line.
std::vector<std::size_t> lineStarts(const std::string& bytes) {
    std::vector<std::size_t> starts{0};
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        if (bytes[at] == '\n' && at + 1 < bytes.size()) starts.push_back(at + 1);
    }
    return starts;
}

/// The lines with their endings, so that joining them gives the bytes back.
std::vector<std::string> linesOf(const std::string& bytes) {
    std::vector<std::string> lines;
    const std::vector<std::size_t> starts = lineStarts(bytes);
    for (std::size_t index = 0; index < starts.size(); ++index) {
        const std::size_t end = index + 1 < starts.size() ? starts[index + 1] : bytes.size();
        lines.push_back(bytes.substr(starts[index], end - starts[index]));
    }
    return lines;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) bytes += line;
    return bytes;
}

/// An element from its '<' to the end of its closing tag, and where its text lies.
struct Element {
    // Offsets into the text searched, with the ends exclusive. They hold only until that text is
    // edited.
    std::string name;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t textBegin = 0;
    std::size_t textEnd = 0;
};

/// The first element with a closing tag from `from` on, found by its name alone: good enough to spoil, not to read.
std::optional<Element> elementFrom(const std::string& xml, std::size_t from) {
    int tries = 0;
    // Every '<' counts as a try, also those skipped by `continue`, which bounds the work on a long
    // text with few usable elements.
    for (std::size_t at = xml.find('<', from); at != std::string::npos && tries < triedTags;
         at = xml.find('<', at + 1), ++tries) {
        // Closing tags, declarations and comments open no element.
        if (at + 1 >= xml.size() || std::string_view{"/?!"}.find(xml[at + 1]) != std::string_view::npos) continue;
        const std::size_t nameEnd = xml.find_first_of(" \t\r\n/>", at + 1);
        const std::size_t close = xml.find('>', at);
        // With no '>' after this point, no later tag can be complete either, so the search ends.
        if (nameEnd == std::string::npos || close == std::string::npos) return std::nullopt;
        if (xml[close - 1] == '/') continue;
        Element element{.name = xml.substr(at + 1, nameEnd - at - 1), .begin = at, .textBegin = close + 1};
        // Takes the nearest closing tag of that name. An element that holds another of the same
        // name therefore ends at the inner one's closing tag.
        const std::size_t closing = xml.find("</" + element.name + ">", close);
        if (closing == std::string::npos) continue;
        element.textEnd = closing;
        // The 3 stands for "</" and ">". In "<q>5</q>" the text runs from 3 to 4 and the element
        // ends at 4 + 1 + 3 = 8.
        element.end = closing + element.name.size() + 3;
        return element;
    }
    return std::nullopt;
}

/// The fields of a line, as ranges: split by the first separator it has, or else in fixed columns of ten.
std::vector<std::pair<std::size_t, std::size_t>> fieldsOf(const std::string& line) {
    std::vector<std::pair<std::size_t, std::size_t>> fields;
    // For a line of nothing but line breaks the search gives `npos`, which wraps to 0 when 1 is
    // added, so the line has no fields.
    const std::size_t body = line.find_last_not_of("\r\n") + 1;
    char separator = '\0';
    // The order of this list decides, not the place in the line: "a=1;b" is split at ';'. A
    // separator that is absent gives `npos`, which is never below `body`.
    for (const char candidate : {';', '=', ',', '|'}) {
        if (line.find(candidate) < body) {
            separator = candidate;
            break;
        }
    }
    constexpr std::size_t column = 10;
    std::size_t begin = 0;
    while (begin < body) {
        const std::size_t end =
            separator ? std::min(line.find(separator, begin), body) : std::min(begin + column, body);
        fields.emplace_back(begin, end);
        // Steps over the separator, so "A;;B" gives (0,1), (2,2) and (3,4), the middle one empty.
        // In fixed columns nothing is skipped, and 25 bytes give 0 to 10, 10 to 20 and 20 to 25.
        begin = end + (separator ? 1 : 0);
    }
    return fields;
}

}  // namespace

std::string Mutator::mutate(const std::string& input, Shape shape, const std::vector<std::string>& others,
                            std::string& how) {
    std::string bytes = input;
    // One to four mutations, each working on the result of the one before.
    const std::size_t stacked = 1 + below(mostStacked);
    for (std::size_t count = 0; count < stacked; ++count) {
        bytes = once(std::move(bytes), shape, others, how);
        // Repeated huge runs would make inputs of hundreds of megabytes, which no peer writes.
        if (bytes.size() > mostBytes) bytes.resize(mostBytes);
    }
    return bytes;
}

std::string Mutator::once(std::string bytes, Shape shape, const std::vector<std::string>& others, std::string& how) {
    if (!others.empty() && chance(16)) {
        const std::string& other = others.at(below(others.size()));
        // `below` stays under its bound, so at least the last byte of the input is dropped, while
        // at least one byte of a non-empty other input is kept. Empty texts are set apart because
        // they leave nothing to draw from.
        const std::size_t keep = bytes.empty() ? 0 : below(bytes.size());
        const std::size_t from = other.empty() ? 0 : below(other.size());
        how += format("splice {}+{}; ", keep, from);
        return bytes.substr(0, keep) + other.substr(from);
    }
    // XML not chosen here can still be mutated as lines or as bytes; text in lines gets the last
    // two, and plain bytes only the last.
    if (shape == Shape::xml && chance(2)) return xmlMutation(std::move(bytes), how);
    if (shape != Shape::bytes && chance(2)) return lineMutation(std::move(bytes), how);
    return byteMutation(std::move(bytes), how);
}

std::string Mutator::byteMutation(std::string bytes, std::string& how) {
    if (bytes.empty()) {
        how += "empty; ";
        // A run of one random byte, 1 to 64 long. Everything below needs a position inside the
        // input, which an empty one does not have.
        return std::string(1 + below(longestStretch), static_cast<char>(random_()));
    }
    const std::size_t at = below(bytes.size());
    // Cut off at the end of the input but never 0: at position 9 of 10 bytes it is 1.
    const std::size_t length = std::min<std::size_t>(1 + below(longestStretch), bytes.size() - at);
    switch (below(8)) {
        case 0: {
            const std::size_t flips = 1 + below(8);
            for (std::size_t flip = 0; flip < flips; ++flip) {
                // The same bit can be drawn twice and so flip back, which makes the recorded
                // number an upper bound.
                bytes[below(bytes.size())] ^= static_cast<char>(1U << below(8));
            }
            how += format("{} bits flipped; ", flips);
            return bytes;
        }
        case 1:
            bytes[at] = awkwardBytes.at(below(awkwardBytes.size()));
            how += format("byte at {}; ", at);
            return bytes;
        case 2: {
            std::string inserted(1 + below(longestStretch / 4), '\0');
            for (char& byte : inserted) byte = static_cast<char>(random_());
            bytes.insert(at, inserted);
            how += format("{} bytes inserted at {}; ", inserted.size(), at);
            return bytes;
        }
        case 3:
            bytes.erase(at, length);
            how += format("{} bytes deleted at {}; ", length, at);
            return bytes;
        case 4:
            // A cut at 0 leaves nothing, and a further mutation on top then starts from the empty
            // case above.
            bytes.resize(at);
            how += format("cut at {}; ", at);
            return bytes;
        case 5: {
            const std::size_t to = below(bytes.size());
            // `substr` makes its copy before the insertion, so the target may lie within the
            // copied stretch.
            bytes.insert(to, bytes.substr(at, length));
            how += format("{} bytes at {} copied to {}; ", length, at, to);
            return bytes;
        }
        case 6: {
            const std::uint32_t count = awkwardCounts.at(below(awkwardCounts.size()));
            const std::size_t width = chance(2) ? 2 : 4;
            for (std::size_t byte = 0; byte < width && at + byte < bytes.size(); ++byte) {
                // Lowest byte first. 0xFFFF over 4 bytes becomes FF FF 00 00, and 0x80000000 over
                // 2 bytes leaves just 00 00. Near the end of the input only the bytes that fit are
                // written.
                bytes[at + byte] = static_cast<char>((count >> (8 * byte)) & 0xFF);
            }
            how += format("count {} at {}; ", count, at);
            return bytes;
        }
        default:
            bytes.insert(at, hugeLength, static_cast<char>('0' + below(10)));
            how += format("a huge run at {}; ", at);
            return bytes;
    }
}

std::string Mutator::lineMutation(std::string bytes, std::string& how) {
    // The lines are copies and `bytes` stays whole, so a case that finds no fields can still hand
    // the untouched input to `byteMutation`.
    std::vector<std::string> lines = linesOf(bytes);
    if (lines.empty()) return byteMutation(std::move(bytes), how);
    const std::size_t one = below(lines.size());
    const std::size_t other = below(lines.size());
    switch (below(6)) {
        case 0:
            // The endings travel with the lines, so a last line without one runs into the next:
            // "A\nB" becomes "BA\n". Both draws may also hit the same line, which changes nothing.
            std::swap(lines[one], lines[other]);
            how += format("lines {} and {} swapped; ", one, other);
            break;
        case 1: {
            const std::size_t copies = chance(4) ? 1000 : 1 + below(3);
            lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(one), copies, lines[one]);
            how += format("line {} repeated {} times; ", one, copies);
            break;
        }
        case 2:
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(one));
            how += format("line {} removed; ", one);
            break;
        case 3: {
            std::string& line = lines[one];
            const auto fields = fieldsOf(line);
            if (fields.size() < 2) return byteMutation(std::move(bytes), how);
            auto first = fields.at(below(fields.size()));
            auto second = fields.at(below(fields.size()));
            if (first.first > second.first) std::swap(first, second);
            // True when the same non-empty field was drawn twice. The line then stays as it is and
            // `how` gets no entry.
            if (first.second > second.first) break;
            const std::string a = line.substr(first.first, first.second - first.first);
            const std::string b = line.substr(second.first, second.second - second.first);
            // The later field is replaced first, because a change of length there leaves the
            // earlier offsets valid. "AB;C" becomes "AB;AB" and then "C;AB".
            line.replace(second.first, b.size(), a);
            line.replace(first.first, a.size(), b);
            how += format("fields swapped in line {}; ", one);
            break;
        }
        case 4: {
            std::string& line = lines[one];
            const auto fields = fieldsOf(line);
            if (fields.empty()) return byteMutation(std::move(bytes), how);
            const auto field = fields.at(below(fields.size()));
            line.replace(field.first, field.second - field.first, awkwardValue());
            how += format("a field of line {} made awkward; ", one);
            break;
        }
        default: {
            std::string& line = lines[one];
            const std::size_t body = line.find_last_not_of("\r\n") + 1;
            // "X\r\n" becomes "X\n" or plain "X"; in the second case the following line is joined
            // to it.
            line = line.substr(0, body) + (chance(2) ? "\n" : "");
            how += format("line {} ended otherwise; ", one);
            break;
        }
    }
    return joined(lines);
}

std::string Mutator::xmlMutation(std::string bytes, std::string& how) {
    if (bytes.empty()) return byteMutation(std::move(bytes), how);
    // The search runs forward only, from a random place, so a start near the end may find no
    // element, and the mutation falls back to bytes. Both searches may also find the same element
    // or one inside the other.
    const std::optional<Element> first = elementFrom(bytes, below(bytes.size()));
    const std::optional<Element> second = elementFrom(bytes, below(bytes.size()));
    if (!first || !second) return byteMutation(std::move(bytes), how);
    const Element& one = *first;
    const Element& other = *second;
    const std::string whole = bytes.substr(one.begin, one.end - one.begin);
    switch (below(7)) {
        case 0:
            // The text is everything between the tags, so elements nested in it are replaced along
            // with it.
            bytes.replace(one.textBegin, one.textEnd - one.textBegin, awkwardValue());
            how += format("text of <{}> made awkward; ", one.name);
            return bytes;
        case 1:
            bytes.erase(one.begin, one.end - one.begin);
            how += format("<{}> removed; ", one.name);
            return bytes;
        case 2: {
            const std::size_t copies = chance(4) ? 500 : 1;
            std::string repeated;
            for (std::size_t copy = 0; copy < copies; ++copy) repeated += whole;
            bytes.insert(one.end, repeated);
            how += format("<{}> repeated {} times; ", one.name, copies);
            return bytes;
        }
        case 3: {
            // Only elements that do not overlap can be exchanged. If one holds the other, or both
            // are the same, the first is copied into the text of the second instead.
            if (one.end <= other.begin || other.end <= one.begin) {
                const std::string second = bytes.substr(other.begin, other.end - other.begin);
                const bool firstIsOne = one.begin < other.begin;
                const Element& early = firstIsOne ? one : other;
                const Element& late = firstIsOne ? other : one;
                const std::string earlyText = firstIsOne ? whole : second;
                const std::string lateText = firstIsOne ? second : whole;
                // The later element goes first, so that the offsets of the earlier one still hold:
                // "<a>1</a><b>22</b>" ends as "<b>22</b><a>1</a>".
                bytes.replace(late.begin, late.end - late.begin, earlyText);
                bytes.replace(early.begin, early.end - early.begin, lateText);
                how += format("<{}> and <{}> swapped; ", one.name, other.name);
                return bytes;
            }
            bytes.insert(other.textBegin, whole);
            how += format("<{}> put into <{}>; ", one.name, other.name);
            return bytes;
        }
        case 4:
            // The length is that of the name plus "</" and ">"; the start tag and the text stay,
            // leaving the element open.
            bytes.replace(one.textEnd, one.name.size() + 3, "");
            how += format("the closing tag of <{}> removed; ", one.name);
            return bytes;
        case 5: {
            // Closed, the nesting is well formed and reaches a reader that walks the tree.
            const bool closed = chance(2);
            std::string deep;
            for (int level = 0; level < deepNesting; ++level) deep += "<a>";
            // With `closed` false this loop does not run at all, and the start tags are left
            // unmatched.
            for (int level = 0; closed && level < deepNesting; ++level) deep += "</a>";
            bytes.insert(one.textBegin, deep);
            how += format("{} deep nesting in <{}>; ", closed ? "closed" : "open", one.name);
            return bytes;
        }
        default: {
            // Copied out before the replacement, since the two elements may overlap and the edit
            // would shift the other's text.
            const std::string text = bytes.substr(other.textBegin, other.textEnd - other.textBegin);
            bytes.replace(one.textBegin, one.textEnd - one.textBegin, text);
            how += format("text of <{}> into <{}>; ", other.name, one.name);
            return bytes;
        }
    }
}

std::string Mutator::awkwardValue() {
    // A tenth of the huge length, 10,000 times the same capital letter: an overlong value without
    // any odd character in it.
    if (chance(8)) return std::string(hugeLength / 10, 'A' + static_cast<char>(below(26)));
    return std::string{awkwardTexts.at(below(awkwardTexts.size()))};
}

}  // namespace orvak::fuzz
