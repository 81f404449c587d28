/*
 * Turns the description of a column into a control of a grid. The chained setters only record
 * options; addTo picks the control by the field's type, binds it to the grid's current row through
 * the caller's Access, and finish applies the options that the kinds share. An option set after
 * addTo therefore does not reach the control already made. No row is kept here: a cell's value is
 * read through Access again when it is asked for.
 */
#include "lookups/engine/columns.h"

#include "platform/base/text.h"

namespace orvak::lookups {
namespace {

using tables::FieldSpec;
using tables::Row;

template <typename T>
forms::Binding<T> bind(const FieldSpec& stored, const Column::Access& access) {
    // The typed field and the access are captured by value, so the binding does not depend on this
    // Column or on the caller's Access object staying alive.
    const tables::Field<T> field{stored.name, stored.type, stored.width, stored.decimals};
    const auto read = [field, access] { return access.read()[field]; };
    if (!access.write) return read;
    forms::Binding<T> binding{
        read, [field, access](const T& value) { access.write([&](Row& row) { row.set(field, value); }); }};
    return binding.keeping(stored);
}

/// Every place that the field stores, and no more.
std::string storedPicture(const FieldSpec& field) {
    const auto width = static_cast<std::size_t>(field.width);
    const auto decimals = static_cast<std::size_t>(field.decimals);
    // The point takes one place of the width: width 8 with 2 decimals gives "99999.99", 8 - 2 - 1
    // = 5 nines before it. The subtraction is unsigned, so a field with decimals needs a width of
    // at least decimals + 1.
    return decimals == 0 ? repeat("9", width) : repeat("9", width - decimals - 1) + "." + repeat("9", decimals);
}

}  // namespace

Column& Column::upper() {
    upper_ = true;
    return *this;
}

Column& Column::width(int characters) {
    width_ = characters;
    return *this;
}

Column& Column::picture(std::string picture) {
    picture_ = std::move(picture);
    return *this;
}

Column& Column::checked(Check check) {
    check_ = std::move(check);
    return *this;
}

Column& Column::hint(std::string text) {
    hint_ = std::move(text);
    return *this;
}

Column& Column::deletes() {
    deletes_ = true;
    return *this;
}

Column& Column::shows(std::function<Decimal(const Row&)> amount) {
    amount_ = std::move(amount);
    return *this;
}

Column& Column::skip() {
    skipped_ = true;
    return *this;
}

Column& Column::readOnly(bool locked) {
    readOnly_ = locked;
    return *this;
}

Column& Column::onKey(forms::Key key, forms::Action action) {
    // A second action for the same key replaces the first, so the F2 that a register binds to a
    // deleting column displaces one given in the description.
    keys_[key] = std::move(action);
    return *this;
}

Column& Column::onHeadingLeft(forms::Action action) {
    headingLeft_ = std::move(action);
    return *this;
}

template <typename T>
forms::Control& Column::finish(forms::Field<T>& added) const {
    if (width_ > 0) added.width(width_);
    if (skipped_) added.skip();
    if (readOnly_) added.readOnly();
    if (!hint_.empty()) added.hint(hint_);
    for (const auto& [key, action] : keys_) added.onKey(key, action);
    if (headingLeft_) added.onHeadingLeft(headingLeft_);
    return added;
}

forms::Control& Column::addTo(forms::Grid& grid, const Access& access) const {
    switch (field_.type) {
        case tables::FieldType::number:
            return finish(addNumber(grid, access));
        case tables::FieldType::date:
            return finish(grid.date(header_, bind<Date>(field_, access)));
        case tables::FieldType::logical:
            return finish(grid.check(header_, bind<bool>(field_, access)));
        default:
            return finish(addText(grid, access));
    }
}

forms::NumberField& Column::addNumber(forms::Grid& grid, const Access& access) const {
    const std::string picture = picture_.empty() ? storedPicture(field_) : picture_;
    // A worked-out amount has a reader only, so the cell stores nothing even where the access can
    // write.
    if (amount_)
        return grid.number(
            header_, [access, amount = amount_] { return amount(access.read()); }, picture);
    return grid.number(header_, bind<Decimal>(field_, access), picture);
}

forms::TextField& Column::addText(forms::Grid& grid, const Access& access) const {
    auto value = bind<std::string>(field_, access);
    // Where nothing can be typed, the capitals are made on reading: a stored "abc" shows as "ABC"
    // and the row keeps "abc". The lambda holds a copy of the former binding, so it does not call
    // itself.
    if (upper_ && !value.writable()) value = [value] { return orvak::upper(value.get()); };

    auto& added = picture_.empty() ? grid.text(header_, value, field_.width) : grid.masked(header_, value, picture_);
    if (!picture_.empty()) added.bare();
    if (upper_) added.upper();
    if (check_) {
        added.onLeave([&added, check = check_] {
            return check(added.value()) ? forms::Verdict::goOn() : forms::Verdict::stay();
        });
    }
    return added;
}

}  // namespace orvak::lookups
