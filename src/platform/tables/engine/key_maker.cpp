/*
 * Turns table rows and sought values into byte strings that sort as an index should. The
 * constructor works out where each key part lies in a row, how many bytes it fills and which
 * conditions a row must meet. Rows go through addEntry, which checks the conditions and then
 * writes the parts side by side at those sizes. Sought values go through sought, which must give
 * the same bytes for the same value, so both share numberKey and toCapitals.
 */
#include "platform/tables/engine/key_maker.h"

#include <algorithm>
#include <array>

#include "platform/base/encoding.h"
#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/engine/bytes.h"
#include "platform/tables/engine/code_pages.h"
#include "platform/tables/engine/stored_values.h"

namespace orvak::tables {
namespace {

constexpr std::size_t numberTextWidth = 12;
constexpr int numberTextDecimals = 2;

void toCapitals(std::span<char> bytes) {
    static const auto capitals = [] {
        std::array<char, 256> table{};
        for (std::size_t code = 0; code < table.size(); ++code) {
            const std::string letter(1, static_cast<char>(code));
            // A letter whose capital has no place in Windows-1252 keeps its own byte. One byte
            // always gives one byte, so part sizes hold.
            const std::string capital = toWindows1252(upper(fromWindows1252(letter)));
            table[code] = (capital == "?" ? letter : capital).front();
        }
        return table;
    }();
    for (char& byte : bytes) byte = capitals[static_cast<unsigned char>(byte)];
}

std::size_t sizeOf(const KeyPart& part) {
    const FieldSpec& field = part.field;
    if (part.asText) return numberTextWidth;
    if (field.type == FieldType::date) return 8;
    if (field.type == FieldType::logical) return 1;
    if (field.type == FieldType::number) return 2 + field.width + field.decimals;  // With a sign and a point.
    return part.left > 0 ? std::min(part.left, field.width) : field.width;
}

}  // namespace

KeyMaker::KeyMaker(const IndexDef& index, const Layout& layout, std::string_view company)
    : codePage_{layout.codePage()} {
    std::string description;
    for (KeyPart part : index.key) {
        // The table's own column overrides the declared type and width, so that the key fits the
        // stored bytes. A field that the table lacks keeps its declared size and still takes its
        // room.
        if (const Column* column = layout.find(part.field)) {
            part.field = {part.field.name, column->type, column->width, column->decimals};
        }
        const Part& added = parts_.emplace_back(Part{part, placeOf(part.field, layout), sizeOf(part)});
        keySize_ += added.size;
        description += format("{} {} {} {};", part.field.id, added.size, part.upper, part.asText);
    }
    for (const Condition& condition : index.conditions) {
        Test test{placeOf(condition.field, layout), {}, condition.negated};
        // Conditions are held against the stored bytes, in the table's own code page.
        for (const std::string_view text : condition.anyOf)
            test.anyOf.push_back(encodeText(trimRight(text), codePage_));
        // A condition without values is held against the company, which thereby enters the
        // signature too.
        if (test.anyOf.empty()) test.anyOf.push_back(encodeText(trimRight(company), codePage_));
        description += format("{} {} {};", condition.field.id, test.negated, join(test.anyOf, "|"));
        tests_.push_back(std::move(test));
    }
    signature_ = checksum(description);
}

KeyMaker::Place KeyMaker::placeOf(const FieldSpec& field, const Layout& layout) {
    const Column* column = layout.find(field);
    if (!column) return {};
    return {static_cast<std::size_t>(column->offset), static_cast<std::size_t>(column->width)};
}

/// Digits that sort as the numbers do: negative ones come first, and have each digit taken from nine.
std::string KeyMaker::numberKey(const Part& part, Decimal number) {
    if (part.definition.asText) {
        const std::string text = number.toString(numberTextDecimals);
        return text.size() > part.size ? std::string(part.size, '*') : padLeft(text, part.size);
    }
    // With width 5 and 2 decimals the part has 9 bytes: 12.5 becomes 100012.50, and -12.5 becomes
    // 099987.49, which sorts below it. Rounding comes before the sign test, so -0.001 gets the key
    // of zero. A number too long for the part is held at all nines.
    number = number.rounded(part.definition.field.decimals);
    std::string digits = number.abs().toString(part.definition.field.decimals);
    digits = digits.size() < part.size ? padLeft(digits, part.size - 1, '0') : std::string(part.size - 1, '9');
    if (number >= 0) return '1' + digits;
    for (char& digit : digits) digit = isDigit(digit) ? static_cast<char>('9' - digit + '0') : digit;
    return '0' + digits;
}

bool KeyMaker::admits(const char* row) const {
    return std::ranges::all_of(tests_, [row](const Test& test) {
        // Padding is dropped on both sides, so the column's width does not matter, but case does.
        // Without tests every row is admitted.
        const bool listed = std::ranges::find(test.anyOf, withoutPadding(test.place.in(row))) != test.anyOf.end();
        return listed != test.negated;
    });
}

void KeyMaker::addEntry(const char* row, RecordNumber number, std::string& entries) const {
    if (!admits(row)) return;
    // The spaces pad short texts, and copy cuts long ones at the part's size. The pointer is taken
    // after the append, which may move the buffer.
    entries.append(entrySize(), ' ');
    char* next = entries.data() + entries.size() - entrySize();
    for (const Part& part : parts_) {
        const std::string_view stored = part.place.in(row);
        if (part.definition.field.type == FieldType::number) {
            numberKey(part, numberFrom(stored)).copy(next, part.size);
        } else if (part.definition.field.type == FieldType::logical) {
            *next = Value{stored}.logical() ? 'T' : 'F';
        } else {
            const std::string_view text = withoutPadding(stored);
            if (codePage_ == CodePage::windows1252) {
                text.copy(next, part.size);
            } else {
                // Keys are in Windows-1252 whatever the table's code page, as sought values are.
                encodeText(decodeText(text, codePage_), CodePage::windows1252).copy(next, part.size);
            }
            if (part.definition.upper) toCapitals({next, part.size});
        }
        next += part.size;
    }
    // Big-endian, so that comparing bytes orders the numbers: 255 ends in 00 FF, 256 in 01 00.
    storeBig<std::uint32_t>(next, number);
}

std::string KeyMaker::entryOf(const char* row, RecordNumber number) const {
    std::string entry;
    addEntry(row, number, entry);
    return entry;
}

bool KeyMaker::inputsDiffer(const char* one, const char* other) const {
    const auto differs = [&](const auto& input) { return input.place.in(one) != input.place.in(other); };
    return std::ranges::any_of(parts_, differs) || std::ranges::any_of(tests_, differs);
}

// The entry must hold a number: the empty string that entryOf gives for a row left out must not
// come here.
RecordNumber KeyMaker::numberIn(std::string_view entry) {
    return static_cast<RecordNumber>(loadBig<std::uint32_t>(entry.data() + entry.size() - sizeof(RecordNumber)));
}

/// Text is left unpadded, and may be longer than its part.
std::string KeyMaker::valueKey(const Part& part, const Value& value) {
    const KeyPart& definition = part.definition;
    const bool givenAsStored = definition.asText && value.is<std::string>();
    if (definition.field.type == FieldType::number && !givenAsStored) return numberKey(part, value.number());

    std::string bytes = toWindows1252(value.is<Date>() ? value.date().ymd() : value.text());
    if (definition.upper) toCapitals(bytes);
    // Rows keep only the beginning of such a part, so a longer value is shortened to match and
    // does not count as cut.
    if (definition.left > 0 && bytes.size() > part.size) bytes.resize(part.size);
    return bytes;
}

KeyMaker::Sought KeyMaker::sought(const KeyValues& key, LastValue last) const {
    if (key.values.size() > parts_.size()) {
        throw Error{ErrorNumber::invalidArgument, "A chave procurada tem mais valores que o índice."};
    }
    Sought sought;
    for (std::size_t i = 0; i < key.values.size(); ++i) {
        std::string bytes = valueKey(parts_[i], key.values[i]);
        // A beginning may run on into later parts, so it gets all the room left and no padding.
        // With parts of 6 and 8 bytes, AB sought whole becomes AB and four spaces; as a beginning
        // it stays AB, and could have had 14 bytes.
        const bool onlyBegins = last == LastValue::beginning && i + 1 == key.values.size();
        const std::size_t room = onlyBegins ? keySize_ - sought.bytes.size() : parts_[i].size;
        if (withoutPadding(bytes).size() > room) sought.cut = true;
        bytes.resize(onlyBegins ? std::min(room, bytes.size()) : room, ' ');
        sought.bytes += bytes;
    }
    return sought;
}

}  // namespace orvak::tables
