#pragma once

#include <functional>
#include <string>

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

}  // namespace orvak::support
