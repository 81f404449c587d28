#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/forms/row_source.h"
#include "platform/tables/table.h"

namespace orvak::lookups {

/// A table's rows for a grid. Only the rows on show are read, so the size of the table does not matter.
///
/// It starts on the first row. A search that finds nothing leaves it on no row.
class TableRows : public forms::RowSource {
public:
    using Test = std::function<bool(const tables::Row&)>;

    /// In the order of the index, or in stored order without one.
    explicit TableRows(const tables::Table& table, const tables::IndexDef* order = nullptr);
    /// Some of the table's rows: `{items, items.matching(byNota, nota)}`.
    TableRows(tables::Table table, tables::Rows rows);

    tables::Table& table() { return table_; }
    bool hasRow() const { return onRow_; }
    /// A blank row when there is none. Valid until the next move.
    const tables::Row& current() const { return onRow_ ? cursor_.row() : blank_; }
    /// The current row as the grid last showed it, or as it is now when it was not on show: what a deletion asked of
    /// the user holds to.
    const tables::Row& currentAsShown() const;
    /// The same, or nothing when the grid stands on no row: what a question asked now is about.
    std::optional<tables::Row> shownRow() const;
    /// For a column that only shows the field.
    template <typename T>
    forms::Binding<T> field(const tables::Field<T>& field) const {
        return [this, field] { return current()[field]; };
    }

    /// Shows all rows of that index, staying on the current row if it is among them.
    void orderBy(const tables::IndexDef& order);
    /// Shows only the rows that pass the test now, from the first. False, and nothing changes, when none does.
    bool narrow(const Test& test);
    /// Undoes `narrow`.
    void widen();

    /// To the first row whose key begins with `key` or comes after it. Needs an index.
    bool seek(const tables::KeyValues& key);
    /// To the first row that passes the test. It may read the whole table.
    bool findFirst(const Test& test);

    /// Writes to the current row. Fails, changing nothing, when another terminal holds it, or has saved or removed it
    /// since it was read; the row is then read afresh.
    Result<void> change(const std::function<void(tables::Row&)>& edit);
    /// Adds a blank row to the table and stands on it, showing it among the narrowed rows too: the others stay out.
    void append();
    /// The same with that row, such as a screen's first row to type into: it is this grid's own, as `dropAddedRows`
    /// takes it.
    void append(const tables::Row& row);
    /// The row that a deletion leaves to type into, in place of a blank one: the screen's own, which it shows also
    /// while narrowed.
    void leaveToTypeInto(tables::Row row) { toTypeInto_ = std::move(row); }
    /// What a deletion leaves behind in a grid that it empties.
    enum class Leaving {
        /// A blank row to type into: see `data::removeKeepingARow`.
        aRowToTypeInto,
        /// Nothing: the row goes, and no other comes.
        nothing,
    };
    /// Deletes `asShown`, the row as the user saw it when he asked (`shownRow`), and stands on a neighbour; where he
    /// asked on no row, nothing goes. Fails like `change` when that row has gone or changed since: another row never
    /// goes in its place. The grid stands then where the table leaves it.
    Result<void> remove(const std::optional<tables::Row>& asShown, Leaving leaving = Leaving::aRowToTypeInto);
    /// At leaving: takes away the rows that this grid added (Down past the last row, a screen's first row, the row
    /// that a deletion leaves) and that `unfilled` finds empty, each only as this station last knew it, as it added it
    /// or last wrote it. One that another station has typed into, held or removed since, whether or not this station
    /// has shown that, is not this station's to take: it stays as it is. A row that this grid did not add is never
    /// taken, however empty: another station may be typing into it.
    void dropAddedRows(const Test& unfilled);
    /// The same, where the row that the grid stands on is judged by `currentUnfilled` instead. A refusal to take that
    /// one away, as another station typed into it, held or removed it, is answered for the user to be told.
    Result<void> dropAddedRows(const Test& unfilled, const Test& currentUnfilled);

    bool first() override;
    bool last() override;
    bool next() override;
    bool previous() override;
    std::optional<Bookmark> position() const override;
    void moveTo(std::optional<Bookmark> position) override;
    /// Steps off a current row that is gone, to the next, the one before or the last, and answers that it was
    /// deleted.
    bool settle() override;
    /// Tells which deletions were this station's own acts, such as the counter's cancelling of a line beside its list.
    void knowOwnRemovals(std::function<bool(tables::RecordNumber)> removedHere) {
        removedHere_ = std::move(removedHere);
    }
    const std::function<bool(tables::RecordNumber)>& ownRemovals() const { return removedHere_; }
    /// That the row was deleted: elsewhere, unless this station took it out itself.
    std::optional<std::string> goneNotice() const override;
    /// That the row on show was deleted or saved elsewhere since the grid read it.
    std::optional<std::string> changedSinceShown() const override;
    bool takeRefusal() override { return std::exchange(refused_, false); }
    /// Keeps the row as it is shown, which `change` then writes over only while it is still so.
    void editing() override;
    /// That the row kept at `editing` was deleted or saved elsewhere since.
    std::optional<std::string> changedSinceEditing() const override;
    void pageBegins() override;
    void rowShown() override;
    /// Holds each field of the row as read to show it against the same row when last asked.
    bool takeStoredChange() override;

private:
    using Numbers = std::vector<tables::RecordNumber>;

    /// The rows that pass, narrowed or not, in the order shown. Some may be ones that the index leaves out.
    Numbers passing(const Test& test) const;
    bool isShown(tables::RecordNumber number) const;
    /// Whether any row is left on show.
    bool holdsARow() const;
    void keep(Numbers numbers);
    bool leaveVanishedRow();
    /// After a write over an added row read as `asRead`: what this station knows of it now.
    void keepKnowingAdded(tables::RecordNumber number, const tables::Row& asRead, bool written);
    /// Stands on a row just added, showing it among the narrowed ones too.
    void standOnAdded(tables::RecordNumber number);
    bool stepAmongKept(std::ptrdiff_t from, int step);
    /// Notes a write or deletion refused because its row went or changed since it was read.
    Result<void> noted(Result<void> done);

    tables::Table table_;
    const tables::IndexDef* order_ = nullptr;
    tables::Rows rows_;
    tables::Cursor cursor_;
    tables::Row blank_;
    std::optional<tables::Row> toTypeInto_;
    bool onRow_ = false;
    /// The current row as it was when the user began to type over it: the grid reads its rows afresh as it draws.
    std::optional<tables::Row> edited_;
    /// The rows on show as the grid last read them. A row is read afresh when the grid steps onto it, as a click on
    /// it does, but what the user saw, typed over and deleted is this.
    std::unordered_map<tables::RecordNumber, tables::Row> shown_;
    /// The current row as it was when `takeStoredChange` last asked.
    std::optional<tables::Row> told_;
    /// The rows that this grid added, as this station last knew them: as added, or as it last wrote them.
    std::unordered_map<tables::RecordNumber, tables::Row> added_;
    /// While narrowed: the rows on show, and the place of each among them.
    Numbers kept_;
    std::unordered_map<tables::RecordNumber, std::ptrdiff_t> places_;
    /// Set by a write or deletion refused since `takeRefusal`.
    bool refused_ = false;
    /// The row last found gone, by `settle` or a move to it, and whether this station took it out.
    std::optional<tables::RecordNumber> vanished_;
    std::function<bool(tables::RecordNumber)> removedHere_;
};

}  // namespace orvak::lookups
