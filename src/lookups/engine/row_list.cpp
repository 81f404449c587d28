/*
 * Lets the user pick from rows held in memory. Each is kept twice: the columns show and edit one
 * copy, while the other, as read, is what a table of origin is given. The form, the source and the
 * handlers that refer to them live only for the one call to pickAmong.
 */
#include "lookups/engine/row_list.h"

#include "lookups/engine/frame.h"
#include "platform/forms/copied_rows.h"

namespace orvak::lookups {
namespace {

/// A row of the list: as it is shown, with what was typed over it, and as it was read.
struct Listed {
    tables::Row shown;
    tables::Row read;
};

forms::VectorRows<Listed>::Origin originOf(const RowListDescription& description) {
    if (!description.origin) return {};
    return forms::copiedFrom<Listed>(
        *description.origin, [](const Listed& listed) -> const tables::Row& { return listed.read; },
        [listedAs = description.listedAs, belongs = description.belongs](Listed& listed, const tables::Row& now) {
            if (belongs && !belongs(now)) return false;
            // A fresh row replaces both copies, so what was typed over the shown one is lost.
            listed = {listedAs ? listedAs(now) : now, now};
            return true;
        });
}

}  // namespace

std::optional<tables::Row> pickAmong(common::Station& station, std::vector<tables::Row> rows,
                                     RowListDescription description) {
    if (rows.empty()) return std::nullopt;
    std::vector<Listed> listed;
    for (tables::Row& row : rows) listed.push_back({description.listedAs ? description.listedAs(row) : row, row});
    // Rows gathered without a table of origin are the caller's own.
    forms::VectorRows source{listed, originOf(description)};
    forms::Form form{station.desktop(), description.id, description.title};
    auto& grid = addHeadedGrid(form, description.title, {}, source).editable(description.editable);

    const auto choose = [&] {
        // The question sees the row with its edits, and a refusal leaves the list open.
        if (!description.confirm || description.confirm(source.current().shown)) form.accept();
    };
    description.columns.front().onKey(forms::Key::enter, choose);
    grid.onDoubleClick(choose);

    const Column::Access access{[&]() -> const tables::Row& { return source.current().shown; },
                                [&](const auto& edit) { edit(source.current().shown); }};
    for (const Column& column : description.columns) column.addTo(grid, access);
    form.closeButton();
    // An accepted form may still have no row left, so the source is asked first. The answer is the
    // shown copy, edits included.
    return form.run() && !source.empty() ? std::optional{source.current().shown} : std::nullopt;
}

}  // namespace orvak::lookups
