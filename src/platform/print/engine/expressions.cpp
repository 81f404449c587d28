/*
 * Fills in the expressions between braces in a layout's texts. fillIn() finds each pair of braces,
 * valueOf() looks the name up in the scope or the report, and show() turns the value into text by
 * the picture after the colon. For bands the condition of a line is filled in the same way and
 * decides whether the line stays. A name that nothing answers to ends in an Error.
 */
#include "platform/print/engine/expressions.h"

#include <algorithm>
#include <optional>

#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace orvak::print {
namespace {

[[noreturn]] void refuse(const Report& report, std::string_view name) {
    throw Error{ErrorNumber::fieldNotFound, format("O relatório \"{}\" não tem o valor \"{}\"", report.name, name)};
}

// Takes a field's name or its number counted from 0: "#2" is the third field. A name that is not
// found yields the size of the list, which the range check turns into nothing.
std::optional<std::size_t> fieldNumber(const Rows& rows, std::string_view name) {
    const std::size_t number =
        name.starts_with('#') ? std::stoul(std::string{name.substr(1)})
                              : static_cast<std::size_t>(std::ranges::find(rows.fields, name) - rows.fields.begin());
    return number < rows.fields.size() ? std::optional{number} : std::nullopt;
}

Decimal sumOf(std::string_view name, const Report& report, const Scope& scope) {
    const auto field = fieldNumber(report.rows, name);
    if (!field) refuse(report, name);
    Decimal sum;
    for (const auto& row : scope.rows) {
        // Values that are not numbers are passed over, but an unknown field is refused even when
        // there are no rows.
        if (const auto* number = std::get_if<Decimal>(&row.at(*field))) sum += *number;
    }
    return sum;
}

Value valueOf(std::string_view name, const Report& report, const Scope& scope) {
    constexpr std::string_view sum = "sum(";
    if (name.starts_with(sum) && name.ends_with(')')) {
        return sumOf(name.substr(sum.size(), name.size() - sum.size() - 1), report, scope);
    }
    // Fields come before variables, and both before the built-in names: a field called "page"
    // hides the page number.
    if (const auto field = fieldNumber(report.rows, name)) return scope.current ? scope.current->at(*field) : Value{};
    if (const auto found = report.variables.find(std::string{name}); found != report.variables.end()) {
        return found->second;
    }
    if (name == "count") return std::to_string(scope.rows.size());
    if (name == "page") return std::to_string(scope.page);
    if (name == "pages") return scope.pages > 0 ? std::to_string(scope.pages) : "…";
    refuse(report, name);
}

/// Cells are not bound to a number of characters, so the picture only decides on decimals and separators.
std::string showNumber(Decimal number, std::string_view picture) {
    if (picture.empty()) return replaceAll(number.toString(), ".", ",");
    const std::string amount = formatAmount(number, pictureDecimals(picture));
    // Without a comma in the picture, the dots are taken out of the formatted amount.
    return contains(picture, ",") ? amount : replaceAll(amount, ".", "");
}

std::string show(const Value& value, std::string_view picture) {
    if (const auto* number = std::get_if<Decimal>(&value)) return showNumber(*number, picture);
    if (const auto* date = std::get_if<Date>(&value)) {
        if (date->empty()) return "";
        return picture == twoDigitYears ? date->shortText() : date->toString();
    }
    const std::string text = trimRight(std::get<std::string>(value));
    // Empty text skips the picture, so a blank value stays blank.
    return picture.empty() || text.empty() ? text : formatText(text, picture);
}

bool holds(std::string_view condition, const Report& report, const Scope& scope) {
    // A condition fails when nothing but blanks, zeros, separators and line ends is left: "0,00"
    // drops the line, "0,01" keeps it.
    return condition.empty() || fillIn(condition, report, scope).find_first_not_of(" 0.,\r\n") != std::string::npos;
}

}  // namespace

std::string fillIn(std::string_view text, const Report& report, const Scope& scope) {
    std::string filled;
    for (std::size_t open = text.find('{'); open != std::string_view::npos; open = text.find('{')) {
        filled += text.substr(0, open);
        text.remove_prefix(open + 1);
        // A doubled brace stands for one literal brace: "{{x}" becomes "{x}".
        if (text.starts_with('{')) {
            filled += '{';
            text.remove_prefix(1);
            continue;
        }
        const std::size_t close = text.find('}');
        if (close == std::string_view::npos) refuse(report, text);
        // A colon after the closing brace belongs to later text: in "{a} 10:30" the name is "a"
        // and the picture is empty.
        const std::size_t colon = std::min(text.find(':'), close);
        const std::string_view picture = colon < close ? text.substr(colon + 1, close - colon - 1) : "";
        // The value goes straight to the output and is not searched again, so braces within data
        // have no effect.
        filled += show(valueOf(text.substr(0, colon), report, scope), picture);
        text.remove_prefix(close + 1);
    }
    return filled.append(text);
}

Band fillIn(const Band& band, const Report& report, const Scope& scope) {
    Band filled;
    for (const Line& line : band) {
        // Tested before the cells are filled in, so unknown names in a dropped line raise no
        // error.
        if (!holds(line.onlyIf, report, scope)) continue;
        filled.push_back(line);
        for (Cell& cell : filled.back().cells) {
            cell.text = fillIn(cell.text, report, scope);
            cell.caption = fillIn(cell.caption, report, scope);
        }
    }
    return filled;
}

}  // namespace orvak::print
