#pragma once

#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "support/shop/shop.h"

namespace orvak::support {

/// A shop, with short ways to the rows that the counters write.
class CounterTestBase : public ShopTest {
protected:
    using ShopTest::ShopTest;

    void setHeader(const std::string& nota, const tables::FieldSpec& field, const tables::Value& value) {
        shop.set(data::notasaid::table, data::notasaid::byNota, nota, field, value);
    }
    template <typename T>
    std::vector<T> lines(const tables::Field<T>& field) {
        return shop.column(data::saida::table, field);
    }
    template <typename T>
    std::vector<T> titles(const tables::Field<T>& field) {
        return shop.column(data::receber::table, field);
    }
};

}  // namespace orvak::support
