#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"
#include "lookups/engine/columns.h"
#include "lookups/engine/table_rows.h"
#include "platform/forms/form.h"

namespace orvak::lookups {

/// All that tells one grid register from another, but for its rows.
struct RegisterDescription {
    std::string id;
    std::string title = std::string{common::versionTitle};
    std::string heading = {};
    Columns columns;
    /// An empty table gets a blank row before the screen opens.
    bool seeded = false;
    /// Adds a column whose mark deletes the row, unasked.
    bool deletionMarks = false;
    /// Without it, the caller gives the screen its own way out.
    bool closeButton = true;
    /// Off, the grid only shows its rows and chooses one: none is added, typed in or deleted, as for a user to whom
    /// the register is closed.
    bool changeable = true;
    /// A row that this screen added and that this finds unfilled goes when the screen is left, as this station last
    /// knew it (`TableRows::dropAddedRows`): what another station typed into stays.
    TableRows::Test unfilled = {};
};

/// A table edited in place. A cell is written when it is left, Down on the last row adds a row, and F2 in a column that
/// `deletes` removes the row once confirmed. A row that another terminal holds is left as it is, with a message.
class GridRegister {
public:
    GridRegister(common::Station& station, TableRows rows, RegisterDescription description);

    void run();
    /// As `run`, but Enter in the first column closes the screen and answers that row.
    std::optional<tables::Row> pick();

    forms::Form& form() { return form_; }
    forms::Grid& grid() { return *grid_; }
    TableRows& rows() { return rows_; }
    /// Binds a key in the first column.
    void onKeyInFirstColumn(forms::Key key, forms::Action action);

private:
    void addColumns();
    void addDeletionMarks(forms::Control& firstColumn);
    void removeRow();

    common::Station& station_;
    RegisterDescription description_;
    TableRows rows_;
    forms::Form form_;
    forms::Grid* grid_ = nullptr;
};

/// Runs a register that needs nothing but its description.
void edit(common::Station& station, TableRows rows, RegisterDescription description);

}  // namespace orvak::lookups
