/*
 * Keeps one table open in exclusive use through an engine store, from the claim until the object
 * goes. Reading the old rows and replacing the table both go through that store, so a caller can
 * read while it fills the new table.
 */
#include "platform/tables/renewal.h"

#include "platform/tables/engine/store.h"

namespace orvak::tables {

// Adds nothing but a name of its own, which lets the header declare the store without including
// the engine.
class TableRenewal::Store : public tables::Store {
public:
    using tables::Store::Store;
};

// The try covers the whole function, so an Error thrown while the store opens becomes the failed
// result; other exceptions pass on.
Result<TableRenewal> TableRenewal::claim(const TableFile& file) try {
    return TableRenewal{std::make_unique<Store>(file, Use::exclusive)};
} catch (const Error& error) {
    return error;
}

TableRenewal::TableRenewal(std::unique_ptr<Store> store) : store_{std::move(store)} {}
// Defined here because deleting the store needs its complete type, which the header lacks.
TableRenewal::TableRenewal(TableRenewal&&) noexcept = default;
TableRenewal& TableRenewal::operator=(TableRenewal&&) noexcept = default;
TableRenewal::~TableRenewal() = default;

std::uint8_t TableRenewal::renewals() const {
    // In exclusive use the header that was read stays true.
    return store_->data().numbering();
}

void TableRenewal::forEachRow(const std::function<void(const Row& row)>& visit) const {
    const RecordNumber count = store_->count();
    for (RecordNumber number = 1; number <= count; ++number) {
        const std::optional<Row> row = store_->read(number);
        if (row && !row->deleted()) visit(*row);
    }
}

// The `append` given to `fill` refers to the store being built, so it must not be kept after
// `fill` returns.
void TableRenewal::renew(std::span<const FieldSpec> fields, Level level,
                         const std::function<void(const Append& append)>& fill) {
    // The aside is written in one batch.
    store_->replace(Layout{fields, level},
                    [&](tables::Store& aside) { fill([&](std::span<const Row> rows) { aside.append(rows); }); });
}

}  // namespace orvak::tables
