/*
 * Compares the size of a table file with the size that its own header works out to, from the row
 * count, data start and row size.
 */
#include "support/basics/table_ends.h"

#include <cstddef>

namespace orvak::support {

bool endsAtItsCount(std::string_view table) {
    constexpr std::size_t countAt = 4;
    constexpr std::size_t dataStartAt = 8;
    constexpr std::size_t rowSizeAt = 10;
    constexpr std::size_t endMark = 1;
    if (table.size() < rowSizeAt + 2) return false;
    const auto number = [&](std::size_t at, std::size_t bytes) {
        std::size_t value = 0;
        // The header stores numbers low byte first, so the last byte is taken first: bytes 41 01
        // give 0x0141.
        for (std::size_t byte = bytes; byte-- > 0;) {
            value = value << 8U | static_cast<unsigned char>(table[at + byte]);
        }
        return value;
    };
    return table.size() == number(dataStartAt, 2) + number(countAt, 4) * number(rowSizeAt, 2) + endMark;
}

}  // namespace orvak::support
