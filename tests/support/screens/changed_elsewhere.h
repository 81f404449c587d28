#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "support/screens/operator.h"

namespace orvak::support {

/// A key that reaches a grid's row after another station saved it, or deleted it, since the grid drew it.
struct KeyOnChangedRow {
    Key key;
    bool removed;

    /// What the grid tells before it drops the key.
    std::string notice() const {
        return removed ? "Registro excluido em outro terminal. Não foi possível fazer alteração."
                       : "Registro alterado em outro terminal. Não foi possível fazer alteração.";
    }
    /// For the trace of a case.
    std::string name() const {
        return std::to_string(static_cast<std::uint32_t>(key)) + (removed ? " on a deleted row" : " on a saved row");
    }
};

/// Each of the keys, on a row saved elsewhere and on one deleted there.
inline std::vector<KeyOnChangedRow> keysOnChangedRows(std::initializer_list<Key> keys) {
    std::vector<KeyOnChangedRow> cases;
    for (const Key key : keys) {
        cases.push_back({key, false});
        cases.push_back({key, true});
    }
    return cases;
}

}  // namespace orvak::support
