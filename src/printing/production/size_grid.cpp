/*
 * Lays out the parts that the size-grid prints share: the grade's labels, the heading rows, the
 * box of fixed sizes and the paging. A print asks for the next line's row, writes there and
 * reports the line as written; the total comes last, since it is placed from the row then reached.
 */
#include "printing/production/size_grid.h"

#include "data/tables/grade.h"
#include "platform/base/text.h"

namespace orvak::printing::size_grid {
namespace {

constexpr int fixedSizesRow = 7;
constexpr int fixedSizesColumn = 43;
constexpr int totalTitleColumn = 10;
constexpr int totalColumn = 122;
constexpr std::size_t totalRuleWidth = 83;

Labels blankLabels() {
    Labels labels;
    labels.fill(std::string(data::grade::tam1.width, ' '));
    return labels;
}

}  // namespace

Grade gradeOf(const common::Station& station) {
    Grade grade{blankLabels(), blankLabels()};
    for (const tables::Row& row : station.open(data::grade::table).rows()) {
        // Only two rows give labels, but the count goes on, so a grade of three rows answers 3.
        if (grade.rows < 2) {
            Labels& labels = grade.rows == 0 ? grade.first : grade.second;
            for (int size = 1; size <= printedSizes; ++size) {
                labels.at(static_cast<std::size_t>(size - 1)) = row.padded(data::grade::tamN[size]);
            }
        }
        ++grade.rows;
    }
    for (const std::string& label : grade.second) grade.secondLabelled = grade.secondLabelled || !isBlank(label);
    return grade;
}

std::string headingRow(std::string_view columns, const Labels& labels, std::string_view ending) {
    std::string text{columns};
    text += labels.front();
    for (std::size_t size = 1; size < labels.size(); ++size) text += "|  " + labels.at(size);
    return text + std::string{ending};
}

void writeFixedSizes(print::PlacedText& out, const FixedSizes& box) {
    out.at(fixedSizesRow, fixedSizesColumn, box.rule);
    out.at(fixedSizesRow + 1, fixedSizesColumn, box.numbers);
    out.at(fixedSizesRow + 2, fixedSizesColumn, box.rule);
    out.at(fixedSizesRow + 3, fixedSizesColumn, box.letters);
}

int Pages::nextLine() {
    // The test precedes the line, so a line may still begin on row 54 with its rule on 55. The
    // starting row of 60 makes the first call write the header of page 1.
    if (row_ >= lastRowOfPage) row_ = header_(out_, ++page_);
    return row_;
}

void Pages::writeTotal(const std::string& total) {
    // Without a page the counter still holds its starting value, which is no row of the sheet.
    const int row = page_ > 0 ? row_ + 1 : 0;
    out_.at(row, totalTitleColumn, " T O T A L ", std::string(totalRuleWidth, '='), ">>>");
    out_.at(row, totalColumn, total);
}

}  // namespace orvak::printing::size_grid
