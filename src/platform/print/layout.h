#pragma once

#include <string>
#include <string_view>
#include <vector>

// A layout says what a banded report shows, as plain data: bands of lines of cells. Heights follow from the contents
// and widths are shares of the line, so one layout serves paper, text and HTML alike.
//
// The text of a cell may hold values between braces:
//     {name}               a field of the current row, or else a variable of the report
//     {#2}                 the row's third field
//     {name:999,999.99}    the same through a picture; a number takes the digits that it needs, and no blanks
//     {name:dd/mm/yy}      a date with two digits of its year; without a picture it shows all four
//     {sum(name):999.99}   the sum over the band's group; outside groups, over all rows
//     {count}              the number of those rows
//     {page} {pages}       in page headers and footers
// "{{" is a brace itself.

namespace orvak::print {

/// The picture of a date that shows two digits of its year.
inline constexpr std::string_view twoDigitYears = "dd/mm/yy";

/// All lengths are in millimetres.
struct Paper {
    double width;
    double height;  ///< 0 for a roll: one page as long as its contents, in black only
    double margin;
};

inline constexpr Paper a4{210, 297, 12};
inline constexpr Paper a4Landscape{297, 210, 12};
inline constexpr Paper roll80{80, 0, 4};

enum class Align { left, center, right };

enum class Style { body, note, strong, heading, title };

enum class Content {
    text,     ///< wraps when it is too long; a single word or a number shrinks instead
    picture,  ///< the cell's text names one of the report's pictures; a missing one takes no room
    ean13,    ///< bar codes of the cell's text; what cannot be encoded is shown as text
    code128,
    interleaved2of5,
    qrCode,
};

struct Cell {
    std::string text;
    double width = 1;  ///< its share of the line
    Align align = Align::left;
    Style style = Style::body;
    std::string caption;  ///< small print above the text
    Content content = Content::text;
    double height = 12;  ///< of a picture or bar code
};

enum class Look {
    plain,
    columnTitles,  ///< a solid bar
    striped,       ///< shaded on every other row
    tinted,        ///< a light panel
    ruled,         ///< a thin rule beneath
    total,         ///< a rule above
};

struct Line {
    std::vector<Cell> cells;
    Look look = Look::plain;
    double spaceAbove = 0;
    std::string onlyIf;  ///< a text with values; the line is left out when that comes out blank or as zero
};

/// Lines that stay on one page whenever they fit on one.
using Band = std::vector<Line>;

/// A run of consecutive rows for which `key`, a text with values, comes out the same.
struct Group {
    std::string key;
    Band header;
    Band footer;
    bool startsPage = false;
};

/// For label stock: the detail band of each row fills one label.
struct Labels {
    int across = 1;
    double height = 0;  ///< from one row of labels to the next; 0 for as much as the contents need
    double gap = 0;     ///< between neighbours
};

/// The bands, in the order in which they come out.
struct Layout {
    Paper paper = a4;
    double fontSize = 9;  ///< of the body style, in points
    Band pageHeader;
    Band title;                 ///< on the first page only
    Band columnTitles;          ///< above the first row of every page
    std::vector<Group> groups;  ///< the outermost first
    Band detail;                ///< once for each row
    Band summary;
    Band pageFooter;
    Labels labels;
};

}  // namespace orvak::print
