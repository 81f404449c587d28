/*
 * Builds a report from declared columns and added rows. Each declaration appends its title to the
 * field names and remembers its index, and the bands later refer to values by that index, as in
 * `{#2:9,999.99}`. Group titles and column titles share this one numbering, so the declarations
 * come first and the rows must follow their order. `report()` turns the declarations into page
 * headers, group bands, a detail line and totals, picks paper and font from the total width, and
 * then attaches the rows.
 */
#include "platform/print/listing.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::print {
namespace {

constexpr int dateWidth = 10;
constexpr int shortDateWidth = 8;
constexpr int gutter = 2;               // characters between columns
constexpr int widestPortrait = 130;     // characters
constexpr double widthPerPoint = 0.21;  // millimetres that a capital or digit takes for each point of font size
constexpr double smallestFont = 6;
constexpr double largestFont = 9;

/// The text with its braces doubled, so that a layout shows it as it stands.
std::string literal(std::string_view text) {
    // The title "Aurora {Modas}" becomes "Aurora {{Modas}}", which a layout prints with single
    // braces again.
    std::string quoted;
    for (const char c : text) quoted.append(c == '{' ? 2 : 1, c);
    return quoted;
}

// The blank added to the filters' condition makes it one space, not an empty text, when there are
// no filters.
Band pageHeader(const Heading& heading) {
    return {
        {.cells = {{literal(heading.company), 3, Align::left, Style::strong},
                   {heading.twoDigitYears ? "Data: {printDate:dd/mm/yy}" : "Data: {printDate}", 1, Align::right,
                    Style::note}},
         .look = Look::ruled},
        {.cells = {{.text = literal(heading.title), .style = Style::title}}, .spaceAbove = 1.5},
        {.cells = {{.text = literal(heading.filters), .style = Style::note}}, .onlyIf = literal(heading.filters) + " "},
    };
}

Band pageFooter(const Heading& heading) {
    return {{.cells = {{literal(heading.title), 3, Align::left, Style::note},
                       {"Página {page} de {pages}", 1, Align::right, Style::note}}}};
}

}  // namespace

Listing::Listing(Heading heading) : heading_{std::move(heading)} {}

Listing& Listing::group(std::string title) {
    // Read before the title goes in, the size is the new field's index: 0 for the first
    // declaration.
    groupFields_.push_back(rows_.fields.size());
    rows_.fields.push_back(std::move(title));
    return *this;
}

Listing& Listing::text(std::string title, int width) {
    return declare(std::move(title), {.width = width});
}

Listing& Listing::date(std::string title) {
    if (heading_.twoDigitYears) {
        return declare(std::move(title), {.width = shortDateWidth + 1, .picture = std::string{twoDigitYears}});
    }
    return declare(std::move(title), {.width = dateWidth + 1});
}

Listing& Listing::number(std::string title, std::string picture) {
    // The width is read here because the next statement moves the picture away.
    const auto width = static_cast<int>(picture.size());
    return declare(std::move(title), {.width = width, .align = Align::right, .picture = std::move(picture)});
}

Listing& Listing::total(std::string title, std::string picture) {
    number(std::move(title), std::move(picture));
    // `number` has just appended the column, so the last one is the one to sum.
    columns_.back().summed = true;
    return *this;
}

Listing& Listing::declare(std::string title, Column column) {
    column.field = rows_.fields.size();
    // A title wraps between its words, but a word squeezed into a narrower column would be shrunk to fit.
    for (const std::string& word : split(title, ' ')) column.width = std::max(column.width, int(length(word)));
    // Added after the widening, so the gap survives a long word: "Vendedor" declared with 3 gets 8
    // + 2 = 10.
    column.width += gutter;
    rows_.fields.push_back(std::move(title));
    columns_.push_back(std::move(column));
    return *this;
}

void Listing::add(std::vector<Value> values) {
    // Nothing is checked here: the value at position i is taken for field i.
    rows_.values.push_back(std::move(values));
}

void Listing::conclude(const std::string& label, Decimal value, std::string picture) {
    // Numbered by the conclusions so far, the first is `conclusion0`, and its cell reads
    // `{conclusion0:999,999,999.99}`.
    const std::string name = format("conclusion{}", conclusions_.size());
    variables_[name] = value;
    conclusions_.push_back({.cells = {{literal(label), 5, Align::right},
                                      {format("{{{}:{}}}", name, picture), 1, Align::right, Style::strong}},
                            .spaceAbove = conclusions_.empty() ? 3.0 : 0.0});
}

Report Listing::report() const& {
    Report report = bareReport();
    report.rows = rows_;
    return report;
}

Report Listing::report() && {
    // The layout reads the field titles from `rows_`, so it must be built before the rows are
    // moved out.
    Report report = bareReport();
    report.rows = std::move(rows_);
    return report;
}

Report Listing::bareReport() const {
    const Paper paper = width() > widestPortrait ? a4Landscape : a4;
    // With 190 mm between the margins, 120 characters would get 190 / (120 * 0.21), about 7.5
    // points. The 1 avoids a division by zero when no column is declared.
    const double fittingFont = (paper.width - 2 * paper.margin) / (std::max(width(), 1) * widthPerPoint);
    Layout layout{.paper = paper,
                  .fontSize = std::clamp(fittingFont, smallestFont, largestFont),
                  .pageHeader = pageHeader(heading_),
                  .columnTitles = {titlesLine()},
                  .detail = {detailLine()},
                  .summary = {totalsLine("Total geral ({count})")},
                  .pageFooter = pageFooter(heading_)};
    for (const std::size_t field : groupFields_) layout.groups.push_back(groupBands(field));
    // The front is still the grand total here; the conclusions go in behind it.
    layout.summary.front().spaceAbove = 2;
    layout.summary.insert(layout.summary.end(), conclusions_.begin(), conclusions_.end());

    Report report{heading_.title, std::move(layout), {}, variables_};
    report.variables["printDate"] = heading_.date;
    return report;
}

Line Listing::titlesLine() const {
    Line line{.look = Look::columnTitles, .spaceAbove = 2};
    for (const Column& column : columns_) {
        line.cells.push_back({literal(rows_.fields[column.field]), double(column.width), column.align, Style::strong});
    }
    return line;
}

Line Listing::detailLine() const {
    Line line{.look = Look::striped};
    for (const Column& column : columns_) {
        // The index counts the groups too: after one group, the first column is `{#1:...}`.
        line.cells.push_back({format("{{#{}:{}}}", column.field, column.picture), double(column.width), column.align});
    }
    return line;
}

/// The label takes the room of all the columns before the first sum.
Line Listing::totalsLine(const std::string& label) const {
    // Columns of 16, 42 and 13 before a sum give the label a width of 71. Once a sum has been
    // placed, a column without one gets an empty cell, which keeps later sums under their columns.
    Line line{.cells = {{label, 0, Align::left, Style::strong}}, .look = Look::total};
    for (const Column& column : columns_) {
        if (column.summed) {
            const std::string sum = format("{{sum(#{}):{}}}", column.field, column.picture);
            line.cells.push_back({sum, double(column.width), Align::right, Style::strong});
        } else if (line.cells.size() == 1) {
            line.cells.front().width += column.width;
        } else {
            line.cells.push_back({"", double(column.width)});
        }
    }
    // The label has no room when the first column is summed, and a cell of zero width is dropped.
    if (line.cells.front().width == 0) line.cells.erase(line.cells.begin());
    return line;
}

Group Listing::groupBands(std::size_t field) const {
    const std::string value = format("{{#{}}}", field);
    // The title is taken literally, while the value stays a placeholder that the engine fills in.
    const Cell name{.text = literal(rows_.fields[field]) + ": " + value, .style = Style::strong};
    Group group{.key = value, .header = {{.cells = {name}, .look = Look::tinted, .spaceAbove = 2}}};
    if (std::ranges::any_of(columns_, &Column::summed)) group.footer = {totalsLine("Total " + value)};
    return group;
}

int Listing::width() const {
    int characters = 0;
    for (const Column& column : columns_) characters += column.width;
    return characters;
}

}  // namespace orvak::print
