/*
 * Reads a Variant as text, number or component by trying the kinds it may hold in turn, and words
 * the error for a component that is not installed.
 */
#include "platform/os/automation.h"

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::os {

std::string Variant::text() const {
    if (const auto* text = std::get_if<std::string>(&value_)) return *text;
    if (const auto* number = std::get_if<Decimal>(&value_)) return number->toString();
    // Only a truth value or a whole number can reach integer() here, so true gives "1" and false
    // "0".
    return empty() || component() ? "" : std::to_string(integer());
}

std::int64_t Variant::integer() const {
    if (const auto* whole = std::get_if<std::int64_t>(&value_)) return *whole;
    if (const auto* truth = std::get_if<bool>(&value_)) return *truth ? 1 : 0;
    if (const auto* number = std::get_if<Decimal>(&value_)) return number->toInt64();
    if (const auto* text = std::get_if<std::string>(&value_)) return leadingInteger(*text);
    return 0;
}

std::shared_ptr<Component> Variant::component() const {
    const auto* component = std::get_if<std::shared_ptr<Component>>(&value_);
    return component != nullptr ? *component : nullptr;
}

Error componentNotInstalled(std::string_view progId) {
    return {ErrorNumber::componentNotInstalled, format("O componente {} não está instalado neste computador", progId)};
}

}  // namespace orvak::os
