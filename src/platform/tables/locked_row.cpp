/*
 * Ties a record's lock to the life of the object and writes the row back through the store; a
 * non-null store_ stands for a held lock, and a move empties it, so the source releases nothing.
 */
#include "platform/tables/locked_row.h"

#include "platform/tables/engine/row_bytes.h"
#include "platform/tables/engine/store.h"

namespace orvak::tables {

LockedRow::LockedRow(std::shared_ptr<Store> store, RecordNumber number) : store_{std::move(store)}, locked_{number} {}

LockedRow::LockedRow(LockedRow&& other) noexcept = default;

LockedRow& LockedRow::operator=(LockedRow&& other) noexcept {
    if (this == &other) return *this;
    // The old lock must go before locked_ is overwritten, or its number would be lost.
    if (store_) store_->unlockRow(locked_);
    store_ = std::move(other.store_);
    locked_ = other.locked_;
    Row::operator=(std::move(other));
    return *this;
}

LockedRow::~LockedRow() {
    if (store_) store_->unlockRow(locked_);
}

void LockedRow::commit() {
    const Store::Update update{locked_, *this};
    store_->update({&update, 1});
}

void LockedRow::remove() {
    RowBytes::markDeleted(*this, true);
    commit();
}

void LockedRow::recall() {
    RowBytes::markDeleted(*this, false);
    commit();
}

}  // namespace orvak::tables
