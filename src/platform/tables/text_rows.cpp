/*
 * Turns rows into lines of text and lines back into rows, in fixed-width or delimited form. Both
 * directions share one walk over the non-memo columns, which fixes the position of each field; the
 * two forms differ only in the function they pass in, to dress a field on the way out or to split
 * a line on the way in.
 */
#include "platform/tables/text_rows.h"

#include <functional>

#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/tables/engine/row_bytes.h"

namespace orvak::tables {
namespace {

constexpr std::string_view lineEnd = "\r\n";
constexpr char endOfText = 0x1A;

std::vector<Column> plainColumns(const Layout& layout) {
    std::vector<Column> columns;
    for (const Column& column : layout.columns()) {
        if (!column.isMemo()) columns.push_back(column);
    }
    return columns;
}

/// A blank number is written as zero and a blank logical as F.
std::string textOf(const Row& row, const Column& column) {
    const Value value = row.value(column);
    if (column.type != FieldType::number) return value.text();
    // The stored form brings the column's decimals, so -1.5 with two decimals becomes "-1.50", and
    // trimming takes off its padding. Where there is no stored form, the value's own text is used.
    return trim(storedNumber(value.number(), column.width, column.decimals).value_or(value.text()));
}

std::string linesOf(const Rows& rows, std::string_view separator,
                    const std::function<std::string(const Column&, std::string)>& dress) {
    std::string lines;
    for (const Row& row : rows) {
        std::vector<std::string> fields;
        for (const Column& column : plainColumns(row.layout())) fields.push_back(dress(column, textOf(row, column)));
        lines.append(join(fields, separator)).append(lineEnd);
    }
    return lines;
}

void appendLines(Table& table, std::string_view text,
                 const std::function<std::vector<std::string>(std::string_view line)>& fieldsOf) {
    // Must go before the split, or a mark after the last line end would count as a line and append
    // a row.
    if (text.ends_with(endOfText)) text.remove_suffix(1);
    const std::vector<Column> columns = plainColumns(table.layout());
    std::vector<Row> rows;
    for (const std::string& line : splitLines(text)) {
        Row& row = rows.emplace_back(table.blank());
        const std::vector<std::string> fields = fieldsOf(line);
        for (std::size_t i = 0; i < std::min(fields.size(), columns.size()); ++i) {
            // A blank field is skipped, so the column keeps what `blank()` gave it.
            if (!isBlank(fields[i])) row.setValue(columns[i], fields[i]);
        }
    }
    // Appended only once all lines are converted: an exception halfway through the text leaves the
    // table as it was.
    table.appendAll(rows);
}

// Starts with one field, so an empty line gives one empty field. A quote opens only as the first
// character of a field: `"a""b",c` gives `a"b` and `c`, while `3"4` stays as it is.
std::vector<std::string> splitDelimited(std::string_view line, Delimiters delimiters) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    bool atStart = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char character = line[i];
        const bool isQuote = delimiters.quote != 0 && character == delimiters.quote;
        // Clears the flag at each character, so only the one right after a separator, or the first
        // of the line, can open quotes.
        const bool opens = std::exchange(atStart, false) && isQuote;
        // Two quotes inside quoted text stand for one, and the second is stepped over. This must
        // be tested before the closing quote below, or the first of the pair would end the text.
        if (quoted && isQuote && line.substr(i + 1).starts_with(character)) {
            fields.back() += line[++i];
        } else if (opens || (quoted && isQuote)) {
            quoted = opens;
        } else if (!quoted && character == delimiters.separator) {
            fields.emplace_back();
            atStart = true;
        } else {
            fields.back() += character;
        }
    }
    return fields;
}

}  // namespace

std::string toFixedWidth(const Rows& rows) {
    return linesOf(rows, "", [](const Column& column, const std::string& text) {
        // Numbers are aligned right and everything else left, so each field fills its width
        // exactly and can be cut out again by position.
        return column.type == FieldType::number ? padLeft(text, column.width) : padRight(text, column.width);
    });
}

std::string toDelimited(const Rows& rows, Delimiters delimiters) {
    const std::string quote(1, delimiters.quote);
    // The separator is a single char with no terminator, hence the view with a length of 1.
    return linesOf(rows, {&delimiters.separator, 1}, [&](const Column& column, const std::string& text) {
        if (column.type != FieldType::text || delimiters.quote == 0) return text;
        // Inner quotes are doubled before the outer ones go on: `a"b` becomes `"a""b"`.
        return quote + replaceAll(text, quote, quote + quote) + quote;
    });
}

void appendFixedWidth(Table& table, std::string_view text) {
    const std::vector<Column> columns = plainColumns(table.layout());
    appendLines(table, text, [&](std::string_view line) {
        std::vector<std::string> fields;
        std::size_t start = 0;
        for (const Column& column : columns) {
            fields.push_back(mid(line, start, column.width));
            start += column.width;
        }
        return fields;
    });
}

void appendDelimited(Table& table, std::string_view text, Delimiters delimiters) {
    appendLines(table, text, [&](std::string_view line) { return splitDelimited(line, delimiters); });
}

}  // namespace orvak::tables
