#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/forms/row_source.h"
#include "platform/tables/table.h"

namespace orvak::forms {

/// Whether the row still stands, and its `fields` are still as they were `read`.
inline Result<void> checkFieldsAsRead(const tables::Table& table, const tables::Row& read,
                                      const std::vector<tables::FieldSpec>& fields) {
    const std::optional<tables::Row> now = table.read(read.number());
    if (!now || now->deleted()) return tables::removedSinceRead();
    const auto differs = [&](const tables::FieldSpec& field) {
        return read.has(field) && now->has(field) && read.value(field) != now->value(field);
    };
    if (std::ranges::any_of(fields, differs)) return tables::changedSinceRead();
    return {};
}

/// Where the elements of a grid over copies of a table's rows came from, for `VectorRows`: an element tells that its
/// row was saved or deleted at another station since it was copied, and is copied again, or taken away with its row.
///
/// `asRead` answers the row as the element copied it, whatever the screen has changed in the element since; a row of
/// number 0 was copied from no row, and stands. `take` puts the row as it stands now into the element; where it answers
/// a bool, false says that the row no longer belongs among the elements (it no longer passes what they were gathered
/// by, as an order given to another customer), and the element goes as with a deleted row. With `heldTo`,
/// only those fields are held to what was copied, as `Table::lockAsRead` holds them: for a screen that shows and writes
/// only those, and leaves the rest of the row to others.
template <class Item, class Take>
typename VectorRows<Item>::Origin copiedFrom(tables::Table table, std::function<const tables::Row&(const Item&)> asRead,
                                             Take take, std::vector<tables::FieldSpec> heldTo = {}) {
    auto changed = [table, asRead, heldTo = std::move(heldTo)](const Item& item) -> std::optional<std::string> {
        const tables::Row& read = asRead(item);
        if (read.number() == 0) return std::nullopt;
        const Result<void> stands = heldTo.empty() ? table.checkAsRead(read) : checkFieldsAsRead(table, read, heldTo);
        return stands ? std::nullopt : std::optional{stands.error().message()};
    };
    auto recopy = [table, asRead, take = std::move(take)](Item& item) {
        const auto number = asRead(item).number();
        if (number == 0) return true;
        const std::optional<tables::Row> now = table.read(number);
        if (!now || now->deleted()) return false;
        if constexpr (std::is_same_v<std::invoke_result_t<Take&, Item&, const tables::Row&>, bool>) {
            return take(item, *now);
        } else {
            take(item, *now);
            return true;
        }
    };
    return {std::move(changed), std::move(recopy)};
}

/// For copies that the screen shows as they were read, and changes only by writing to the table and copying again.
inline VectorRows<tables::Row>::Origin copiedFrom(tables::Table table) {
    return copiedFrom<tables::Row>(
        std::move(table), [](const tables::Row& row) -> const tables::Row& { return row; },
        [](tables::Row& row, const tables::Row& now) { row = now; });
}

}  // namespace orvak::forms
