/*
 * Writes a report as plain text in fixed columns, either in one run or cut into the same pages as
 * on paper. The paper's width and font size give the number of columns, and each line's cells
 * share them by their widths. Both entry points send their lines through appendLine, which turns
 * looks and spacing into dashes and blank lines.
 */
#include <algorithm>
#include <cmath>

#include "platform/base/text.h"
#include "platform/print/engine/blocks.h"
#include "platform/print/engine/pages.h"
#include "platform/print/engine/theme.h"
#include "platform/print/output.h"

namespace orvak::print {
namespace {

constexpr double columnsPerMillimetre = 6.0;  // at a font size of one point

/// The cell's lines for a column of `width` characters. A word is never broken, so that no number is.
std::vector<std::string> linesOf(const Cell& cell, int width) {
    std::vector<std::string> lines;
    if (!cell.caption.empty()) lines.push_back(cell.caption);
    if (cell.content == Content::picture) return lines;
    const bool isOneWord = cell.text.find_first_of(" \n") == std::string::npos;
    // Empty text counts as one word and yields one empty line, so a line of empty cells still
    // takes up a row. The width may be 0 or less for a very narrow cell, but wrapping gets at
    // least 1.
    for (std::string& line : isOneWord ? std::vector{cell.text} : wrapWords(cell.text, std::max(width, 1))) {
        lines.push_back(std::move(line));
    }
    return lines;
}

void append(std::string& row, const std::string& text, Align align, int left, int width) {
    if (text.empty()) return;
    const int spare = width - static_cast<int>(length(text));
    const int start = left + (align == Align::right ? spare : align == Align::center ? spare / 2 : 0);
    const int used = static_cast<int>(length(row));
    // Text too wide for its column makes `spare` negative or runs into the next cell. At least one
    // blank then still parts neighbours, and the later text moves right instead of overwriting.
    row.append(static_cast<std::size_t>(std::max(start - used, used == 0 ? 0 : 1)), ' ');
    row += text;
}

std::vector<std::string> rowsOf(const Line& line, int columns) {
    std::vector<std::string> rows;
    double shares = 0;
    int left = 0;
    for (const Cell& cell : line.cells) {
        shares += cell.width;
        // Rounding the running sum keeps errors from adding up. The extra column stands for the
        // blank after the last cell: two equal cells in 124 columns end at 63 and 125, so they get
        // 62 and 61 characters with one blank between.
        const int right = static_cast<int>(std::lround(shares / theme::shares(line) * (columns + 1)));
        const int width = right - left - 1;
        const std::vector<std::string> lines = linesOf(cell, width);
        if (rows.size() < lines.size()) rows.resize(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) append(rows[i], lines[i], cell.align, left, width);
        left = right;
    }
    return rows;
}

/// The report's text columns: as many as the paper's width holds at the layout's font size.
int columnsOf(const Layout& layout) {
    // A4 with margins of 12 mm leaves 186 mm, which at 9 points gives 186 * 6 / 9 = 124 columns.
    const double width = layout.paper.width - 2 * layout.paper.margin;
    return static_cast<int>(width * columnsPerMillimetre / layout.fontSize);
}

void appendLine(std::string& text, const Line& line, int columns) {
    const std::string rule = std::string(static_cast<std::size_t>(columns), '-') + "\r\n";
    // Space above is in millimetres; less than 2 is too little for a whole blank line.
    if (line.spaceAbove >= 2) text += "\r\n";
    if (line.look == Look::total) text += rule;
    for (const std::string& row : rowsOf(line, columns)) text += row + "\r\n";
    if (line.look == Look::columnTitles || line.look == Look::ruled) text += rule;
}

}  // namespace

std::string toText(const Report& report) {
    const int columns = columnsOf(report.layout);
    std::string text;
    for (const Line& line : composeUnpaged(report)) appendLine(text, line, columns);
    return text;
}

std::string toPagedText(const Report& report, std::string_view heading) {
    const int columns = columnsOf(report.layout);
    const Pages pages{report};
    std::string text;
    // count() lays out all pages before the first lines() call, so the footers can show the total.
    for (int page = 0; page < pages.count(); ++page) {
        if (page > 0) text += "\f";
        text += std::string{heading} + "\r\n";
        for (const PlacedLine& placed : pages.lines(page)) appendLine(text, placed.line, columns);
    }
    return text;
}

}  // namespace orvak::print
