#pragma once

#include <functional>
#include <string>

#include "common/station/hooks.h"
#include "lookups/choice.h"
#include "support/shop/shop.h"

namespace orvak::lookups {

/// For the tests of the lists.
class ListTest : public support::ShopTest {
protected:
    /// The menus answer for a user to whom every entry is open.
    ListTest() {
        station.hooks().isOpenToUser = [](std::string_view) { return true; };
    }

    support::Operator& open(std::function<Choice(common::Station&)> list) {
        cashier.stop();
        choice.reset();
        return cashier.start([this, list = std::move(list)] { choice = list(station); });
    }

    /// The key of the highlighted row; empty when there is none.
    std::string highlighted(std::size_t column = 0) const {
        const auto row = cashier.currentRow();
        return row.empty() ? "" : row.at(column);
    }

    std::string chosen(const tables::TextField& field) {
        cashier.expectFinished();
        return fieldOf(choice, field).value_or("(nothing)");
    }

    void replace(const tables::TableDef& table, std::string_view rows) {
        shop.empty(table);
        shop.add(table, rows);
    }

    Choice choice;
};

}  // namespace orvak::lookups
