#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <utility>

namespace orvak::forms {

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

    T get() const { return get_(); }
    bool writable() const { return static_cast<bool>(set_); }
    void set(const T& value) const { set_(value); }

private:
    std::function<T()> get_;
    std::function<void(const T&)> set_;
};

}  // namespace orvak::forms
