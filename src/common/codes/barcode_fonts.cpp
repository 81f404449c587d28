#include "common/codes/barcode_fonts.h"

#include <algorithm>
#include <array>
#include <vector>

#include "common/codes/check_digits.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

constexpr int code128StartA = 103;
constexpr int code128StartB = 104;
constexpr int code128StartC = 105;
constexpr int code128Stop = 106;
constexpr std::size_t ean13Length = 13;
constexpr std::size_t ean8Length = 8;

/// Which of the sets A and B each digit of an EAN-13's left half uses, by the leading digit.
constexpr std::array<std::string_view, 10> eanParities{"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                                       "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

std::size_t digitIndex(std::string_view digits, std::size_t position) {
    return static_cast<std::size_t>(digitAt(digits, position));
}

std::string evenLength(const std::string& digits) {
    return digits.size() % 2 == 0 ? digits : "0" + digits;
}

/// The values of a whole Code 128 symbol: start, data, check and stop.
std::vector<int> code128Symbol(int start, const std::vector<int>& data) {
    std::vector<int> symbol{start};
    int sum = start;
    for (const int value : data) {
        sum += value * static_cast<int>(symbol.size());
        symbol.push_back(value);
    }
    symbol.push_back(sum % 103);
    symbol.push_back(code128Stop);
    return symbol;
}

/// Writes both halves of an EAN symbol. `write` is given each digit and its set; `sets` are those of the left half.
template <class Write>
std::string eanHalves(std::string_view digits, std::string_view sets, std::string_view centre, Write write) {
    std::string text;
    for (std::size_t position = 0; position < digits.size(); ++position) {
        if (position == sets.size()) text += centre;
        text += write(digitIndex(digits, position), position < sets.size() ? sets[position] : 'C');
    }
    return text;
}

}  // namespace

namespace symbol_font {
namespace {

/// The font keeps the three symbols whose natural codes do not print at other places.
char code128Character(int value) {
    switch (value) {
        case 0:
            return '\xE8';
        case 95:
            return '\xC0';
        case 96:
            return '\xC1';
        default:
            return static_cast<char>(value + ' ');
    }
}

std::string code128(int start, const std::vector<int>& data) {
    std::string bytes;
    for (const int value : code128Symbol(start, data)) bytes += code128Character(value);
    return fromWindows1252(bytes);
}

std::string eanBetweenGuards(std::string_view digits, std::string_view sets) {
    const auto character = [](std::size_t digit, char set) {
        const char zero = set == 'A' ? '0' : set == 'B' ? 'A' : 'a';
        return static_cast<char>(zero + static_cast<int>(digit));
    };
    return "!" + eanHalves(digits, sets, "-", character) + "!";
}

std::string withCheckDigit(const std::string& digits) {
    return digits + std::to_string(gs1CheckDigit(digits));
}

}  // namespace

std::string code39(std::string_view text) {
    return "*" + std::string{text} + "*";
}

std::string code128A(std::string_view text) {
    constexpr int firstControlValue = 64;
    std::vector<int> values;
    for (const char32_t character : decodeUtf8(text)) {
        const int code = static_cast<int>(character);
        if (character <= U'_') values.push_back(character < U' ' ? code + firstControlValue : code - ' ');
    }
    return code128(code128StartA, values);
}

std::string code128B(std::string_view text) {
    std::vector<int> values;
    for (const char32_t character : decodeUtf8(text)) {
        if (character >= U' ' && character <= U'\x7F') values.push_back(static_cast<int>(character) - ' ');
    }
    return code128(code128StartB, values);
}

std::string code128C(std::string_view digits) {
    const std::string pairs = evenLength(toWindows1252(trim(digits)));
    std::vector<int> values;
    for (std::size_t position = 0; position < pairs.size(); position += 2) {
        const std::string pair = pairs.substr(position, 2);
        values.push_back(isDigit(pair.front()) ? static_cast<int>(leadingInteger(pair)) : 0);
    }
    return code128(code128StartC, values);
}

std::string ean13(std::string_view digits, EanOutput output) {
    const std::string all = withCheckDigit(trim(digits));
    if (all.size() != ean13Length) return {};
    if (output == EanOutput::digits) return all;

    const char leading = static_cast<char>('#' + digitAt(all, 0));
    return leading + eanBetweenGuards(all.substr(1), eanParities[digitIndex(all, 0)]);
}

std::string ean8(std::string_view digits, EanOutput output) {
    const std::string all = withCheckDigit(trim(digits));
    if (all.size() != ean8Length) return {};
    return output == EanOutput::digits ? all : eanBetweenGuards(all, "AAAA");
}

std::string interleaved2of5(std::string_view digits) {
    const std::string pairs = evenLength(withCheckDigit(trim(digits)));
    std::string bytes = "(";
    for (std::size_t position = 0; position < pairs.size(); position += 2) {
        const int value = digitAt(pairs, position) * 10 + digitAt(pairs, position + 1);
        bytes += static_cast<char>(value < 50 ? value + 48 : value + 142);
    }
    return fromWindows1252(bytes + ")");
}

}  // namespace symbol_font

namespace bar_font {
namespace {

// Patterns are written as the widths of their elements, in modules.

constexpr std::array<std::string_view, 10> twoOfFive{"11331", "31113", "13113", "33111", "11313",
                                                     "31311", "13311", "11133", "31131", "13131"};

/// Set A, space first. Set C has the same widths bar first, and set B has them backwards.
constexpr std::array<std::string_view, 10> eanDigits{"3211", "2221", "2122", "1411", "1132",
                                                     "1231", "1114", "1312", "1213", "3112"};

constexpr std::string_view code39Characters = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-.#*$/+%";
constexpr std::array<std::string_view, code39Characters.size()> code39Patterns{
    "111331311", "311311113", "113311113", "313311111", "111331113", "311331111", "113331111", "111311313", "311311311",
    "113311311", "311113113", "113113113", "313113111", "111133113", "311133111", "113133111", "111113313", "311113311",
    "113113311", "111133311", "311111133", "113111133", "313111131", "111131133", "311131131", "113131131", "111111333",
    "311111331", "113111331", "111131331", "331111113", "133111113", "333111111", "131131113", "331131111", "133131111",
    "131111313", "331111311", "133111311", "131131311", "131313111", "131311131", "131113131", "111313131"};

/// By value. Scanners type as a keyboard does, so each place holds what a Brazilian keyboard gives for that key.
constexpr std::u32string_view code128Characters =
    U" !^#$%&~()*+,-.;0123456789Çç<=>:@ABCDEFGHIJKLMNOPQRSTUVWXYZ'][\"_~abcdefghijklmnopqrstuvwxyz";
constexpr std::array<std::string_view, code128Stop + 1> code128Patterns{
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213", "221312",
    "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132", "221231", "213212",
    "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211", "212123", "212321", "232121",
    "111323", "131123", "131321", "112313", "132113", "132311", "211313", "231113", "231311", "112133", "112331",
    "132131", "113123", "113321", "133121", "313121", "211331", "231131", "213113", "213311", "213131", "311123",
    "311321", "331121", "312113", "312311", "332111", "314111", "221411", "431111", "111224", "111422", "121124",
    "121421", "141122", "141221", "112214", "112412", "122114", "122411", "142112", "142211", "241211", "221114",
    "413111", "241112", "134111", "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112",
    "421211", "212141", "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311",
    "113141", "114131", "311141", "411131", "211412", "211214", "211232", "2331112"};

/// Bars and spaces in turn, bar first.
std::string draw(std::string_view widths) {
    std::string text;
    for (const char width : widths) {
        const std::string_view letters = text.size() % 2 == 0 ? "FMGS" : "fmgs";
        text += letters[static_cast<std::size_t>(width - '1')];
    }
    return text;
}

std::string interleave(std::string_view bars, std::string_view gaps) {
    std::string widths;
    for (std::size_t element = 0; element < bars.size(); ++element) widths += {bars[element], gaps[element]};
    return draw(widths);
}

std::string eanModules(std::size_t digit, char set) {
    std::string widths{eanDigits[digit]};
    if (set == 'B') std::ranges::reverse(widths);

    std::string modules;
    bool dark = set == 'C';
    for (const char width : widths) {
        modules.append(static_cast<std::size_t>(width - '0'), dark ? 'F' : 'f');
        dark = !dark;
    }
    return modules;
}

std::string eanBetweenGuards(std::string_view digits, std::string_view sets) {
    return "FfF" + eanHalves(digits, sets, "fFfFf", eanModules) + "FfF";
}

}  // namespace

std::string standard2of5(std::string_view digits) {
    const std::string characters = toWindows1252(digits);
    std::string text = "GfGfFf";
    for (std::size_t position = 0; position < characters.size(); ++position) {
        text += interleave(twoOfFive[digitIndex(characters, position)], "11111");
    }
    return text + "GfFfGf";
}

std::string interleaved2of5(std::string_view digits) {
    const std::string pairs = evenLength(toWindows1252(digits));
    std::string text = "FfFf";
    for (std::size_t position = 0; position < pairs.size(); position += 2) {
        text += interleave(twoOfFive[digitIndex(pairs, position)], twoOfFive[digitIndex(pairs, position + 1)]);
    }
    return text + "GfFf";
}

std::string code39(std::string_view text) {
    std::string bars;
    for (const char character : text) {
        const std::size_t value = code39Characters.find(character);
        if (value != std::string_view::npos) bars += draw(code39Patterns[value]) + "f";
    }
    return bars;
}

std::string ean13(std::string_view digits) {
    if (digits.size() != ean13Length) return {};
    return eanBetweenGuards(digits.substr(1), eanParities[digitIndex(digits, 0)]);
}

std::string ean8(std::string_view digits) {
    return digits.size() == ean8Length ? eanBetweenGuards(digits, "AAAA") : std::string{};
}

std::string code128B(std::string_view text) {
    std::vector<int> values;
    for (const char32_t character : decodeUtf8(text)) {
        const std::size_t value = code128Characters.find(character);
        if (value != std::u32string_view::npos) values.push_back(static_cast<int>(value));
    }

    std::string bars;
    for (const int value : code128Symbol(code128StartB, values)) {
        bars += draw(code128Patterns[static_cast<std::size_t>(value)]);
    }
    return bars;
}

}  // namespace bar_font
}  // namespace orvak::common
