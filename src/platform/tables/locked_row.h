#pragma once

#include <memory>

#include "platform/tables/row.h"

namespace orvak::tables {

class Store;

/// A row that nobody else can lock or change for as long as this object lives, which may be across user input.
/// It was read after the lock was taken. Changes reach the table at `commit`, and are dropped without it.
/// It keeps the table open, so it may outlive its Table.
class LockedRow : public Row {
public:
    LockedRow(LockedRow&& other) noexcept;
    LockedRow& operator=(LockedRow&& other) noexcept;
    ~LockedRow();

    /// Writes the row, durably, and keeps the lock.
    void commit();
    /// Commits the row marked as deleted, or no longer so.
    void remove();
    void recall();

private:
    friend class Table;
    LockedRow(std::shared_ptr<Store> store, RecordNumber number);

    std::shared_ptr<Store> store_;
    RecordNumber locked_;
};

}  // namespace orvak::tables
