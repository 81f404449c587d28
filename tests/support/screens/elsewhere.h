#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/forms/key.h"
#include "platform/tables/table.h"

namespace orvak::support {

/// Another station deletes the row, or changes it, through its own `table`; answers the notice that this station's
/// screen gives of it.
inline std::string changeElsewhere(tables::Table table, const tables::Row& row, bool removed,
                                   const std::function<void(tables::Row&)>& change) {
    removed ? table.remove(row).orThrow() : table.update(row, change).orThrow();
    return removed ? "Registro excluido em outro terminal. Não foi possível fazer alteração."
                   : "Registro alterado em outro terminal. Não foi possível fazer alteração.";
}

/// A key that reaches a grid's row after another station saved it, or deleted it, since the grid drew it.
struct KeyOnChangedRow {
    forms::Key key;
    bool removed;

    /// For the trace of a case.
    std::string name() const {
        return std::to_string(static_cast<std::uint32_t>(key)) + (removed ? " on a deleted row" : " on a saved row");
    }
};

/// Each of the keys, on a row saved elsewhere and on one deleted there.
inline std::vector<KeyOnChangedRow> keysOnChangedRows(std::initializer_list<forms::Key> keys) {
    std::vector<KeyOnChangedRow> cases;
    for (const forms::Key key : keys) {
        cases.push_back({key, false});
        cases.push_back({key, true});
    }
    return cases;
}

}  // namespace orvak::support
