#include "finance/cash/sale_rows.h"

#include "data/tables/filial.h"
#include "data/tables/notasaid.h"

namespace orvak::finance {

Decimal noteTotal(const tables::Row& note) {
    Decimal total;
    for (const auto& value : data::notasaid::valorN) total += note[value];
    return total;
}

std::optional<tables::Row> branchRow(const tables::Table& branches, const std::string& company) {
    for (const tables::Row& row : branches.rows()) {
        if (row[data::filial::numero] == company) return row;
    }
    return std::nullopt;
}

}  // namespace orvak::finance
