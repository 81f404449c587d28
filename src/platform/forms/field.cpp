/*
 * Carries out the calls of a typed field on the `FieldNode` behind it. Values are read and set on
 * the node directly, and changes of format go through `reformat`. What the program types for the
 * user is deferred to the screen and then takes the user's path: focus, typing, key dispatch.
 * `rowStoodOn` and `screenShows` give texts to compare before and after, to tell whether a choice
 * still belongs to the row or record it was made for.
 */
#include "platform/forms/field.h"

#include <algorithm>

#include "platform/forms/grid.h"
#include "platform/forms/model/grid_node.h"
#include "platform/forms/model/screen.h"

namespace orvak::forms {
namespace {

using detail::FieldNode;
using detail::Node;
using detail::ValueFormat;

// The cast is unchecked, so the control must stand for a field.
FieldNode& fieldOf(const Control& control) {
    return static_cast<FieldNode&>(control.node());
}

/// The format, for a change that the field is to show.
ValueFormat& reformat(const Control& control) {
    auto& field = fieldOf(control);
    // While the editor holds typing, `forget` is skipped, so a change of format does not cost the
    // user what he has begun.
    if (!field.editor.changed()) field.forget();
    return field.format;
}

bool hasFocus(FieldNode& field) {
    Node* current = field.screen.focus().current();
    // The focus may rest on a container such as a grid, so the innermost node is compared. On a
    // closing screen no field counts as having the focus.
    return current && &current->innermost() == &field && !field.screen.isClosing();
}

void typeIn(FieldNode& field, const detail::Value& value) {
    if (field.isColumn()) {
        static_cast<detail::GridNode*>(field.parent)->typeOver(value);
    } else {
        field.typeOver(value);
    }
}

void typeAndEnter(FieldNode& field, const detail::Value& value) {
    auto& focus = field.screen.focus();
    focus.request(field);
    focus.settle();
    // Settling may leave the focus elsewhere; without this test the value and the key would go to
    // the wrong place.
    if (!hasFocus(field)) return;
    typeIn(field, value);
    field.screen.dispatch(field.format.kind == ValueFormat::Kind::memo ? Key::tab : Key::enter);
}

/// Gives the field the focus in its window, where it can have it now.
bool reach(FieldNode& field) {
    detail::Screen& screen = field.screen;
    auto& session = screen.desktop().session();
    const auto open = session.inSight();
    // Tested before anything moves: a choice for a screen that is closing or out of sight leaves
    // the focus where it was.
    if (screen.isClosing() || std::ranges::find(open, &screen) == open.end()) return false;
    session.focus(screen);
    if (hasFocus(field)) return true;
    auto& focus = screen.focus();
    // For a column the grid is what holds the focus. Going from one column to another of the same
    // grid therefore finds `current` equal to `stop` and skips the check in place, while the
    // request below still names the column.
    Node& stop = field.isColumn() ? *field.parent : field;
    if (!focus.mayTake(stop)) return false;
    // As a click does: the field that the user stands in runs its check first, and where it refuses it keeps the
    // focus, shows why, and the choice goes nowhere.
    if (focus.current() != &stop && !focus.checkInPlace()) return false;
    focus.request(field);
    focus.settle();
    return hasFocus(field);
}

}  // namespace

template <class T>
T Field<T>::value() const {
    return std::get<T>(fieldOf(*this).value());
}

template <class T>
Field<T>& Field<T>::set(const T& value) {
    fieldOf(*this).set(value);
    return *this;
}

template <class T>
void Field<T>::submit(const T& value) {
    auto& field = fieldOf(*this);
    // Runs later, so it holds a copy of the value, but only a reference to the node, which must
    // still exist then.
    field.screen.defer([&field, value] { typeAndEnter(field, value); });
}

template <class T>
void Field<T>::takeChoice(const T& value, bool confirmed, Action before, Condition stillMeant) {
    auto& field = fieldOf(*this);
    field.screen.defer([&field, value, confirmed, before = std::move(before), stillMeant = std::move(stillMeant)] {
        // The check of the field that the user stood in may have ended what the choice was made for.
        if (!reach(field) || (stillMeant && !stillMeant())) return;
        detail::call(before);
        if (!confirmed) return typeIn(field, value);
        typeAndEnter(field, value);
    });
}

template <class T>
std::string Field<T>::rowStoodOn() const {
    const auto& field = fieldOf(*this);
    if (!field.isColumn()) return {};
    const auto row = static_cast<const detail::GridNode*>(field.parent)->position();
    // With the cursor at position 4 this gives "row 4". A grid without a current row gives "no
    // row", which stays distinct from the empty text of a field outside a grid.
    return row ? "row " + std::to_string(*row) : "no row";
}

template <class T>
std::string Field<T>::screenShows() const {
    const auto& self = fieldOf(*this);
    std::string shown;
    // A `std::function`, so that the lambda can call itself for the children. Grids are skipped
    // whole, with their columns.
    const std::function<void(const Node&)> gather = [&](const Node& node) {
        if (node.kind == Node::Kind::grid) return;
        // Only what the user could type: a display follows from the rest, as a name follows from its code.
        const auto* other = node.kind == Node::Kind::field ? static_cast<const FieldNode*>(&node) : nullptr;
        // The separator keeps neighbours apart: "1" and "23" must not read the same as "12" and
        // "3". The value as the program stored it is used, so the user's typing does not alter the
        // text.
        if (other && other != &self && other->isWritable())
            (shown += other->format.show(other->storedByProgram())) += '\x1f';
        // A screen that clears itself for the next record shows again what it showed, its own field included.
        if (other && other->isWritable()) (shown += std::to_string(other->programWrites())) += '\x1f';
        for (const auto& child : node.children) gather(*child);
    };
    gather(self.screen.root());
    return shown + std::to_string(self.screen.pieceOfWork());
}

template <class T>
Field<T>& Field<T>::lookup(std::function<std::optional<T>()> pick) {
    fieldOf(*this).hasLookup = true;
    // The hook keeps `this`, so the field object must outlive the binding. A pick that answers
    // nothing submits nothing.
    return this->onKey(Key::f2, [this, pick = std::move(pick)] {
        if (const auto picked = pick()) submit(*picked);
    });
}

template <class T>
Field<T>& Field<T>::onChange(Action action) {
    fieldOf(*this).onChange = std::move(action);
    return *this;
}

template <class T>
Field<T>& Field<T>::onHeadingLeft(Action action) {
    fieldOf(*this).onHeadingLeft = std::move(action);
    return *this;
}

template <class T>
Field<T>& Field<T>::beside(const Grid& grid) {
    // Keeps the address of the grid's node, not a copy.
    fieldOf(*this).besideOf = &static_cast<detail::GridNode&>(grid.node());
    return *this;
}

template <class T>
Field<T>& Field<T>::readOnly(bool locked) {
    fieldOf(*this).readOnly = locked;
    return *this;
}

template <class T>
Field<T>& Field<T>::picture(std::string picture) {
    auto& format = reformat(*this);
    format.picture = std::move(picture);
    // Only plain text turns into the masked kind; a number or a date keeps its kind and just gets
    // another picture.
    if (format.kind == ValueFormat::Kind::text) format.kind = ValueFormat::Kind::masked;
    return *this;
}

template <class T>
Field<T>& Field<T>::keeps(const tables::FieldSpec& column) {
    // Columns of other types are ignored, so a caller may pass any column's specification.
    if (column.type != tables::FieldType::number) return *this;
    auto& format = reformat(*this);
    // The first call fills `column` and later ones add to `copiedInto`, so a repeated call adds a
    // limit and replaces none.
    if (format.column) {
        format.copiedInto.emplace_back(column);
    } else {
        format.column = StoredColumn{column};
    }
    return *this;
}

template <class T>
Field<T>& Field<T>::keepsFigure(std::function<bool(const Decimal&)> standsWhole) {
    // Figures add up too: a second call leaves the first test in force.
    reformat(*this).figures.emplace_back(std::move(standsWhole));
    return *this;
}

template <class T>
Field<T>& Field<T>::namedInMessages(std::function<std::string()> name) {
    fieldOf(*this).spokenName = std::move(name);
    return *this;
}

template <class T>
Field<T>& Field<T>::choices(std::vector<std::string> captions) {
    reformat(*this).choices = std::move(captions);
    return *this;
}

template <class T>
Field<T>& Field<T>::upper() {
    reformat(*this).upper = true;
    return *this;
}

template <class T>
Field<T>& Field<T>::password(bool hidden) {
    reformat(*this).password = hidden;
    return *this;
}

template <class T>
Field<T>& Field<T>::starredPassword(bool hidden) {
    auto& format = reformat(*this);
    format.password = hidden;
    // The mark outlasts the switch: a later `password(false)` and `password(true)` bring the stars
    // back, not the dots.
    format.passwordMark = U'*';
    return *this;
}

template <class T>
Field<T>& Field<T>::bare() {
    reformat(*this).bare = true;
    return *this;
}

template <class T>
Field<T>& Field<T>::timeOfDay() {
    reformat(*this).timeOfDay = true;
    return *this;
}

// The member templates are defined in this file, so a field of another value type would not link
// without a line here. `int` serves both whole numbers and choices.
template class Field<std::string>;
template class Field<Decimal>;
template class Field<int>;
template class Field<Date>;
template class Field<bool>;

}  // namespace orvak::forms
