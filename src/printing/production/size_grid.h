#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "common/station/station.h"
#include "platform/print/placed_text.h"

// The size-grid sheet that the customer order, the production order and the grade inventory print: a page header
// over a box of the fixed size columns and a heading of the grade's own labels, two rows for each line (the line and
// the rule below it), a new page once a line would begin on row 55 or further down, and the grand total under the
// last line. Each print keeps its own header, columns and placement of the sizes by their labels.
namespace orvak::printing::size_grid {

/// The sheet shows the first eleven sizes of a line.
inline constexpr int printedSizes = 11;

using Labels = std::array<std::string, printedSizes>;

/// The size labels of `grade`, four characters each and blank where it has none.
struct Grade {
    Labels first;           ///< its first row
    Labels second;          ///< its second row
    int rows = 0;           ///< how many rows it has
    bool secondLabelled{};  ///< the second row has at least one label

    bool empty() const { return rows == 0; }
};

Grade gradeOf(const common::Station& station);

/// "| REF.|...|  " + the labels joined by "|  " + the ending: a heading row of the size columns.
std::string headingRow(std::string_view columns, const Labels& labels, std::string_view ending);

/// The box of the fixed size columns above the heading, rows 7 to 10 from column 43, with its rule between.
struct FixedSizes {
    std::string_view rule;
    std::string_view numbers;  ///< "|  2   |  4   |..."
    std::string_view letters;  ///< "|  1   |  2   |..."
};
void writeFixedSizes(print::PlacedText& out, const FixedSizes& box);

/// The pages of a sheet: the header starts every page and answers the row of its first line.
class Pages {
public:
    using Header = std::function<int(print::PlacedText& out, int page)>;

    explicit Pages(Header header) : header_{std::move(header)} {}

    /// The row of the next line, after a new page when this one is full (also before a line that is left out).
    int nextLine();
    /// The line has taken its two rows.
    void lineWritten() { row_ += linesHeight; }

    int page() const { return page_; }
    print::PlacedText& out() { return out_; }

    /// " T O T A L ", a rule of "=" and ">>>" one row below the last line (on row 0 of a sheet without pages), the
    /// grand total, already formatted, in the total column.
    void writeTotal(const std::string& total);

private:
    static constexpr int linesHeight = 2;
    /// The line counter starts past the page, so that the first line comes after a header.
    static constexpr int rowAtStart = 60;
    static constexpr int lastRowOfPage = 55;

    Header header_;
    print::PlacedText out_;
    int row_ = rowAtStart;
    int page_ = 0;
};

}  // namespace orvak::printing::size_grid
