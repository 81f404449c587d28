/*
 * Drives the sale code directly: a test opens a sale with its policy, adds items through the same
 * steps of holding, pricing and checking, and may close it. Failures come back as a Result from
 * tryAdd, for tests that expect a refusal, and are thrown by add and closedSale, where a refusal
 * means that the setup failed.
 */
#pragma once

#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "sales/sale/items.h"
#include "support/shop/shop.h"

namespace orvak::support {

/// Sales made without a screen.
class SaleTestBase : public ShopTest {
protected:
    SaleTestBase() { shop.config(data::config::descmax, 100); }

    sale::Sale newSale(const sale::Policy& policy, const std::string& customer = "0100001") {
        sale::Sale made{station, policy};
        made.terms.seller = "000";
        made.terms.customer = customer;
        return made;
    }

    /// No price is the list price.
    static Result<void> tryAdd(sale::Sale& to, const std::string& code, Decimal quantity = 1, Decimal price = 0) {
        auto item = sale::holdItem(to, sale::findProduct(to, code).value().product);
        if (!item) return item.error();
        // A price of 0 asks for the list price, so a free item can't be made this way.
        item->price = price != 0 ? price : sale::listPrice(to, *item).value();
        item->quantity = quantity;
        // The quantity is set before this check, which is given the whole item; a refused item
        // never reaches the sale.
        if (auto valid = sale::checkQuantity(to, *item); !valid) return valid;
        return to.add(*item);
    }

    static void add(sale::Sale& to, const std::string& code, Decimal quantity = 1, Decimal price = 0) {
        tryAdd(to, code, quantity, price).orThrow();
    }

    /// With one line for each price.
    sale::Sale closedSale(const sale::Policy& policy, const std::vector<Decimal>& prices) {
        sale::Sale made = newSale(policy);
        // Prices 10 and 0 give two lines of product 1001, the first at 10 and the second at its
        // list price.
        for (const Decimal price : prices) add(made, "1001", 1, price);
        made.close().orThrow();
        return made;
    }

    tables::Row product(const std::string& code) {
        return shop.row(data::estoque::table, data::estoque::byCodigo, code);
    }
    void setProduct(const std::string& code, const tables::FieldSpec& field, const tables::Value& value) {
        shop.set(data::estoque::table, data::estoque::byCodigo, code, field, value);
    }

    template <typename T>
    static std::string refusalOf(const Result<T>& result) {
        // Empty text stands for success, so a test can compare one string for both outcomes.
        return result ? "" : result.error().message();
    }
};

}  // namespace orvak::support
