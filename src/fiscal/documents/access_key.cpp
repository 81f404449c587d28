/*
 * Splits a 44-digit key into fields and joins them again. Both directions rest on withCheckDigit,
 * so a key that parses ends in the digit that text() would give it.
 */
#include "fiscal/documents/access_key.h"

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::documents {
namespace {

constexpr std::size_t keyLength = 44;
constexpr std::size_t weighedDigits = keyLength - 1;
constexpr std::size_t codeLength = 8;

}  // namespace

std::optional<AccessKey> AccessKey::parse(std::string_view text) {
    // Comes first because the fixed offsets below need all 44 characters.
    if (text.size() != keyLength || !allDigits(text)) return std::nullopt;
    if (withCheckDigit(text.substr(0, weighedDigits)) != text) return std::nullopt;
    return AccessKey{.stateCode = mid(text, 0, 2),
                     .yearMonth = mid(text, 2, 4),
                     .cnpj = mid(text, 6, 14),
                     .model = static_cast<Model>(leadingInteger(text.substr(20, 2))),
                     .series = static_cast<int>(leadingInteger(text.substr(22, 3))),
                     .number = leadingInteger(text.substr(25, 9)),
                     .emission = text[34],
                     .code = mid(text, 35, codeLength)};
}

std::string AccessKey::text() const {
    // Only series and number are padded here; the other fields must already have their full width.
    return withCheckDigit(format("{}{}{}{}{:03}{:09}{}{}", stateCode, yearMonth, cnpj, static_cast<int>(model), series,
                                 number, emission, code));
}

std::string yearMonthOf(Date date) {
    return format("{:02}{:02}", date.year() % 100, date.month());
}

std::string numericCodeOf(std::int64_t number) {
    return padRight(std::to_string(number), codeLength, '0');
}

std::string withCheckDigit(std::string_view digits) {
    std::string key = trim(digits);
    int sum = 0;
    // Weights are counted back from the 43rd digit, which weighs 2; the first weighs 2 + 42 % 8 =
    // 4.
    for (std::size_t position = 0; position < std::min(key.size(), weighedDigits); ++position) {
        // The weights run 2 to 9, over and over, from the right.
        const int weight = 2 + static_cast<int>((weighedDigits - 1 - position) % 8);
        if (isDigit(key[position])) sum += (key[position] - '0') * weight;
    }
    const int remainder = sum % 11;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    // Remainder 9 gives 2.
    key += remainder < 2 ? '0' : static_cast<char>('0' + 11 - remainder);
    return key;
}

}  // namespace orvak::documents
