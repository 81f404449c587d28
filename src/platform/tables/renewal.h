#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

#include "platform/base/result.h"
#include "platform/tables/table_file.h"

namespace orvak::tables {

/// A table had to itself, to be made anew from rows that the holder chooses: its own, and others.
class TableRenewal {
public:
    /// Fails (`isHeld`) while the table is open anywhere else, in this process too.
    static Result<TableRenewal> claim(const TableFile& file);
    TableRenewal(TableRenewal&&) noexcept;
    TableRenewal& operator=(TableRenewal&&) noexcept;
    ~TableRenewal();

    /// Goes up, wrapping round after 255, each time the table is made anew, emptied or packed, and with no other write.
    std::uint8_t renewals() const;

    /// The rows that are not deleted, in stored order.
    void forEachRow(const std::function<void(const Row& row)>& visit) const;

    /// Builds the table anew aside, with these fields and the rows that `fill` hands to `append`, and then puts it in
    /// the place of the old one at once: a crash leaves the old table or the whole new one. Rows of another layout are
    /// copied by field name.
    using Append = std::function<void(std::span<const Row> rows)>;
    void renew(std::span<const FieldSpec> fields, Level level, const std::function<void(const Append& append)>& fill);

private:
    class Store;
    explicit TableRenewal(std::unique_ptr<Store> store);
    std::unique_ptr<Store> store_;
};

}  // namespace orvak::tables
