#include "lookups/engine/table_rows.h"

#include <algorithm>

#include "data/grid_rows.h"
#include "platform/base/text.h"
#include "platform/tables/row_changes.h"

namespace orvak::lookups {
namespace {

using tables::RecordNumber;
using tables::Row;

/// A text that sorts as the row does in the index.
std::string sortKey(const Row& row, const tables::IndexDef& index) {
    std::string key;
    for (const tables::KeyPart& part : index.key) {
        const tables::Value value = row.value(part.field);
        const std::string text = part.upper ? upper(value.text()) : value.text();
        const auto width = static_cast<std::size_t>(part.left > 0 ? part.left : part.field.width);
        key += value.is<Decimal>() ? padLeft(text, width) : padRight(text, width);
    }
    return key;
}

}  // namespace

TableRows::TableRows(const tables::Table& table, const tables::IndexDef* order)
    : TableRows{table, order ? table.rows(*order) : table.rows()} {
    order_ = order;
}

TableRows::TableRows(tables::Table table, tables::Rows rows)
    : table_{std::move(table)}, rows_{std::move(rows)}, cursor_{rows_.cursor()}, blank_{table_.blank()} {
    onRow_ = cursor_.first();
}

void TableRows::orderBy(const tables::IndexDef& order) {
    if (order_ == &order) return;
    const auto before = position();
    order_ = &order;
    rows_ = table_.rows(order);
    cursor_ = rows_.cursor();
    if (!kept_.empty()) keep(passing([this](const Row& row) { return isShown(row.number()); }));
    moveTo(before);
    if (before && !onRow_) first();
}

bool TableRows::narrow(const Test& test) {
    Numbers numbers = passing(test);
    tables::Cursor probe = rows_.cursor();
    if (std::ranges::none_of(numbers, [&](RecordNumber number) { return probe.goTo(number); })) return false;
    keep(std::move(numbers));
    return first();
}

void TableRows::widen() {
    keep({});
}

bool TableRows::seek(const tables::KeyValues& key) {
    onRow_ = cursor_.seek(key);
    while (onRow_ && !isShown(cursor_.row().number())) onRow_ = cursor_.next();
    return onRow_;
}

bool TableRows::findFirst(const Test& test) {
    onRow_ = std::ranges::any_of(passing(test),
                                 [this](RecordNumber number) { return isShown(number) && cursor_.goTo(number); });
    return onRow_;
}

Result<void> TableRows::change(const std::function<void(Row&)>& edit) {
    // Only over the row as the user saw it: what another terminal saved since is not written over unseen.
    const bool typedOver = edited_ && edited_->number() == current().number();
    const Row asRead = typedOver ? *edited_ : currentAsShown();
    const Result<void> written = noted(table_.updateAsRead(asRead, edit));
    edited_.reset();
    const RecordNumber number = current().number();
    keepKnowingAdded(number, asRead, written.ok());
    if (onRow_ && !cursor_.goTo(number)) leaveVanishedRow();
    // What this station wrote, or found saved elsewhere, is the row as it knows it now.
    if (onRow_ && current().number() == number && shown_.contains(number)) shown_.insert_or_assign(number, current());
    return written;
}

void TableRows::append() {
    append(blank_);
}

void TableRows::append(const Row& row) {
    standOnAdded(table_.append(row));
}

void TableRows::keepKnowingAdded(RecordNumber number, const Row& asRead, bool written) {
    const auto added = added_.find(number);
    if (added == added_.end()) return;
    // Another station typed into it since this one knew it, and this one saw that: it is no longer only its own.
    if (!tables::unchangedSince(added->second, asRead)) {
        added_.erase(added);
        return;
    }
    if (written && onRow_ && current().number() == number) added->second = current();
}

void TableRows::dropAddedRows(const Test& unfilled) {
    static_cast<void>(dropAddedRows(unfilled, unfilled));
}

Result<void> TableRows::dropAddedRows(const Test& unfilled, const Test& currentUnfilled) {
    const std::optional<RecordNumber> standing = onRow_ ? std::optional{current().number()} : std::nullopt;
    Result<void> currentTaken;
    for (const auto& [number, known] : added_) {
        // Shown since as another station typed into it: this station saw that it is no longer only its own.
        const auto shown = shown_.find(number);
        if (shown != shown_.end() && !tables::unchangedSince(known, shown->second)) continue;
        const bool isCurrent = standing == number;
        if (!(isCurrent ? currentUnfilled : unfilled)(known)) continue;
        // Refused when it is gone, changed or held elsewhere: then it is no longer only this station's.
        Result<void> taken = table_.removeAsRead(known);
        if (isCurrent) currentTaken = noted(std::move(taken));
    }
    added_.clear();
    settle();
    return currentTaken;
}

Result<void> TableRows::remove(const std::optional<Row>& asShown, Leaving leaving) {
    if (leaving == Leaving::nothing) {
        const Result<void> removed = noted(asShown ? table_.removeAsRead(*asShown) : Result<void>{});
        settle();
        return removed;
    }
    // What is left is judged by the rows on show: a day narrowed out of a table of other days' rows that loses its
    // last row gets one to type into, though the table still holds others.
    const auto added = data::removeKeepingARow(table_, asShown, toTypeInto_, [this] { return holdsARow(); });
    if (added && *added) {
        standOnAdded(**added);
    } else {
        settle();
    }
    if (!added) return noted(added.error());
    return {};
}

bool TableRows::first() {
    onRow_ = kept_.empty() ? cursor_.first() : stepAmongKept(-1, 1);
    return onRow_;
}

bool TableRows::last() {
    onRow_ = kept_.empty() ? cursor_.last() : stepAmongKept(std::ssize(kept_), -1);
    return onRow_;
}

bool TableRows::next() {
    return onRow_ && (kept_.empty() ? cursor_.next() : stepAmongKept(places_.at(current().number()), 1));
}

bool TableRows::previous() {
    return onRow_ && (kept_.empty() ? cursor_.previous() : stepAmongKept(places_.at(current().number()), -1));
}

std::optional<TableRows::Bookmark> TableRows::position() const {
    return onRow_ ? std::optional<Bookmark>{current().number()} : std::nullopt;
}

void TableRows::moveTo(std::optional<Bookmark> position) {
    const auto number = static_cast<RecordNumber>(position.value_or(0));
    onRow_ = position && isShown(number) && cursor_.goTo(number);
    if (position && !onRow_) vanished_ = number;
}

bool TableRows::settle() {
    if (!onRow_) return false;
    const RecordNumber standing = cursor_.row().number();
    if (cursor_.goTo(standing)) return false;
    vanished_ = standing;
    edited_.reset();
    leaveVanishedRow();
    return true;
}

std::optional<std::string> TableRows::goneNotice() const {
    // The user took it out himself, at a window beside: no other terminal did.
    if (vanished_ && removedHere_ && removedHere_(*vanished_)) {
        return "Registro excluido. Não foi possível fazer alteração.";
    }
    return tables::removedSinceRead().message();
}

std::optional<std::string> TableRows::changedSinceShown() const {
    const auto shown = onRow_ ? shown_.find(current().number()) : shown_.end();
    if (shown == shown_.end()) return std::nullopt;
    const Result<void> stands = table_.checkAsRead(shown->second);
    return stands ? std::nullopt : std::optional{stands.error().message()};
}

void TableRows::editing() {
    edited_ = onRow_ ? std::optional{currentAsShown()} : std::nullopt;
}

std::optional<std::string> TableRows::changedSinceEditing() const {
    if (!onRow_ || !edited_ || edited_->number() != current().number()) return std::nullopt;
    const Result<void> stands = table_.checkAsRead(*edited_);
    return stands ? std::nullopt : std::optional{stands.error().message()};
}

void TableRows::pageBegins() {
    shown_.clear();
}

void TableRows::rowShown() {
    if (onRow_) shown_.insert_or_assign(current().number(), current());
}

bool TableRows::takeStoredChange() {
    if (!onRow_) {
        told_.reset();
        return false;
    }
    const Row& now = currentAsShown();
    const bool changed = told_ && told_->number() == now.number() && !tables::unchangedSince(*told_, now);
    told_ = now;
    return changed;
}

const Row& TableRows::currentAsShown() const {
    const auto shown = onRow_ ? shown_.find(current().number()) : shown_.end();
    return shown != shown_.end() ? shown->second : current();
}

std::optional<Row> TableRows::shownRow() const {
    return onRow_ ? std::optional{currentAsShown()} : std::nullopt;
}

TableRows::Numbers TableRows::passing(const Test& test) const {
    // Reading the file straight through and sorting what passes is many times faster than following the index.
    std::vector<std::pair<std::string, RecordNumber>> found;
    for (const Row& row : order_ ? table_.rows() : rows_) {
        if (test(row)) found.emplace_back(order_ ? sortKey(row, *order_) : std::string{}, row.number());
    }
    if (order_) std::ranges::sort(found);

    Numbers numbers;
    for (const auto& [key, number] : found) numbers.push_back(number);
    return numbers;
}

bool TableRows::isShown(RecordNumber number) const {
    return kept_.empty() || places_.contains(number);
}

void TableRows::keep(Numbers numbers) {
    kept_ = std::move(numbers);
    places_.clear();
    for (std::ptrdiff_t place = 0; const RecordNumber number : kept_) places_[number] = place++;
}

bool TableRows::holdsARow() const {
    tables::Cursor probe = rows_.cursor();
    if (kept_.empty()) return probe.first();
    return std::ranges::any_of(kept_, [&](RecordNumber number) { return probe.goTo(number); });
}

bool TableRows::leaveVanishedRow() {
    return next() || previous() || last();
}

void TableRows::standOnAdded(RecordNumber number) {
    if (!kept_.empty()) {
        places_[number] = std::ssize(kept_);
        kept_.push_back(number);
    }
    moveTo(number);
    if (const auto added = table_.read(number)) added_.insert_or_assign(number, *added);
}

Result<void> TableRows::noted(Result<void> done) {
    if (!done && (tables::isMissing(done.error()) || tables::isChanged(done.error()))) refused_ = true;
    return done;
}

bool TableRows::stepAmongKept(std::ptrdiff_t from, int step) {
    for (auto place = from + step; place >= 0 && place < std::ssize(kept_); place += step) {
        if (cursor_.goTo(kept_[static_cast<std::size_t>(place)])) return true;
    }
    return false;
}

}  // namespace orvak::lookups
