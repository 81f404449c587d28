#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/base/decimal.h"
#include "platform/base/result.h"

namespace orvak::os {

class Component;

/// What a component takes and answers: nothing, a truth value, a number, text or another component.
class Variant {
public:
    using Value = std::variant<std::monostate, bool, std::int64_t, Decimal, std::string, std::shared_ptr<Component>>;

    Variant() = default;
    Variant(bool value) : value_{value} {}
    template <std::integral Integer>
    Variant(Integer value) : value_{static_cast<std::int64_t>(value)} {}
    Variant(Decimal value) : value_{value} {}
    Variant(std::string value) : value_{std::move(value)} {}
    Variant(std::string_view value) : value_{std::string{value}} {}
    Variant(const char* value) : value_{std::string{value}} {}
    Variant(std::shared_ptr<Component> value) : value_{std::move(value)} {}

    const Value& value() const { return value_; }
    bool empty() const { return std::holds_alternative<std::monostate>(value_); }
    /// Numbers are given as digits; nothing and components as empty text.
    std::string text() const;
    /// Text is read as digits; what is no number is 0.
    std::int64_t integer() const;
    /// True for true and for any number but 0.
    bool boolean() const { return integer() != 0; }
    /// Null when it holds something else.
    std::shared_ptr<Component> component() const;

    friend bool operator==(const Variant&, const Variant&) = default;

private:
    Value value_;
};

/// A Windows component whose members are called by name. A missing member or a failure inside it throws Error.
class Component {
public:
    virtual ~Component() = default;

    virtual Variant get(std::string_view property) = 0;
    virtual void set(std::string_view property, const Variant& value) = 0;
    /// For methods that answer through their arguments: each is left as the component left it. Give an argument
    /// that is only an answer a value of its type: `""` for text, `0` for a whole number.
    virtual Variant callByReference(std::string_view method, std::vector<Variant>& arguments) = 0;

    Variant call(std::string_view method, std::vector<Variant> arguments = {}) {
        return callByReference(method, arguments);
    }
};

/// Makes components.
class Automation {
public:
    virtual ~Automation() = default;

    /// `progId` is the name under which it is registered. Fails, saying so, when it is not installed.
    virtual Result<std::shared_ptr<Component>> create(std::string_view progId) = 0;
};

/// What `Automation::create` answers for a component that the computer lacks.
Error componentNotInstalled(std::string_view progId);

/// This computer's components. Elsewhere than on Windows none is installed.
std::unique_ptr<Automation> systemAutomation();

}  // namespace orvak::os
