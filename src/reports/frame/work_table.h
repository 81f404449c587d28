#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print/report.h"

// A report's rows, kept in memory: what the stored work tables of old were, with each value cut and rounded as its
// field would have stored it. Nothing is written to a shared folder, so two stations never meet here.
namespace orvak::reports {

/// One column of a work table: a text of `width` characters, a number of `decimals` places, or a date.
struct WorkField {
    enum class Kind { text, number, date };

    std::string name;
    Kind kind = Kind::text;
    int width = 0;
    int decimals = 0;
};

WorkField textField(std::string name, int width);
WorkField numberField(std::string name, int width, int decimals = 0);
WorkField dateField(std::string name);

/// Rows of values in declared fields. A value is stored as its field keeps it: a text cut to the width, a number
/// rounded to the decimals. Rows keep the order in which they were added until they are sorted.
class WorkTable {
public:
    using Row = std::vector<print::Value>;

    explicit WorkTable(std::vector<WorkField> fields);

    /// A new row of blanks, zeros and empty dates.
    Row& append();
    /// Stores into a field of a row of this table, by the field's position.
    void store(Row& row, std::size_t field, const print::Value& value) const;
    /// As `store`, cutting or rounding as it does, but with no generic value made on the way: for the lines of a
    /// report of a hundred thousand products.
    void storeText(Row& row, std::size_t field, std::string_view text) const;
    void storeNumber(Row& row, std::size_t field, Decimal number) const;
    /// Adds to a number field, rounding the result as the field does.
    void add(Row& row, std::size_t field, Decimal amount) const;

    const std::vector<WorkField>& fields() const { return fields_; }
    std::vector<Row>& rows() { return rows_; }
    const std::vector<Row>& rows() const { return rows_; }
    std::size_t size() const { return rows_.size(); }

    /// The field names and the rows, as the report engine and the spreadsheet take them.
    print::Rows printRows() const;
    /// Only the named fields, in the order named: the spreadsheet of chosen columns.
    print::Rows printRows(const std::vector<std::string>& columns) const;
    /// The position of a field; an unknown name is an error of the program.
    std::size_t fieldNamed(std::string_view name) const;

private:
    print::Value keptAs(std::size_t field, const print::Value& value) const;

    std::vector<WorkField> fields_;
    std::vector<Row> rows_;
};

/// `=` between texts as the stored reports compare them: a bound shorter than the value is a prefix test, so an
/// empty bound matches all. A bound as long as the value, blanks and all, must match whole: a blank code of full
/// width matches only blank codes.
bool matchesBound(std::string_view value, std::string_view bound);

/// The rows that pass `keep`, in their order.
template <class Row, class Keep>
std::vector<Row> filtered(const std::vector<Row>& rows, Keep keep) {
    std::vector<Row> kept;
    std::ranges::copy_if(rows, std::back_inserter(kept), keep);
    return kept;
}

/// Orders by a key; rows of one key keep the order they had, as an index over a table reads them.
template <class Row, class KeyOf>
void sortStably(std::vector<Row>& rows, KeyOf keyOf) {
    std::ranges::stable_sort(rows, [&](const Row& one, const Row& other) { return keyOf(one) < keyOf(other); });
}

/// Over rows ordered by a key: one row for each run of consecutive rows with the same key. The run's first row
/// stands for it, and `add(total, row)` takes in each of the others, so sums are exact until they are stored.
template <class Row, class KeyOf, class Add>
std::vector<Row> totalsByRuns(const std::vector<Row>& rows, KeyOf keyOf, Add add) {
    std::vector<Row> totals;
    for (const Row& row : rows) {
        if (!totals.empty() && keyOf(totals.back()) == keyOf(row)) {
            add(totals.back(), row);
        } else {
            totals.push_back(row);
        }
    }
    return totals;
}

}  // namespace orvak::reports
