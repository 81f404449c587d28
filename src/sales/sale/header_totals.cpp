/*
 * Finds out whether a sale's total fits the header columns that store it, and turns the first
 * misfit into a refusal for the operator. Nothing is written to the header.
 */
#include "sales/sale/header_totals.h"

#include <array>
#include <functional>

#include "data/tables/notasaid.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"

namespace orvak::sale {

namespace nt = data::notasaid;

std::optional<std::string> columnRefusingTotal(const tables::Row& header, Decimal total) {
    // The order decides which column is named when several are too narrow.
    const std::array<std::reference_wrapper<const tables::NumberField>, 3> columns{nt::tot_dolar, nt::total,
                                                                                   nt::totalpro};
    for (const tables::NumberField& column : columns) {
        // A column that this header lacks is passed over, not counted as a misfit.
        if (header.has(column) && !header.fits(column, total)) return std::string{column.name};
    }
    return std::nullopt;
}

Result<void> checkTotal(const tables::Row& header, Decimal total, std::string_view what) {
    const std::optional<std::string> column = columnRefusingTotal(header, total);
    if (!column) return {};
    return refusal(
        format("{}: o total da venda, {}, não cabe no campo '{}' da nota", what, formatAmount(total, 2), *column));
}

}  // namespace orvak::sale
