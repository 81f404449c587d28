#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvak::print {

/// A text print whose fields are placed by row and column, both counted from 0.
///
/// Like the paper, it only moves forward: a row above the current one lies on the next page. Within a row, fields
/// may come in any order, and a later one replaces the characters that it covers. Printer commands take no column.
class PlacedText {
public:
    /// Writes the pieces of text one after the other, starting at the given place.
    template <typename... Pieces>
    void at(int row, int column, const Pieces&... pieces) {
        moveTo(row, column);
        add(pieces...);
    }

    /// Continues where the last field ended.
    template <typename... Pieces>
    void add(const Pieces&... pieces) {
        (write(pieces), ...);
    }

    /// As `at`, but as a printer striking the line once more: a blank leaves the character that it covers.
    template <typename... Pieces>
    void over(int row, int column, const Pieces&... pieces) {
        moveTo(row, column);
        overprinting_ = true;
        add(pieces...);
        overprinting_ = false;
    }

    /// Continues after the last character of the current row, whatever was written last.
    template <typename... Pieces>
    void atRowEnd(const Pieces&... pieces) {
        moveTo(row_, endOfRow());
        add(pieces...);
    }

    /// Ends the page with a form feed; row 0 of the next page is then current.
    void eject();

    int row() const { return row_; }

    /// All that was written, in UTF-8, with CR LF between rows.
    std::string text() const;

private:
    /// One column of the current row: the commands that precede it, and its character (none past the row's end).
    struct Position {
        std::string commands;
        std::string character;
    };

    void moveTo(int row, int column);
    int endOfRow() const;
    void write(std::string_view text);
    Position& reachColumn();
    std::string currentRow() const;

    std::string finishedRows_;
    std::vector<Position> positions_;
    int row_ = 0;
    std::size_t column_ = 0;
    bool overprinting_ = false;
};

}  // namespace orvak::print
