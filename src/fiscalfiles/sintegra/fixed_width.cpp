#include "fiscalfiles/sintegra/fixed_width.h"

#include <cassert>

#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::fiscalfiles {
namespace {

/// The letters of U+00C0 to U+00FF without their accents; a blank where there is no such letter.
constexpr std::string_view latinLetters =
    "AAAAAAACEEEEIIII"
    "DNOOOOOxOUUUUYTs"
    "aaaaaaaceeeeiiii"
    "dnooooo/ouuuuyty";

/// The file admits printable ASCII only: accented letters lose their accents, and anything else becomes a blank.
std::string plainLetters(std::string_view text) {
    constexpr unsigned char latinLead = 0xC3;  // UTF-8 of U+00C0 to U+00FF
    std::string plain;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte < 0x80) {
            plain += byte >= ' ' && byte != 0x7F ? static_cast<char>(byte) : ' ';
            continue;
        }
        const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : 2;
        const bool latin = byte == latinLead && at + 1 < text.size();
        plain += latin ? latinLetters[(static_cast<unsigned char>(text[at + 1]) - 0x80) & 0x3F] : ' ';
        at += length - 1;
    }
    return plain;
}

std::string laid(const Column& column, std::string_view value) {
    const auto width = static_cast<std::size_t>(column.width);
    if (column.form == Form::text) return left(padRight(plainLetters(value), width), width);
    const std::string digits = digitsOnly(value);
    if (digits.size() > width) return right(digits, width);
    return padLeft(digits, width, '0');
}

/// The note a record is about, for a refusal: its number where the register has one.
std::string noteOf(Layout layout, std::span<const std::string> values) {
    for (std::size_t place = 0; place < layout.size(); ++place) {
        if (layout[place].name == "numero" || layout[place].name == "number") return ", nota " + values[place];
    }
    return "";
}

}  // namespace

std::string writeRecord(std::string_view type, Layout layout, std::span<const std::string> values) {
    assert(layout.size() == values.size());
    std::string line{type};
    for (std::size_t place = 0; place < layout.size(); ++place) {
        const Column& column = layout[place];
        if (column.form == Form::figure && digitsOnly(values[place]).size() > static_cast<std::size_t>(column.width)) {
            throw refusal(format("O valor {} não cabe nos {} dígitos do campo '{}' do registro {}{}.", values[place],
                                 column.width, column.name, type, noteOf(layout, values)));
        }
        line += laid(column, values[place]);
    }
    return line;
}

std::string centsOf(Decimal amount) {
    return digitsOnly(amount.rounded(2).toString(2));
}

std::string thousandthsOf(Decimal quantity) {
    return digitsOnly(quantity.rounded(3).toString(3));
}

std::string rateText(Decimal rate) {
    return zeroPadded(leadingInteger(rate.rounded(0).toString(0)) % 100, 2) + "00";
}

std::string registrationText(std::string_view registration) {
    const std::string digits = digitsOnly(registration);
    if (registration.starts_with("ISENTO") || digits.empty()) return "ISENTO";
    return digits;
}

}  // namespace orvak::fiscalfiles
