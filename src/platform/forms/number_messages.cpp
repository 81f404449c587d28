/*
 * Builds the Portuguese sentences that tell the user why a typed value was refused, trimming both
 * the value and the field's name so that padding does not show inside the sentence.
 */
#include "platform/forms/number_messages.h"

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::forms {

// Both parameters have the same type: swapped arguments would still compile, and the sentence
// would name the value as the field.
std::string notANumberMessage(std::string_view typed, std::string_view field) {
    return format("O valor {} do campo '{}' não é um número: o ponto separa os milhares, e a vírgula os decimais.",
                  trim(typed), trim(field));
}

std::string tooWideMessage(std::string_view typed, std::string_view field) {
    return format("O valor {} não cabe no campo '{}'.", trim(typed), trim(field));
}

std::string notADateMessage(std::string_view typed, std::string_view field) {
    return format("O valor {} do campo '{}' não é uma data.", trim(typed), trim(field));
}

std::string notATimeMessage(std::string_view typed, std::string_view field) {
    return format("O valor {} do campo '{}' não é uma hora.", trim(typed), trim(field));
}

std::string invalidValueMessage(std::string_view typed, std::string_view field) {
    return format("O valor {} do campo '{}' não é válido.", trim(typed), trim(field));
}

}  // namespace orvak::forms
