/*
 * Builds one form from a procedure's argument list and returns what was typed into it, or nothing
 * if the form is left. A blank value is made for each argument first, each field then edits its
 * own value in place, and the filled list goes back in the order of the arguments.
 */
#include "maintenance/console/arguments.h"

#include "platform/base/format.h"
#include "platform/forms/form.h"

namespace orvak::maintenance {
namespace {

using Kind = Argument::Kind;

// The alternative chosen here must be the one that addField takes out with std::get for the same
// kind; a mismatch throws std::bad_variant_access.
Answers::Value blank(const Argument& argument) {
    switch (argument.kind) {
        case Kind::number:
            return Decimal{};
        case Kind::date:
            return Date{};
        case Kind::text:
        case Kind::secret:
            break;
    }
    return std::string{};
}

void addField(forms::Form& form, const Argument& argument, Answers::Value& value) {
    std::string caption{argument.caption};
    switch (argument.kind) {
        case Kind::number:
            form.number(std::move(caption), std::get<Decimal>(value), std::string{argument.picture});
            break;
        case Kind::date:
            form.date(std::move(caption), std::get<Date>(value));
            break;
        case Kind::text:
            form.text(std::move(caption), std::get<std::string>(value), argument.length);
            break;
        case Kind::secret:
            form.text(std::move(caption), std::get<std::string>(value), argument.length).password();
            break;
    }
}

}  // namespace

std::optional<Answers> askArguments(common::Station& station, const Procedure& procedure) {
    std::vector<Answers::Value> values;
    values.reserve(procedure.arguments.size());
    for (const Argument& argument : procedure.arguments) values.push_back(blank(argument));

    forms::Form form{station.desktop(), "argumentos", format("DO {}", procedure.name)};
    form.label(std::string{procedure.purpose});
    // The fields are bound to elements of values, so the vector is complete before the first field
    // is added. Growing it later could move the elements from under the form.
    for (std::size_t position = 0; position < values.size(); ++position) {
        addField(form, procedure.arguments[position], values[position]);
    }
    form.buttons().button("Executar", forms::Icon::forward, [&form] { form.accept(); }).primary();
    form.closeButton();
    if (!form.run()) return std::nullopt;
    return Answers{std::move(values)};
}

}  // namespace orvak::maintenance
