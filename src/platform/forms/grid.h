#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/forms/binding.h"
#include "platform/forms/field.h"
#include "platform/forms/row_source.h"

namespace orvak::forms {

/// Rows and columns over a `RowSource`. Only the rows on show are read, and they are read again after every event.
///
/// A column is a field whose binding reads the source's current row, with a field's hooks, keys and lookup. A cell is
/// written only after its `onLeave` has let it go: that hook finds what was typed in the column's `value()`, and
/// `onChange` follows the write. Esc gives up the typing in a cell. Enter goes to the next column, and out of an
/// editable grid from a row with nothing in it; Tab always goes out of the grid, and Left and Right go through the
/// columns. The grid's own hooks run when the focus comes to it and goes from it.
class Grid : public Chained<Grid> {
public:
    using Chained::Chained;

    TextField& text(std::string header, const Binding<std::string>& value, int length);
    TextField& masked(std::string header, const Binding<std::string>& value, std::string mask);
    NumberField& number(std::string header, const Binding<Decimal>& value, std::string picture);
    IntegerField& integer(std::string header, const Binding<int>& value, int digits);
    DateField& date(std::string header, const Binding<Date>& value);
    /// A tick, turned by Space or a click.
    FlagField& check(std::string header, const Binding<bool>& value);

    /// Lets the user type in the columns that have a setter and are not `readOnly`.
    Grid& editable(bool editable = true);
    /// Down on the last row, or typing where there is none, runs it. It adds a row and leaves the source there.
    Grid& onAppend(Action action);
    /// Enter or a double click, unless the column binds those itself. Also run when there is no current row.
    Grid& onChoose(Action action);
    /// The user has moved to another row, or the focus has come.
    Grid& onRowChange(Action action);
    /// The row under the cursor is another than when it last ran, or shows other cells, or holds other values in fields
    /// that no column shows (where its source can tell, as a table's can), whatever moved or changed it:
    /// the user, a deletion here or at another station, a row added, a search, the page drawn anew; and once as the
    /// grid is first drawn. Also where the grid stands on no row (`hasRow`). A screen that shows copies of the current
    /// row beside the grid takes them here, and they follow it: what is drawn after the hook shows them.
    Grid& onCurrentRow(Action action);
    /// Asked for each row on show, with the source on that row.
    Grid& rowTone(std::function<Tone()> tone);
    /// Likewise: the ground of the row, where it has one of its own.
    Grid& rowGround(std::function<std::optional<Colour>()> ground);

    /// Whether the source stands on a row.
    bool hasRow() const;
    /// The current column, counted from 0 in the order they were added.
    int column() const;
    /// Reads the rows now. Needed only to show a change before the running hook has returned.
    void refresh();
};

}  // namespace orvak::forms
