/*
 * Carries out the calls on an open table through the Store that all copies of a Table share.
 * Reading calls turn an index and a key into a Selection, and the Rows made from it do the reading
 * once they are visited. A change to stored rows under shared use goes in a fixed order: the
 * opening's refusal, the lock, a fresh read, the change, the column guard, then the write.
 * Exclusive use goes without the locks and gathers large writes into a batch. A row that is held,
 * gone or changed comes back as an error in a Result, while the appends throw what the guard
 * refuses.
 */
#include "platform/tables/table.h"

#include <algorithm>
#include <stdexcept>

#include "platform/tables/engine/row_bytes.h"
#include "platform/tables/engine/walk.h"
#include "platform/tables/held_rows.h"

namespace orvak::tables {
namespace {

using LastValue = KeyMaker::LastValue;

/// No row has this number, so its lock can guard the adding of a table's first row.
constexpr RecordNumber firstRowGuard = 0;
// Limits how many copied rows `appendInGroups` holds in memory, and is also the size above which a
// span is worth a batch.
constexpr std::size_t rowsPerAppend = 500;

Error held() {
    return {ErrorNumber::rowInUse, "Registro em uso em outro terminal"};
}

Error missing() {
    return {ErrorNumber::recordOutOfRange, "Registro não encontrado"};
}

// The same bytes serve as both ends, which selects the keys that begin with them. A key that is
// reported as cut selects no row at all.
Selection keysBeginning(Store& store, const IndexDef& index, const KeyValues& key, LastValue last) {
    const KeyMaker::Sought sought = store.index(index).keys.sought(key, last);
    return {.index = &index, .low = sought.bytes, .high = sought.bytes, .none = sought.cut};
}

void appendInGroups(Store& store, const Rows& rows) {
    std::vector<Row> group;
    for (const Row& row : rows) {
        group.push_back(row);
        // The exchange hands the full group over and leaves an empty one to fill, so no more than
        // 500 copies are held here: 1200 rows go as 500, 500 and 200.
        if (group.size() == rowsPerAppend) store.append(std::exchange(group, {}));
    }
    // The group is empty here if there were no rows or their number is a multiple of 500, so the
    // store must accept an append of nothing.
    store.append(group);
}

bool sameContent(const Row& one, const Row& other) {
    // Memos are compared beside the row's bytes, so that a change to either one counts.
    return RowBytes::of(one) == RowBytes::of(other) && RowBytes::memos(one) == RowBytes::memos(other);
}

/// What the guard of the opening refuses of the change to any of the rows (`ColumnGuard`), asked before the first is
/// written.
const Error* refusalOfChange(const Store& store, const Rows& rows, const std::function<void(Row&)>& change) {
    // Without a guard the extra pass is spared. With one, `change` runs here on copies and again
    // when the rows are written, so it must do the same both times and not count or collect as it
    // goes.
    if (!store.guardsColumns()) return nullptr;
    for (const Row& row : rows) {
        Row changed = row;
        change(changed);
        if (const Error* refused = store.columnRefusal(changed, &row)) return refused;
    }
    return nullptr;
}

void updateInBatch(Store& store, const Rows& rows, const std::function<void(Row&)>& change) {
    store.batch([&] {
        // Rows are written while they are being visited. This relies on the promise of Rows that a
        // row whose key was changed is not visited twice.
        for (const Row& row : rows) {
            Row changed = row;
            change(changed);
            const Store::Update update{row.number(), changed};
            if (!sameContent(row, changed)) store.update({&update, 1});
        }
    });
}

Result<void> changeAndCommit(const Store& store, Result<LockedRow> locked, const std::function<void(Row&)>& change) {
    if (!locked) return locked.error();
    // Copied before `change` runs, as the guard needs the old row to tell what has been altered. A
    // refusal returns before the commit, so nothing is written.
    const Row before = *locked;
    change(*locked);
    if (const Error* refused = store.columnRefusal(*locked, &before)) return *refused;
    locked->commit();
    return {};
}

void requireClosedColumnsBlank(const Store& store, const Rows& rows) {
    if (!store.guardsColumns()) return;
    // Goes over all the rows before the first is appended, so a refusal leaves the table as it
    // was. The null stands for a row that replaces none.
    for (const Row& row : rows) {
        if (const Error* refused = store.columnRefusal(row, nullptr)) throw *refused;
    }
}

// Deleting is an ordinary change to a row, so `remove`, `removeAsRead` and `removeAll` pass this
// to the updates and get their locks and checks.
void markDeleted(Row& row) {
    RowBytes::markDeleted(row, true);
}

}  // namespace

std::vector<Row> notYetHeld(const std::vector<Row>& wanted, std::vector<Row> held) {
    // A row read back from a file need not have the bytes of one made in memory: its fields are compared.
    const auto sameValues = [](const Row& one, const Row& other) {
        // Goes by the columns of `one`, the held row. Each must be in the other row with an equal
        // value, while a column that only the wanted row has is not looked at.
        return std::ranges::all_of(one.layout().columns(), [&](const Column& column) {
            return other.has(column.name) && one.value(column.name) == other.value(column.name);
        });
    };
    std::vector<Row> missing;
    for (const Row& row : wanted) {
        const auto there = std::ranges::find_if(held, [&](const Row& old) { return sameValues(old, row); });
        if (there == held.end()) {
            missing.push_back(row);
        } else {
            // Each held row answers for one wanted row only, so duplicates count: wanting A, A, B
            // while A is held leaves A, B. This is why `held` is taken by value.
            held.erase(there);
        }
    }
    return missing;
}

bool isHeld(const Error& error) {
    return error.number() == ErrorNumber::rowInUse || error.number() == ErrorNumber::accessDenied ||
           error.number() == ErrorNumber::heldByThisProgram;
}

bool isMissing(const Error& error) {
    return error.number() == ErrorNumber::recordOutOfRange;
}

bool isChanged(const Error& error) {
    return error.number() == ErrorNumber::rowChanged;
}

Error removedSinceRead() {
    return {ErrorNumber::recordOutOfRange, "Registro excluido em outro terminal. Não foi possível fazer alteração."};
}

Error changedSinceRead() {
    return {ErrorNumber::rowChanged, "Registro alterado em outro terminal. Não foi possível fazer alteração."};
}

Table::Table(std::shared_ptr<Store> store) : store_{std::move(store)} {}

const os::Path& Table::path() const {
    return store_->data().path();
}

const Layout& Table::layout() const {
    return *store_->data().layout();
}

std::shared_ptr<const Layout> Table::sharedLayout() const {
    return store_->data().layout();
}

int Table::recordCount() const {
    return store_->count();
}

Rows Table::rows() const {
    return {store_, {}};
}

Rows Table::rows(const IndexDef& index) const {
    // An empty key leaves both ends open, so this gives the whole index in its order.
    return matching(index, {});
}

Rows Table::matching(const IndexDef& index, const KeyValues& key) const {
    return {store_, keysBeginning(*store_, index, key, LastValue::whole)};
}

Rows Table::startingWith(const IndexDef& index, const KeyValues& key) const {
    return {store_, keysBeginning(*store_, index, key, LastValue::beginning)};
}

Rows Table::between(const IndexDef& index, const KeyValues& low, const KeyValues& high) const {
    const KeyMaker& keys = store_->index(index).keys;
    return {store_, {&index, keys.sought(low, LastValue::whole).bytes, keys.sought(high, LastValue::whole).bytes}};
}

Rows Table::from(const IndexDef& index, const KeyValues& key) const {
    // Only the low end is set. The last value need only begin its part, so in a text key "CAF"
    // starts at or before "CAFE" and everything after it follows.
    return {store_, {&index, store_->index(index).keys.sought(key, LastValue::beginning).bytes}};
}

std::optional<Row> Table::find(const IndexDef& index, const KeyValues& key) const {
    return matching(index, key).first();
}

std::optional<Row> Table::read(RecordNumber number) const {
    return store_->read(number);
}

Row Table::firstOrBlank() const {
    // The blank row exists only in memory; `lockFirst` is the call that stores one.
    return rows().first().value_or(blank());
}

const std::optional<Error>& Table::writeRefusal() const {
    return store_->refusal();
}

std::optional<Error> Table::guardRefusal(const Row& row, const Row* before) const {
    if (const Error* refused = store_->columnRefusal(row, before)) return *refused;
    return std::nullopt;
}

Row Table::blank() const {
    return Row{store_->data().layout()};
}

RecordNumber Table::append(const Row& row) {
    return store_->append({&row, 1});
}

void Table::appendAll(std::span<const Row> rows) {
    // Every row passes the guard before any is written, so a refusal cannot leave half of them
    // stored.
    for (const Row& row : rows) {
        if (const Error* refused = store_->columnRefusal(row, nullptr)) throw *refused;
    }
    // A span of 500 rows or fewer is a single append even with exclusive use; from 501 it becomes
    // a batch.
    if (store_->data().use() == Use::exclusive && rows.size() > rowsPerAppend) {
        batch([&] { store_->append(rows); });
    } else {
        store_->append(rows);
    }
}

void Table::appendAll(const Rows& rows) {
    requireClosedColumnsBlank(*store_, rows);
    // A batch whatever the number of rows, since counting them would mean visiting them all first.
    if (store_->data().use() == Use::exclusive) {
        batch([&] { appendInGroups(*store_, rows); });
    } else {
        appendInGroups(*store_, rows);
    }
}

Result<LockedRow> Table::lock(RecordNumber number, Patience patience) {
    // Row 0 does not exist, but its lock is in use as the guard in `lockFirst`, so it must not be
    // handed out here.
    if (number < 1) return missing();
    if (!store_->lockRow(number, patience)) return held();
    LockedRow locked{store_, number};
    // Read only once the lock is held: a row read earlier could be changed by another terminal
    // before the lock was won.
    std::optional<Row> row = read(number);
    if (!row) return missing();
    // Assigns the Row part alone, so the LockedRow keeps its store and the number it locked.
    static_cast<Row&>(locked) = *std::move(row);
    return locked;
}

Result<LockedRow> Table::lock(const Row& row, Patience patience) {
    auto locked = lock(row.number(), patience);
    if (!locked) return locked;
    // While an operator looks at a row, nothing keeps the server from packing its table.
    const bool renumbered = RowBytes::numbering(*locked) != RowBytes::numbering(row);
    // After a pack the same number may belong to a different row, so a changed numbering counts as
    // missing. A deleted row is given only to a caller who had already read it as deleted.
    if (renumbered || (locked->deleted() && !row.deleted())) return missing();
    return locked;
}

Result<LockedRow> Table::lockAsRead(const Row& read, std::span<const FieldSpec> fields) {
    auto locked = lock(read);
    // Only a missing row gets the message about deletion; a held one keeps its own error.
    if (!locked) return isMissing(locked.error()) ? removedSinceRead() : locked.error();
    const auto differs = [&](const FieldSpec& field) {
        // A field that either row lacks counts as unchanged.
        return read.has(field) && locked->has(field) && read.value(field) != locked->value(field);
    };
    // With no fields named, any difference counts, memos included. If another terminal changed
    // only `obs`, a caller that names `quant` gets the lock and one that names nothing is refused.
    const bool changed = fields.empty() ? !sameContent(read, *locked) : std::ranges::any_of(fields, differs);
    if (changed) return changedSinceRead();
    return locked;
}

Result<void> Table::checkAsRead(const Row& read) const {
    const std::optional<Row> now = this->read(read.number());
    // Stricter than `lock`: a deleted row fails here even if it was already deleted when it was
    // read. With no lock held, the answer may be out of date as soon as it is given.
    if (!now || now->deleted()) return removedSinceRead();
    if (!sameContent(read, *now)) return changedSinceRead();
    return {};
}

Result<LockedRow> Table::lock(const IndexDef& index, const KeyValues& key, Patience patience) {
    Cursor cursor = matching(index, key).cursor();
    // Each turn starts again from the first match. If rows 4 and 9 match and the holder gives row
    // 4 another key during the wait, `goTo` fails for 4 and the next turn finds 9. It ends when no
    // row matches.
    while (cursor.first()) {
        auto locked = lock(cursor.row().number(), patience);
        // Whoever held the row may have deleted it or given it another key.
        if (!locked || cursor.goTo(locked->number())) return locked;
    }
    return missing();
}

Result<LockedRow> Table::lockFirst(Patience patience) {
    if (const auto first = rows().first()) return lock(*first, patience);

    // Waits by `counterWait` and not by `patience`, since this lock is held only for the check and
    // the append below.
    if (!store_->lockRow(firstRowGuard, counterWait)) return held();
    // The table is asked again under the guard: a terminal that waited here finds the row that the
    // other one added and appends none. Deleted rows do not count, so a table with nothing else
    // gets a blank row too.
    if (const LockedRow guard{store_, firstRowGuard}; empty()) append(blank());
    // Starts over once the guard is out of scope, now that there is a row to find. Should that row
    // be deleted in between, the next round adds another.
    return lockFirst(patience);
}

Result<std::vector<LockedRow>> Table::lockAll(const Rows& rows, Patience patience) {
    std::vector<LockedRow> all;
    Cursor cursor = rows.cursor();
    for (const Row& row : rows) {
        auto locked = lock(row.number(), patience);
        // Leaving here drops the rows gathered so far and their locks with them, which gives the
        // all or none.
        if (!locked) return locked.error();
        // A row may have left the selection before its lock was won. Such a row is passed over,
        // and its lock ends with this turn of the loop.
        if (cursor.goTo(row.number())) all.push_back(*std::move(locked));
    }
    return all;
}

Result<void> Table::update(const Row& row, const std::function<void(Row&)>& change) {
    // Asked before the lock, so an opening that may not write does not wait for a row in vain.
    if (const std::optional<Error>& refused = writeRefusal()) return *refused;
    return changeAndCommit(*store_, lock(row), change);
}

Result<void> Table::updateAsRead(const Row& read, const std::function<void(Row&)>& change) {
    if (const std::optional<Error>& refused = writeRefusal()) return *refused;
    return changeAndCommit(*store_, lockAsRead(read), change);
}

Result<void> Table::updateAll(const Rows& rows, const std::function<void(Row&)>& change) {
    if (const std::optional<Error>& refused = writeRefusal()) return *refused;
    if (store_->data().use() == Use::exclusive) {
        // A batch writes row by row, so the guard has to pass all of them before it begins.
        if (const Error* refused = refusalOfChange(*store_, rows, change)) return *refused;
        updateInBatch(*store_, rows, change);
        return {};
    }
    auto locked = lockAll(rows);
    if (!locked) return locked.error();
    std::vector<Store::Update> updates;
    for (LockedRow& row : *locked) {
        const Row before = row;
        change(row);
        if (const Error* refused = store_->columnRefusal(row, &before)) return *refused;
        // The number comes from the lock, not from the row that `change` had in its hands. Nothing
        // is written until all rows have passed the guard.
        updates.push_back({row.locked_, row});
    }
    if (!updates.empty()) store_->update(updates);
    return {};
}

void Table::commitAll(std::span<LockedRow> rows) {
    std::vector<Store::Update> updates;
    for (LockedRow& row : rows) {
        // Checked for each row before any is written. Rows locked through a copy of this Table
        // pass, because copies share the store.
        if (row.store_ != store_) throw std::logic_error{"a row locked through another table"};
        updates.push_back({row.locked_, row});
    }
    if (!updates.empty()) store_->update(updates);
}

Result<void> Table::remove(const Row& row) {
    return update(row, markDeleted);
}

Result<void> Table::removeAsRead(const Row& read) {
    return updateAsRead(read, markDeleted);
}

Result<void> Table::removeAll(const Rows& rows) {
    return updateAll(rows, markDeleted);
}

std::string Table::damage() const {
    // Held until the text to return has been made.
    const DataFile::Latch latch{store_->data(), os::LockMode::shared};
    return store_->data().damage();
}

std::vector<std::string> Table::salvage() {
    return store_->salvage();
}

void Table::tidy() {
    store_->tidy();
}

std::vector<std::string> Table::reindex() {
    // Salvage comes first, so that the indexes are built over the rows that remain after it.
    std::vector<std::string> salvaged = salvage();
    for (const IndexDef* index : store_->indexDefinitions()) reindex(*index);
    return salvaged;
}

void Table::reindex(const IndexDef& index) {
    store_->reindex(store_->index(index));
}

void Table::batch(const std::function<void()>& work) {
    store_->batch(work);
}

void Table::pack() {
    // Rebuilds the table with its own fields. Deleted rows drop out because the copying reads
    // `rows()`, which hides them, and the others are numbered afresh as they are appended.
    restructure(layout().fields(), layout().level());
}

void Table::clear() {
    store_->clear();
}

void Table::restructure(std::span<const FieldSpec> fields, Level level, std::span<const Row> rowsIfNone) {
    // Asked while the old file is still in place. A table whose rows are all deleted counts as
    // empty, so it gets `rowsIfNone` too.
    const bool keepsNone = empty();
    store_->replace(Layout{fields, level}, [&](Store& aside) {
        // `rows()` still reads the old table here, while `aside` is the new one being filled.
        appendInGroups(aside, rows());
        if (keepsNone) aside.append(rowsIfNone);
    });
}

}  // namespace orvak::tables
