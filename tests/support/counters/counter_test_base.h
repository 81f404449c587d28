#pragma once

#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "support/screens/operator.h"
#include "support/shop/shop.h"

namespace orvak::support {

/// The labels on show from the one that reads `first` on: at the counters' foot, their key legend.
inline std::vector<std::string> labelsFrom(const Operator& cashier, std::string_view first) {
    std::vector<std::string> labels;
    for (const forms::ControlSnapshot& control : cashier.screen().controls) {
        if (control.kind != forms::ControlSnapshot::Kind::label) continue;
        if (!labels.empty() || control.value == first) labels.push_back(control.value);
    }
    return labels;
}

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
