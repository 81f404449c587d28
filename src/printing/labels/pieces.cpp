/*
 * Supplies the pieces that label records are built from: cuts of text, written prices and dates,
 * and factories of data and conditions. A factory runs while a layout is being described and
 * returns a lambda that runs later with a label, which is why arguments are captured by value.
 */
#include "printing/labels/pieces.h"

#include <algorithm>
#include <vector>

#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "printing/text/fields.h"

namespace orvak::printing::labels {
namespace {

constexpr std::size_t longCode = 9;

}  // namespace

// Turns inclusive positions counted from 1 into a start and a length: 6 to 7 becomes start 5,
// length 2. The range test comes first because the unsigned subtraction could wrap to a huge
// length; first must be at least 1 for the same reason.
std::string chars(std::string_view text, std::size_t first, std::size_t last) {
    if (last < first) return {};
    return mid(text, first - 1, last - first + 1);
}

std::string charsFrom(std::string_view text, std::size_t first) {
    return mid(text, first - 1);
}

std::string priced(Decimal value, std::string_view picture) {
    return fitted(value, picture);
}

std::string pricedTrimmed(Decimal value, std::string_view picture) {
    return trim(fitted(value, picture));
}

std::string twoDecimals(Decimal value) {
    return pricedTrimmed(value, "99999.99");
}

// Trimming comes first, so the length follows the price: 5,00 gives 95009.
std::string disguised(Decimal value) {
    return "9" + replaceAll(pricedTrimmed(value, "9999.99"), ",", "") + "9";
}

// Without a comma, find returns npos and substr keeps the whole text.
std::string wholePart(Decimal value) {
    const std::string written = twoDecimals(value);
    return written.substr(0, written.find(','));
}

std::string longDate(Date date, std::string_view empty) {
    return date.empty() ? std::string{empty} : date.toString();
}

// The empty form keeps the eight places of a written date.
std::string shortLabelDate(Date date) {
    return date.empty() ? "  /  /  " : shortDate(date);
}

// The stored code may carry padding, so it is trimmed before its length decides the split.
// "ABCDE4210" gives ABCDE, 42 and 10; "ABCD4210" gives ABCD, 42 and 10.
CodeParts partsOf(std::string_view code) {
    const std::string trimmed = trim(code);
    if (length(trimmed) == longCode) return {chars(trimmed, 1, 5), chars(trimmed, 6, 7), chars(trimmed, 8, 9)};
    return {chars(trimmed, 1, 4), chars(trimmed, 5, 6), chars(trimmed, 7, 8)};
}

// Brings both usual references to five places; one shorter than four is returned unpadded.
std::string paddedReference(std::string_view code) {
    const std::string reference = partsOf(code).reference;
    return length(reference) == 4 ? reference + " " : reference;
}

Data colour() {
    return [](const Label& label) { return label.row.cor; };
}

Data text(std::string value) {
    return [value = std::move(value)](const Label&) { return value; };
}

Data description(std::size_t first, std::size_t last) {
    return [=](const Label& label) { return chars(label.product().desc, first, last); };
}

Data descriptionFrom(std::size_t first) {
    return [=](const Label& label) { return charsFrom(label.product().desc, first); };
}

Data queueDescription(std::size_t first, std::size_t last) {
    return [=](const Label& label) { return chars(label.row.desc, first, last); };
}

Data barCode(std::size_t digits) {
    return [=](const Label& label) { return chars(label.product().codexp, 1, digits); };
}

Data size() {
    return [](const Label& label) { return label.row.tam; };
}

Data code() {
    return [](const Label& label) { return label.row.codigo; };
}

Data codeTrimmed() {
    return [](const Label& label) { return trim(label.row.codigo); };
}

Data codeFirst(std::size_t count) {
    return [=](const Label& label) { return chars(label.row.codigo, 1, count); };
}

// No value stays no value, so the prefix never stands alone for it; an empty text still gets the
// prefix.
Data prefixed(std::string prefix, Data data) {
    return [prefix = std::move(prefix), data = std::move(data)](const Label& label) -> std::optional<std::string> {
        std::optional<std::string> value = data(label);
        if (!value) return std::nullopt;
        return prefix + *value;
    };
}

Data firstAndOthers(Data first, Data others) {
    return [first = std::move(first), others = std::move(others)](const Label& label) {
        return label.column == 0 ? first(label) : others(label);
    };
}

// Questions count from 0, unlike text positions.
Condition answeredYes(std::size_t question) {
    return [=](const Label& label) { return label.yes(question); };
}

Condition answeredNo(std::size_t question) {
    return [=](const Label& label) { return !label.yes(question); };
}

}  // namespace orvak::printing::labels
