#include "fiscal/documents/builders/fields.h"

#include "platform/base/encoding.h"
#include "platform/base/text.h"

namespace orvak::documents {
namespace {

constexpr std::size_t shortestPhone = 6;
constexpr std::size_t longestPhone = 14;
constexpr std::size_t longestRegistration = 14;

char32_t printableLatin1(char32_t character) {
    if (std::u32string_view{U"–—•"}.find(character) != std::u32string_view::npos) return U'-';
    if (character == U'‘' || character == U'’') return U'\'';
    if (character == U'“' || character == U'”') return U'"';
    const bool printable = (character > 0x20 && character < 0x7F) || (character > 0xA0 && character <= 0xFF);
    return printable ? character : U' ';
}

}  // namespace

std::string money(Decimal value) {
    return value.toString(2);
}

std::string moneyOrZero(Decimal value) {
    return value.isZero() ? "0" : money(value);
}

void addPositive(xml::Element& group, std::string_view name, Decimal amount) {
    group.addIf(amount.rounded(2) > 0, name, money(amount));
}

std::string fiscalText(std::string_view text, std::size_t width) {
    std::u32string characters = decodeUtf8(replaceAll(text, "\r\n", " "));
    for (char32_t& character : characters) character = printableLatin1(character);
    return trim(left(trim(encodeUtf8(characters)), width));
}

std::string phoneDigits(std::string_view phone) {
    // The number ends where anything but its digits and their punctuation begins: an extension ("r.12") or a second
    // number ("/ 2733334444") is no part of it.
    const std::size_t end = phone.find_first_not_of("0123456789 ()-.+");
    const std::string digits = digitsOnly(phone.substr(0, end));
    // A cut number would reach someone else: one that the field cannot take whole is left out.
    return digits.size() < shortestPhone || digits.size() > longestPhone ? "" : digits;
}

std::string registrationDigits(std::string_view registration) {
    const std::string digits = left(digitsOnly(registration), longestRegistration);
    return digits.size() > 1 && leadingInteger(digits) > 0 ? digits : "";
}

bool isDigits(std::string_view text, std::size_t count) {
    return text.size() == count && allDigits(text);
}

}  // namespace orvak::documents
