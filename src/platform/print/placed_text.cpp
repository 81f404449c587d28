/*
 * Keeps a print in two parts: rows already passed, joined into one string, and the current row,
 * held column by column so that later fields can still alter it. Each field first moves to its
 * place, which turns the rows it passes into text for good, and then fills columns from there.
 * Asking for the text joins both parts and changes neither.
 */
#include "platform/print/placed_text.h"

#include <algorithm>

#include "platform/print/control_codes.h"

namespace orvak::print {
namespace {

// Counts bytes up to the next one that does not continue a UTF-8 character: "ção" gives 2. The
// search starts at the second byte, so the text must not be empty.
std::size_t firstCharacterLength(std::string_view text) {
    const auto continues = [](char byte) { return (byte & 0xC0) == 0x80; };
    return static_cast<std::size_t>(std::find_if_not(text.begin() + 1, text.end(), continues) - text.begin());
}

}  // namespace

void PlacedText::eject() {
    finishedRows_ += currentRow() + control::formFeed;
    positions_.clear();
    row_ = 0;
    column_ = 0;
}

std::string PlacedText::text() const {
    return finishedRows_ + currentRow();
}

void PlacedText::moveTo(int row, int column) {
    if (row < row_) eject();
    for (; row_ < row; ++row_) {
        finishedRows_ += currentRow() + "\r\n";
        positions_.clear();
    }
    column_ = static_cast<std::size_t>(std::max(column, 0));
}

int PlacedText::endOfRow() const {
    const auto last = std::find_if(positions_.rbegin(), positions_.rend(),
                                   [](const Position& position) { return !position.character.empty(); });
    // Columns holding only commands are passed over; a row without characters gives 0.
    return static_cast<int>(positions_.rend() - last);
}

void PlacedText::write(std::string_view text) {
    while (!text.empty()) {
        std::size_t length = control::lengthAtStart(text);
        if (length > 0) {
            // The column stays, so the character written next shares this position and prints
            // after the command.
            reachColumn().commands += text.substr(0, length);
        } else {
            length = firstCharacterLength(text);
            Position& position = reachColumn();
            const bool keeps = overprinting_ && text.front() == ' ' && !position.character.empty();
            if (!keeps) position.character = text.substr(0, length);
            ++column_;
        }
        text.remove_prefix(length);
    }
}

PlacedText::Position& PlacedText::reachColumn() {
    // Growing may move the positions, so a reference from an earlier call must not be kept.
    if (positions_.size() <= column_) positions_.resize(column_ + 1);
    return positions_[column_];
}

std::string PlacedText::currentRow() const {
    std::string row;
    for (const Position& position : positions_) {
        // The last position may hold commands alone; no blank is printed after those.
        const bool isGap = position.character.empty() && &position != &positions_.back();
        row += position.commands;
        row += isGap ? " " : position.character;
    }
    return row;
}

}  // namespace orvak::print
