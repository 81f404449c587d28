#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/forms/control.h"
#include "platform/tables/field.h"

namespace orvak::forms {

class Grid;

/// The mask of a date field that shows and takes two digits of its year.
inline constexpr std::string_view twoDigitYearMask = "99/99/99";

/// A value that the user sees and may change: a box on a screen or a column of a grid.
///
/// Its text is selected when the focus comes, so typing replaces it. What was typed reaches the bound variable before
/// any hook or key action runs. Text comes without trailing blanks. A date that does not exist cannot be left.
template <class T>
class Field : public Chained<Field<T>> {
public:
    using Chained<Field<T>>::Chained;

    T value() const;
    /// Changes the value and runs no hook.
    Field& set(const T& value);
    /// As if the user had come here, typed `value` and pressed Enter, once the running hook has returned.
    void submit(const T& value);
    /// A choice made for this field elsewhere, such as in a list beside its screen: at once, the field's window and
    /// the field take the focus, `before` runs, and `value` is typed there, followed by Enter where `confirmed`, so
    /// that the field's own check runs on it; else the user confirms it himself. Nothing is taken where the field
    /// cannot have the focus now: its screen closing or held under another, the field hidden, disabled or refusing.
    /// Where `stillMeant` answers false once the field has the focus, after the field that the user stood in was
    /// checked, nothing is taken either.
    void takeChoice(const T& value, bool confirmed = true, Action before = {}, Condition stillMeant = {});
    /// For a column, names the row of its grid that the cursor stands on now: a choice made for the cell belongs to
    /// that row. Empty for a field outside a grid.
    std::string rowStoodOn() const;
    /// What the field's screen shows in its other fields that take typing, outside grids, as the program put it there,
    /// and how often the program has written those and this field: it changes when the screen loads another record,
    /// title or line into them, or blanks them for the next even where that shows what it showed before, but not as
    /// the user types into them, nor as displays follow what he typed; and when the screen begins anew
    /// (`Form::beginAnew`). A choice made for this field belongs to it.
    std::string screenShows() const;
    /// Binds F2, and a magnifier in the box, to a pick-list: what it answers is submitted.
    Field& lookup(std::function<std::optional<T>()> pick);
    /// The user has changed the value: at once for a check box, options or a drop-down, else when it is stored.
    Field& onChange(Action action);
    /// Of a grid's column: the mouse pointer has left its heading.
    Field& onHeadingLeft(Action action);

    /// On a screen it only displays and never takes the focus; in a grid it can be visited but not edited.
    Field& readOnly(bool locked = true);
    /// A field outside the grid whose binding reads and writes the grid's current row, as a memo of the reference
    /// under the cursor: what is typed in it is bound to the row that it showed, as the grid's keys are. Where that row
    /// went or changed, at this station or another, before the typing is stored, nothing is written, neither there nor
    /// into the row that took its place: the next key, or the leaving, tells it, and what is typed on after the notice
    /// goes nowhere until the user aims again (a move key, a click, the focus coming).
    Field& beside(const Grid& grid);
    /// Replaces the picture of a number or the mask of a text; a date given `twoDigitYearMask` shows and takes two
    /// digits of its year.
    Field& picture(std::string picture);
    /// Of a number: its value is kept in that column of a table, so that the field takes no more decimals than the
    /// column keeps and refuses, naming itself, a value that the column cannot keep. A binding to a table's row says
    /// so by itself; a field bound to a variable that is written to a table says it here. Said again, of a column that
    /// the act copies the value into too, the value must fit that one as well.
    Field& keeps(const tables::FieldSpec& column);
    /// Of a number: a figure that the act computes from the value, and keeps in a column or shows, must stand whole:
    /// a value for which `standsWhole` answers false is refused as too wide, naming this field, before it is taken.
    Field& keepsFigure(std::function<bool(const Decimal&)> standsWhole);
    /// What its messages call a field that has no caption of its own, as a column's heading shows it.
    Field& namedInMessages(std::function<std::string()> name);
    /// Replaces the choices of a drop-down.
    Field& choices(std::vector<std::string> captions);
    /// Letters become capitals.
    Field& upper();
    /// Shows a dot for each character, and is never copied.
    Field& password(bool hidden = true);
    /// The same with a "*" for each character, as most of the program's own password fields show them.
    Field& starredPassword(bool hidden = true);
    /// The mask's literals are shown but are no part of the value.
    Field& bare();
    /// Of a mask: what is typed must be an hour of the day; "25:61" is refused naming the field.
    Field& timeOfDay();
};

using TextField = Field<std::string>;
using NumberField = Field<Decimal>;
using IntegerField = Field<int>;
using DateField = Field<Date>;
/// A check box or an S/N letter.
using FlagField = Field<bool>;
/// Options or a drop-down: the position of the choice, from 0; -1 for none.
using ChoiceField = Field<int>;

extern template class Field<std::string>;
extern template class Field<Decimal>;
extern template class Field<int>;
extern template class Field<Date>;
extern template class Field<bool>;

}  // namespace orvak::forms
