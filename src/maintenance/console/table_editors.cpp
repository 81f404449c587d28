/*
 * Opens stored rows in editable grids, either many rows with a column per field or one row with a
 * line per field. Both show a cell through showCell and turn typed text back with readCell. The
 * writers take readCell's value without testing it, so they rely on checkTyping having refused
 * unreadable text when the cell was left.
 */
#include "maintenance/console/table_editors.h"

#include "common/screens/stored_row.h"
#include "lookups/engine/table_rows.h"
#include "maintenance/console/cells.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::maintenance {
namespace {

using forms::Verdict;
using tables::FieldSpec;

constexpr int widestColumn = 40;
constexpr int longestText = 254;

/// For a cell that is being left. One that still reads as it is stored is not judged.
Verdict checkTyping(forms::Form& form, const tables::Row& row, const FieldSpec& field, const std::string& typed) {
    // Tested ahead of the memo rule, so that passing through an untouched memo cell is not
    // refused.
    if (typed == showCell(row, field)) return Verdict::goOn();
    if (field.isMemo()) return form.refuse("Use REPLACE para alterar este campo");
    const auto value = readCell(field, typed);
    return value ? Verdict::goOn() : form.refuse(value.error().message());
}

}  // namespace

bool browseTable(common::Station& station, const tables::Table& table, const RowTest& test, bool all) {
    lookups::TableRows rows{table};
    // Runs before the form exists, so nothing is opened when no row passes; with `all` the test is
    // not consulted.
    if (!all && !rows.narrow(test)) return false;

    forms::Form form{station.desktop(), "browse", table.path().text()};
    auto& grid = form.fullScreen().grid(rows).editable();
    if (all) grid.onAppend([&rows] { rows.append(); });
    // The handlers keep a reference to `field` until run() returns, so the specs have to outlive
    // this loop.
    for (const FieldSpec& field : table.layout().columns()) {
        const auto shown = [&rows, &field] { return showCell(rows.current(), field); };
        const auto write = [&](const std::string& typed) {
            if (typed == showCell(rows.current(), field)) return;
            const tables::Value value = readCell(field, typed).value();
            station.succeeded(rows.change([&](tables::Row& row) { row.setValue(field, value); }));
        };
        auto& column = grid.text(upper(field.name), {shown, write}, cellWidth(field));
        // A field of cell width 60 is shown 40 wide, while one of 10 keeps its 10.
        column.width(std::min(cellWidth(field), widestColumn)).readOnly(field.isMemo());
        column.onLeave([&] { return checkTyping(form, rows.current(), field, column.value()); });
    }
    form.closeButton();
    form.run();
    return true;
}

void editRow(common::Station& station, const tables::Table& table, const tables::Row& row) {
    std::vector<FieldSpec> fields = table.layout().fields();
    forms::VectorRows lines{fields};
    common::StoredRow stored{table, row};
    const auto shown = [&] { return showCell(stored.row(), lines.current()); };
    const auto write = [&](const std::string& typed) {
        if (typed != shown()) stored.set(lines.current(), readCell(lines.current(), typed).value());
    };

    forms::Form form{station.desktop(), "edit", format("{}, registro {}", table.path(), row.number())};
    auto& grid = form.grid(lines).lines(16).editable();
    grid.text(
            "Campo", [&lines] { return upper(lines.current().name); }, 12)
        .skip();
    // One column serves fields of every kind, so its text limit is a fixed one and readCell judges
    // the typing by the current field.
    auto& value = grid.text("Valor", {shown, write}, longestText).width(80);
    value.onLeave([&] { return checkTyping(form, stored.row(), lines.current(), value.value()); });
    value.focus();
    form.closeButton();
    form.run();
}

}  // namespace orvak::maintenance
