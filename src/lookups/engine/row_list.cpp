#include "lookups/engine/row_list.h"

#include "lookups/engine/frame.h"

namespace orvak::lookups {

std::optional<tables::Row> pickAmong(common::Station& station, std::vector<tables::Row> rows,
                                     RowListDescription description) {
    if (rows.empty()) return std::nullopt;
    forms::VectorRows source{rows};
    forms::Form form{station.desktop(), description.id, description.title};
    auto& grid = addHeadedGrid(form, description.title, {}, source).editable(description.editable);

    const auto choose = [&] {
        if (!description.confirm || description.confirm(source.current())) form.accept();
    };
    description.columns.front().onKey(forms::Key::enter, choose);
    grid.onDoubleClick(choose);

    const Column::Access access{[&]() -> const tables::Row& { return source.current(); },
                                [&](const auto& edit) { edit(source.current()); }};
    for (const Column& column : description.columns) column.addTo(grid, access);
    form.closeButton();
    return form.run() ? std::optional{source.current()} : std::nullopt;
}

}  // namespace orvak::lookups
