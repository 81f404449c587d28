#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/tables/field.h"

namespace orvak::forms {

/// A table's numeric column that keeps a field's value: the field takes no value that the column cannot keep.
struct StoredColumn {
    StoredColumn(const tables::FieldSpec& field) : name{field.name}, width{field.width}, decimals{field.decimals} {}

    std::string name;
    int width = 0;
    int decimals = 0;
};

/// Where a field or a column keeps its value. Wherever one is asked for, pass:
///  - a variable, which must outlive the screen: each follows the other;
///  - any other value (a constant, a temporary), which the field then owns;
///  - a function that answers the value: it is shown, always fresh, and cannot be edited;
///  - `{getter, setter}`.
template <class T>
class Binding {
public:
    Binding(T& variable)
        : get_{[&variable] { return variable; }}, set_{[&variable](const T& value) { variable = value; }} {}

    template <class Initial>
    requires(std::constructible_from<T, Initial> && !std::same_as<Initial, T&> && !std::invocable<Initial>)
        Binding(Initial&& initial) {
        auto owned = std::make_shared<T>(std::forward<Initial>(initial));
        get_ = [owned] { return *owned; };
        set_ = [owned](const T& value) { *owned = value; };
    }

    template <std::invocable Getter>
    requires std::convertible_to<std::invoke_result_t<Getter>, T> Binding(Getter getter) : get_{std::move(getter)} {}

    Binding(std::function<T()> getter, std::function<void(const T&)> setter)
        : get_{std::move(getter)}, set_{std::move(setter)} {}

    /// Says that the value is kept in that column of a table, as a binding to a table's row does, so that a field
    /// bound here takes no value that the column cannot keep. A column that keeps no number says nothing.
    Binding& keeping(const tables::FieldSpec& column) {
        if (column.type == tables::FieldType::number) column_ = StoredColumn{column};
        return *this;
    }
    const std::optional<StoredColumn>& column() const { return column_; }

    T get() const { return get_(); }
    bool writable() const { return static_cast<bool>(set_); }
    void set(const T& value) const { set_(value); }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
    std::optional<StoredColumn> column_;
};

}  // namespace orvak::forms
