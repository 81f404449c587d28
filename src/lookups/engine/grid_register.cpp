/*
 * Edits a table in place through a grid. The constructor seeds the rows and builds the form, the
 * grid and the delete keys; run then adds the columns, shows the form and afterwards drops added
 * rows left unfilled. Keys for a column must be bound before run, which copies them into the
 * controls. Edits and removals go through the one TableRows, and their outcome is passed to the
 * station.
 */
#include "lookups/engine/grid_register.h"

#include "lookups/engine/frame.h"

namespace orvak::lookups {

using forms::Key;

GridRegister::GridRegister(common::Station& station, TableRows rows, RegisterDescription description)
    : station_{station},
      description_{std::move(description)},
      rows_{std::move(rows)},
      form_{station.desktop(), description_.id, description_.title} {
    if (description_.seeded && rows_.table().empty()) rows_.append();
    grid_ = &addHeadedGrid(form_, description_.title, description_.heading, rows_);
    // An unchangeable register gets no appending and no delete key here, and addColumns gives its
    // cells no writer.
    if (!description_.changeable) return;
    grid_->editable().onAppend([this] { rows_.append(); });
    for (Column& column : description_.columns) {
        if (!column.deletesRow()) continue;
        column.onKey(Key::f2, [this] {
            // What another terminal saves or deletes while the question is on show is told, not deleted unseen.
            const std::optional<tables::Row> shown = rows_.shownRow();
            if (station_.ask("Confirma excluir registro", common::Proposed::no))
                station_.succeeded(rows_.remove(shown));
        });
    }
}

void GridRegister::run() {
    addColumns();
    if (description_.closeButton) form_.closeButton();
    form_.run();
    if (description_.unfilled) rows_.dropAddedRows(description_.unfilled);
}

std::optional<tables::Row> GridRegister::pick() {
    std::optional<tables::Row> chosen;
    const auto choose = [&] {
        // The row is copied before run drops unfilled rows, so the answer stands even if its row
        // then goes. The handler refers to a local of pick and must not be called after pick
        // returns.
        chosen = rows_.current();
        form_.accept();
    };
    onKeyInFirstColumn(Key::enter, choose);
    grid_->onDoubleClick(choose);
    run();
    return chosen;
}

void GridRegister::onKeyInFirstColumn(Key key, forms::Action action) {
    // The description must hold at least one column.
    description_.columns.front().onKey(key, std::move(action));
}

void GridRegister::addColumns() {
    Column::Access access{[this]() -> const tables::Row& { return rows_.current(); }};
    if (description_.changeable) {
        access.write = [this](const auto& edit) { station_.succeeded(rows_.change(edit)); };
    }
    std::vector<forms::Control*> added;
    for (const Column& column : description_.columns) added.push_back(&column.addTo(*grid_, access));
    if (!description_.changeable) return;
    if (description_.deletionMarks) addDeletionMarks(*added.front());

    grid_->hint("A seta para baixo, na última linha, inclui um registro");
    if (std::ranges::any_of(description_.columns, &Column::deletesRow)) form_.legend(Key::f2, "F2 - Exclui");
}

void GridRegister::addDeletionMarks(forms::Control& firstColumn) {
    // The box always reads as unmarked, and a write to it, whatever its value, removes the shown
    // row. The focus then returns to the first column, ready for the next row.
    const auto mark = [this, &firstColumn](const bool&) {
        removeRow();
        firstColumn.focus();
    };
    // Enter and Tab pass the mark by: whoever is typing row after row must not delete one with a blank.
    grid_->check("Excluir", {[] { return false; }, mark}).canEnter([this] {
        return form_.lastKey() != Key::enter && form_.lastKey() != Key::tab;
    });
}

void GridRegister::removeRow() {
    station_.succeeded(rows_.remove(rows_.shownRow()));
}

void edit(common::Station& station, TableRows rows, RegisterDescription description) {
    GridRegister{station, std::move(rows), std::move(description)}.run();
}

}  // namespace orvak::lookups
