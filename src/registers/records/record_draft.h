#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "common/stock/posting_journal.h"
#include "lookups/engine/list_beside.h"
#include "platform/forms/panel.h"
#include "platform/tables/table.h"

namespace orvak::registers {

/// A row that a save appends to another table beside the record, such as its line in the audit log.
struct RowAlongside {
    const tables::TableDef* table;
    tables::Row row;
};

/// The record on a screen, which reaches its table only when it is saved.
///
/// A save writes the fields that were bound, set or carried, and leaves the others as other terminals have made them.
/// Over the row that it loaded, it writes only while those fields are still as they were loaded: a record that another
/// terminal saved or removed meanwhile is told to the user, and nothing is written over it.
class RecordDraft {
public:
    /// Starts blank. `byCode` is the table's index on `code`.
    RecordDraft(tables::Table table, const tables::IndexDef& byCode, const tables::TextField& code);

    /// Rows alongside are written under this journal, with the record or not at all, and `settleSave` finishes or
    /// takes back a save that a kill cut short. `own` is the draft's table.
    void journalTo(const common::Station& station, const tables::TableDef& own, os::Path journal);
    static void settleSave(common::Station& station, const os::Path& journal,
                           std::span<const tables::TableDef* const> ownTables);

    const tables::Table& table() const { return table_; }
    const tables::Row& row() const { return row_; }
    std::string code() const { return row_[code_]; }
    template <typename T>
    T operator[](const tables::Field<T>& field) const {
        return row_[field];
    }

    /// The stored row of the draft's code. A blank code names none.
    std::optional<tables::Row> stored() const;
    /// The stored row that a save would change now; none for a new record. Fails, with the message for the user, when
    /// the record that was loaded has since been saved or removed by another terminal.
    Result<std::optional<tables::Row>> saveTarget() const;
    /// The code of the row that was added to the table last.
    std::string lastCodeAdded() const;

    /// Changes whenever the draft takes another record, loaded or blank: what the lists beside the screen belong to.
    int generation() const { return generation_; }
    /// Binds F2 in a field of the record to a list beside the screen that belongs to the record at its opening
    /// (`lookupBesideRecord`).
    void lookupBeside(forms::TextField& field, lookups::ListBeside::Maker make, lookups::HandOver handOver);
    void lookupBeside(forms::TextField& field, lookups::ListBeside::Maker make, const tables::TextField& key) {
        lookupBeside(field, std::move(make), lookups::HandOver{.key = key});
    }

    void load(const tables::Row& row);
    void clear();
    void clearAllButCode();
    /// A field shown in capitals takes the value in capitals, as it shows it.
    void set(const tables::FieldSpec& field, const tables::Value& value);
    /// Saves these fields too, though nothing on the screen shows them.
    void carry(std::initializer_list<tables::FieldSpec> fields);

    /// Each writes the rows alongside after the record, under the journal. Both saves answer the row as it was
    /// written. A change fails, writing nothing, while another terminal holds the row, or as `saveTarget` does.
    Result<tables::Row> saveOver(const tables::Row& stored, std::span<const RowAlongside> alongside = {});
    tables::Row saveAsNew(std::span<const RowAlongside> alongside = {});
    /// Deletes the stored row; fails as a change does.
    Result<void> remove(const tables::Row& stored, std::span<const RowAlongside> alongside = {});

    template <typename T>
    forms::Binding<T> bind(const tables::Field<T>& field) {
        carry({field});
        forms::Binding<T> binding{[this, field] { return row_[field]; },
                                  [this, field](const T& value) { row_.set(field, value); }};
        return binding.keeping(field);
    }
    /// Adds a box for the field: as long as the field, unless a `length` is given.
    forms::TextField& text(forms::Panel& panel, std::string caption, const tables::TextField& field, int length = 0);
    /// Likewise, in capitals: what the record keeps of the field is what it shows, whether typed, loaded or set.
    forms::TextField& capitals(forms::Panel& panel, std::string caption, const tables::TextField& field,
                               int length = 0);
    /// Likewise under a mask, whose punctuation is not stored.
    forms::TextField& digits(forms::Panel& panel, std::string caption, const tables::TextField& field,
                             std::string mask);

private:
    struct Journal {
        const common::Station* station;
        const tables::TableDef* own;
        os::Path path;
    };

    /// Whether the draft shows the record that it loaded, and not another that was typed over it.
    bool showsLoaded() const;
    void copyInto(tables::Row& target) const;
    /// Puts the fields shown in capitals into capitals.
    void capitalise();
    /// Writes the record by `write`, then the rows alongside, under the journal when there are any.
    void writeWith(std::span<const RowAlongside> alongside, const std::function<void(common::PostingJournal&)>& note,
                   const std::function<void()>& write);

    tables::Table table_;
    const tables::IndexDef& byCode_;
    tables::TextField code_;
    tables::Row row_;
    /// The stored row as it was loaded; none for a new record.
    tables::Row loaded_;
    std::vector<tables::FieldSpec> written_;
    std::vector<tables::TextField> capitals_;
    std::optional<Journal> journal_;
    int generation_ = 0;
};

}  // namespace orvak::registers
