/*
 * Takes the bytes of a dBase-style table, measures them and damages them in one way drawn at
 * random, then answers in words what was done. The measuring comes first, and its offsets stay
 * those of the undamaged table whatever then happens to the header or the length. The draws come
 * from the caller's generator, so the same bytes and generator state give the same damage.
 */
#include "soak/table_spoiling.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/base/format.h"

namespace orvak::soak {
namespace {

constexpr std::size_t headerSize = 32;
constexpr std::size_t descriptorSize = 32;
constexpr char endOfFields = 0x0D;

constexpr std::array notNumbers{"1X3", "X12", "--1", "1.2.3", "1e3", "****", "\xFF\xFF", "12345678901234567890123"};
// Eight characters each, as a date field holds, for they are written without being fitted to the
// field.
constexpr std::array notDates{"20241301", "2024ABCD", "99999999", "2024-1-1"};
constexpr std::array notLogicals{'X', '1', '*', '\xFF'};
// A live row is marked with a blank and a deleted one with an asterisk, so neither stands here.
constexpr std::array oddMarks{'X', '\0', '#', '1'};

struct Field {
    char type;
    std::size_t offset;
    std::size_t width;
};

struct Shape {
    std::uint32_t count = 0;
    std::size_t dataStart = 0;
    std::size_t rowSize = 0;
    std::vector<Field> fields;

    // Rows count from 1, and one past the last gives the end of the rows: with data from 97, 3
    // rows of 20 bytes end at `rowAt(4)`, 157.
    std::size_t rowAt(std::uint32_t number) const { return dataStart + (number - 1) * rowSize; }
};

template <typename Number>
Number load(const std::string& bytes, std::size_t at) {
    Number number{};
    std::memcpy(&number, &bytes[at], sizeof number);
    return number;
}

template <typename Number>
void store(std::string& bytes, std::size_t at, Number number) {
    std::memcpy(&bytes[at], &number, sizeof number);
}

std::optional<Shape> shapeOf(const std::string& bytes) {
    if (bytes.size() < headerSize) return std::nullopt;
    Shape shape{load<std::uint32_t>(bytes, 4), load<std::uint16_t>(bytes, 8), load<std::uint16_t>(bytes, 10), {}};
    // Byte 0 of a row is its deletion mark, so fields 10 and 8 wide lie at 1 and 11.
    std::size_t offset = 1;
    for (std::size_t at = headerSize; at + descriptorSize <= bytes.size() && bytes[at] != endOfFields;
         at += descriptorSize) {
        // Unsigned first, or a width of 200 would turn negative where char is signed, and then
        // huge as a size.
        const auto width = static_cast<unsigned char>(bytes[at + 16]);
        shape.fields.push_back({bytes[at + 11], offset, width});
        offset += width;
    }
    // The last row must end within the bytes, though more may follow it. A count of 0 is refused
    // here because `spoilTable` draws a row modulo the count.
    const bool whole = shape.count > 0 && shape.rowSize > 0 && shape.rowAt(shape.count + 1) <= bytes.size();
    return whole ? std::optional{shape} : std::nullopt;
}

// The answer points into `shape.fields`, so it lasts no longer than the shape. The generator is
// drawn from only when a field is found.
const Field* fieldOfType(const Shape& shape, std::string_view types, std::mt19937& random) {
    std::vector<const Field*> found;
    for (const Field& field : shape.fields) {
        if (types.find(field.type) != std::string_view::npos) found.push_back(&field);
    }
    return found.empty() ? nullptr : found[random() % found.size()];
}

/// Right-aligned in the field's width, as a number is stored; cut if it is wider.
std::string rightAligned(std::string_view text, std::size_t width) {
    if (text.size() >= width) return std::string{text.substr(0, width)};
    return std::string(width - text.size(), ' ') + std::string{text};
}

}  // namespace

std::string spoilTable(std::string& bytes, std::mt19937& random) {
    const auto shape = shapeOf(bytes);
    if (!shape) return {};
    const std::uint32_t row = 1 + random() % shape->count;
    // Overwrites as many bytes as the value has, so the table keeps its length and the value must
    // already fit.
    const auto put = [&](const Field& field, std::string_view value) {
        bytes.replace(shape->rowAt(row) + field.offset, value.size(), value);
    };
    // Only the ways that the table's fields allow, so that each comes as often.
    std::vector<int> ways{0, 1, 2, 7};
    for (const auto& [way, types] : {std::pair{3, "NF"}, {4, "D"}, {5, "L"}, {6, "MG"}}) {
        if (fieldOfType(*shape, types, random)) ways.push_back(way);
    }
    switch (ways[random() % ways.size()]) {
        case 0: {
            // At least one byte of the last row goes and at least one stays: rows ending at 157
            // with a cut of 5 leave 152 bytes. Whatever followed the rows goes too.
            const std::size_t cut = 1 + random() % (shape->rowSize - 1);
            bytes.resize(shape->rowAt(shape->count + 1) - cut);
            return format("its last row cut by {} bytes", cut);
        }
        case 1: {
            const std::uint32_t more = 1 + random() % 5;
            store(bytes, 4, shape->count + more);
            return format("its count {} rows beyond the file", more);
        }
        case 2: {
            const bool longer = random() % 2 == 0;
            store(bytes, 8, static_cast<std::uint16_t>(longer ? shape->dataStart + 1 : shape->dataStart - 1));
            return longer ? "its header a byte too long" : "its header a byte too short";
        }
        case 3:
            if (const Field* field = fieldOfType(*shape, "NF", random)) {
                const char* const value = notNumbers[random() % notNumbers.size()];
                put(*field, rightAligned(value, field->width));
                return format("\"{}\" in a number of row {}", value, row);
            }
            break;
        case 4:
            if (const Field* field = fieldOfType(*shape, "D", random)) {
                const char* const value = notDates[random() % notDates.size()];
                put(*field, value);
                return format("\"{}\" in a date of row {}", value, row);
            }
            break;
        case 5:
            if (const Field* field = fieldOfType(*shape, "L", random)) {
                put(*field, {&notLogicals[random() % notLogicals.size()], 1});
                return format("rubbish in a logical of row {}", row);
            }
            break;
        case 6:
            if (const Field* field = fieldOfType(*shape, "MG", random)) {
                // A memo field 4 wide holds a binary number, here 0x00FFFFF0 or 16,777,200; others
                // hold digits. The length is given because the last byte is zero and would
                // otherwise be lost.
                put(*field, field->width == 4 ? std::string{"\xF0\xFF\xFF\x00", 4} : std::string(field->width, '9'));
                return format("a memo of row {} pointing beyond its file", row);
            }
            break;
        default:
            break;
    }
    // Way 7 has no case of its own and comes here through the default.
    bytes[shape->rowAt(row)] = oddMarks[random() % oddMarks.size()];
    return format("an odd deletion mark on row {}", row);
}

}  // namespace orvak::soak
