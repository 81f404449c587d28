/*
 * Keeps the row being edited, the row as it was loaded, and the list of fields that a save may
 * write. Screen boxes edit the first through bindings; a change locks the stored row, copies the
 * listed fields onto it and commits. `saveTarget` is asked before the user confirms, and its
 * answer tells the screen whether to call `saveOver` or `saveAsNew`. Taking another record raises
 * a generation number, by which lists beside the screen notice that theirs is gone.
 */
#include "registers/records/record_draft.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/text.h"
#include "registers/records/record_fields.h"

namespace orvak::registers {

using tables::FieldSpec;
using tables::Row;

// `byCode` is kept as a reference, so the index definition must outlive the draft. The code is the
// first of the written fields, so a save writes it even if no box is bound to it.
RecordDraft::RecordDraft(tables::Table table, const tables::IndexDef& byCode, const tables::TextField& code)
    : table_{std::move(table)}, byCode_{byCode}, code_{code}, row_{table_.blank()}, written_{code} {}

void RecordDraft::journalTo(const common::Station& station, const tables::TableDef& own, os::Path journal) {
    journal_ = Journal{&station, &own, std::move(journal)};
}

void RecordDraft::settleSave(common::Station& station, const os::Path& journal,
                             std::span<const tables::TableDef* const> ownTables) {
    common::PostingJournal::settle(station, journal, ownTables);
}

std::optional<Row> RecordDraft::stored() const {
    return isBlank(code()) ? std::nullopt : table_.find(byCode_, code());
}

// Record number 0 means that nothing was loaded. With "01001" loaded and "01009" typed over it
// this is false, and the draft then goes by the row stored under the typed code.
bool RecordDraft::showsLoaded() const {
    return loaded_.number() != 0 && loaded_.value(code_) == row_.value(code_);
}

Result<std::optional<Row>> RecordDraft::saveTarget() const {
    if (!showsLoaded()) return stored();
    // Asked before the user confirms, so that he hears of it first; the save asks again under its lock, and tells
    // of a row that another terminal holds now.
    tables::Table table = table_;
    auto asLoaded = table.lockAsRead(loaded_, written_);
    if (!asLoaded && tables::isHeld(asLoaded.error())) return stored();
    if (!asLoaded) return asLoaded.error();
    return std::optional<Row>{Row{*asLoaded}};
}

std::string RecordDraft::lastCodeAdded() const {
    return table_.rows().last().value_or(Row{})[code_];
}

void RecordDraft::load(const Row& row) {
    row_ = table_.blank().copyFrom(row);
    capitalise();
    // Keeps the row as stored, not as capitalised: `lockAsRead` compares it with the table, and an
    // "sp" shown as "SP" would otherwise look like another terminal's change.
    loaded_ = row;
    ++generation_;
}

void RecordDraft::lookupBeside(forms::TextField& field, lookups::ListBeside::Maker make, lookups::HandOver handOver) {
    lookupBesideRecord(field, std::move(make), std::move(handOver), [this] { return generation_; });
}

void RecordDraft::clear() {
    row_ = table_.blank();
    loaded_ = Row{};
    ++generation_;
}

void RecordDraft::clearAllButCode() {
    // The right side is evaluated first, so `code()` still reads the old row.
    row_ = table_.blank().set(code_, code());
    loaded_ = Row{};
    ++generation_;
}

void RecordDraft::set(const FieldSpec& field, const tables::Value& value) {
    carry({field});
    row_.setValue(field, value);
    capitalise();
}

void RecordDraft::capitalise() {
    for (const tables::TextField& field : capitals_) row_.set(field, upper(row_[field]));
}

// A field already listed is recognised by its id and skipped, so binding it twice does no harm.
void RecordDraft::carry(std::initializer_list<FieldSpec> fields) {
    for (const FieldSpec& field : fields) {
        if (std::ranges::find(written_, field.id, &FieldSpec::id) == written_.end()) written_.push_back(field);
    }
}

Result<Row> RecordDraft::saveOver(const Row& stored, std::span<const RowAlongside> alongside) {
    auto locked = showsLoaded() ? table_.lockAsRead(loaded_, written_) : table_.lock(stored);
    if (!locked) return locked.error();
    // Starting from the row read under the lock keeps the fields that this draft does not write as
    // they stand in the table now.
    Row after = *locked;
    copyInto(after);
    writeWith(
        alongside, [&](common::PostingJournal& journal) { journal.change(*journal_->own, *locked, after); },
        [&] {
            locked->copyFrom(after);
            locked->commit();
        });
    // A second save of the same record is compared with what was just written, not with the first
    // loading.
    loaded_ = *locked;
    return Row{*locked};
}

Row RecordDraft::saveAsNew(std::span<const RowAlongside> alongside) {
    Row added = table_.blank();
    copyInto(added);
    tables::RecordNumber number = 0;
    writeWith(
        alongside,
        [&](common::PostingJournal& journal) { journal.append(*journal_->own, table_.recordCount(), added); },
        [&] { number = table_.append(added); });
    return table_.read(number).value_or(added);
}

Result<void> RecordDraft::remove(const Row& stored, std::span<const RowAlongside> alongside) {
    // What another terminal saved since the record was found is told, not deleted unseen.
    auto locked = showsLoaded() ? table_.lockAsRead(loaded_, written_) : table_.lock(stored);
    if (!locked) return locked.error();
    writeWith(
        alongside, [&](common::PostingJournal& journal) { journal.remove(*journal_->own, *locked); },
        [&] { locked->remove(); });
    return {};
}

// The order matters: the journal is written before the first table changes and removed only after
// the last append, so a save cut short between leaves a file for `settleSave`. Without rows
// alongside, `note` is never called, so a draft that keeps no journal can still save.
void RecordDraft::writeWith(std::span<const RowAlongside> alongside,
                            const std::function<void(common::PostingJournal&)>& note,
                            const std::function<void()>& write) {
    if (alongside.empty()) return write();
    if (!journal_) throw std::logic_error{"rows alongside a record that keeps no journal"};

    const common::Station& station = *journal_->station;
    std::vector<tables::Table> others;
    common::PostingJournal journal;
    note(journal);
    for (const RowAlongside& row : alongside) {
        journal.append(*row.table, others.emplace_back(station.open(*row.table)).recordCount(), row.row);
    }
    journal.write(station, journal_->path);
    write();
    for (std::size_t at = 0; at < alongside.size(); ++at) others[at].append(alongside[at].row);
    station.files().remove(journal_->path);
}

void RecordDraft::copyInto(Row& target) const {
    for (const FieldSpec& field : written_) target.setValue(field, row_.value(field));
}

forms::TextField& RecordDraft::text(forms::Panel& panel, std::string caption, const tables::TextField& field,
                                    int length) {
    return panel.text(std::move(caption), bind(field), length > 0 ? length : field.width);
}

forms::TextField& RecordDraft::capitals(forms::Panel& panel, std::string caption, const tables::TextField& field,
                                        int length) {
    capitals_.push_back(field);
    // The record may already hold a value when this box is added.
    capitalise();
    return text(panel, std::move(caption), field, length).upper();
}

forms::TextField& RecordDraft::digits(forms::Panel& panel, std::string caption, const tables::TextField& field,
                                      std::string mask) {
    return panel.masked(std::move(caption), bind(field), std::move(mask)).bare();
}

}  // namespace orvak::registers
