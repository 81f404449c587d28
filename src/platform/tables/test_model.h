/*
 * Keeps the expected rows in a plain vector and works out each index's order with standard
 * algorithms, independently of the engine's trees. A test changes its model alongside the table,
 * then has the two compared in record order and through each index, forwards and backwards.
 */
#pragma once

#include <algorithm>
#include <ostream>

#include "platform/base/text.h"
#include "platform/tables/test_fixture.h"

// For the engine's own tests: what the sample table and its indexes should show, worked out the plain way.
namespace orvak::tables::sample {

// Carries no `venda`, `ativo` or `foto`, so a difference in those goes unnoticed by the
// comparison.
struct Plain {
    RecordNumber number;
    bool deleted;
    std::string emp, codigo, desc, obs;
    Decimal quant;
    Date data;

    static Plain of(const Row& row) { return of(row, row.number()); }
    static Plain of(const Row& row, RecordNumber number) {
        // The `sample::` is needed: inside the struct the bare names mean its own members, not the
        // field definitions.
        return {number,           row.deleted(),      row[sample::emp], row[sample::codigo], row[sample::desc],
                row[sample::obs], row[sample::quant], row[sample::data]};
    }

    friend bool operator==(const Plain&, const Plain&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Plain& row) {
        return out << row.number << ':' << row.codigo;
    }
};

using Model = std::vector<Plain>;

inline Model plainRows(const Rows& rows) {
    Model model;
    for (const Row& row : rows) model.push_back(Plain::of(row));
    return model;
}

// Closes the gaps in the numbering: with row 2 of three deleted, rows 1 and 3 become 1 and 2.
inline Model packed(Model model) {
    std::erase_if(model, [](const Plain& row) { return row.deleted; });
    RecordNumber number = 0;
    for (Plain& row : model) row.number = ++number;
    return model;
}

inline Model inOrderOf(const IndexDef& index, Model model) {
    std::erase_if(model, [&](const Plain& row) { return row.deleted || (&index == &byQuant && row.emp != "00"); });
    // Stable, so rows with equal keys stay in record order, provided the model came in that order.
    const auto sortBy = [&](auto key) { std::ranges::stable_sort(model, {}, key); };
    if (&index == &byCodigo || &index == &distinct) sortBy(&Plain::codigo);
    if (&index == &byDesc) sortBy([](const Plain& row) { return std::pair{upper(row.desc), row.codigo}; });
    if (&index == &byData) sortBy([](const Plain& row) { return std::pair{row.codigo.substr(0, 2), row.data}; });
    if (&index == &byQuant) sortBy(&Plain::quant);
    // Keeps the first row of each code. Deleted rows went earlier, so if row 1 is deleted, a row 2
    // with the same code takes its place.
    if (&index == &distinct) model.erase(std::ranges::unique(model, {}, &Plain::codigo).begin(), model.end());
    return model;
}

inline void expectAgrees(const Table& items, const Model& model) {
    const auto expectBothWays = [](const Rows& rows, Model expected) {
        EXPECT_EQ(plainRows(rows), expected);
        std::ranges::reverse(expected);
        EXPECT_EQ(plainRows(rows.reversed()), expected);
    };
    expectBothWays(items.rows().withDeleted(), model);
    for (const IndexDef* index : indexes) {
        SCOPED_TRACE(index->name);
        expectBothWays(items.rows(*index), inOrderOf(*index, model));
    }
}

}  // namespace orvak::tables::sample
