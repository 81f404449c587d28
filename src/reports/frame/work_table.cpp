/*
 * Holds report rows in memory, each value shaped by the field declared at the same position.
 * `append` makes a row with one value for each field, the storing methods cut or round what goes
 * in, and `printRows` copies the result out for the outputs. `matchesBound` stands apart, as the
 * text comparison for filters.
 */
#include "reports/frame/work_table.h"

#include "platform/base/error.h"
#include "platform/base/text.h"

namespace orvak::reports {

WorkField textField(std::string name, int width) {
    return {std::move(name), WorkField::Kind::text, width};
}

WorkField numberField(std::string name, int width, int decimals) {
    return {std::move(name), WorkField::Kind::number, width, decimals};
}

WorkField dateField(std::string name) {
    return {std::move(name), WorkField::Kind::date, 8};
}

WorkTable::WorkTable(std::vector<WorkField> fields) : fields_{std::move(fields)} {}

// The reference lasts only until the next `append`, which may move the rows. Each value starts
// with the type of its field, which `add` relies on when it reads a number back.
WorkTable::Row& WorkTable::append() {
    Row& row = rows_.emplace_back();
    row.reserve(fields_.size());
    for (const WorkField& field : fields_) {
        switch (field.kind) {
            case WorkField::Kind::text:
                row.emplace_back(std::string{});
                break;
            case WorkField::Kind::number:
                row.emplace_back(Decimal{});
                break;
            case WorkField::Kind::date:
                row.emplace_back(Date{});
                break;
        }
    }
    return row;
}

void WorkTable::store(Row& row, std::size_t field, const print::Value& value) const {
    row.at(field) = keptAs(field, value);
}

void WorkTable::storeText(Row& row, std::size_t field, std::string_view text) const {
    print::Value& stored = row.at(field);
    // Cut into a string of its own before the stored one is touched, so `text` may be a view of
    // that very value.
    std::string cut = left(text, static_cast<std::size_t>(fields_.at(field).width));
    if (auto* held = std::get_if<std::string>(&stored)) {
        *held = std::move(cut);
    } else {
        stored = std::move(cut);
    }
}

void WorkTable::storeNumber(Row& row, std::size_t field, Decimal number) const {
    row.at(field) = number.rounded(fields_.at(field).decimals);
}

// The field must already hold a number, or `std::get` throws. Rounding happens at each call: in a
// field without decimals, adding 0.4 twice leaves 0, so exact sums are made first and stored once.
void WorkTable::add(Row& row, std::size_t field, Decimal amount) const {
    store(row, field, std::get<Decimal>(row.at(field)) + amount);
}

print::Rows WorkTable::printRows() const {
    print::Rows printed;
    for (const WorkField& field : fields_) printed.fields.push_back(field.name);
    printed.values = rows_;
    return printed;
}

print::Rows WorkTable::printRows(const std::vector<std::string>& columns) const {
    std::vector<std::size_t> positions;
    positions.reserve(columns.size());
    // Names are resolved once, before any row is copied, so an unknown one throws at the start. A
    // column named twice comes out twice.
    for (const std::string& column : columns) positions.push_back(fieldNamed(column));
    print::Rows printed;
    printed.fields = columns;
    for (const Row& row : rows_) {
        std::vector<print::Value>& values = printed.values.emplace_back();
        for (const std::size_t position : positions) values.push_back(row[position]);
    }
    return printed;
}

std::size_t WorkTable::fieldNamed(std::string_view name) const {
    for (std::size_t position = 0; position < fields_.size(); ++position) {
        if (fields_[position].name == name) return position;
    }
    throw Error{ErrorNumber::fieldNotFound, "Campo inexistente na tabela de trabalho: " + std::string{name}};
}

// The type of the value chooses the treatment, not the declared kind: texts are cut, numbers
// rounded, and anything else passes unchanged.
print::Value WorkTable::keptAs(std::size_t field, const print::Value& value) const {
    const WorkField& declared = fields_.at(field);
    if (const auto* text = std::get_if<std::string>(&value)) {
        return left(*text, static_cast<std::size_t>(declared.width));
    }
    if (const auto* number = std::get_if<Decimal>(&value)) return number->rounded(declared.decimals);
    return value;
}

// A bound "00" matches the value "0012" by its prefix. A bound longer than the value is compared
// with the value padded by blanks: "AB" matches "AB  " but not "ABC".
bool matchesBound(std::string_view value, std::string_view bound) {
    if (bound.size() <= value.size()) return value.starts_with(bound);
    return padRight(value, bound.size()) == bound;
}

}  // namespace orvak::reports
