/*
 * Adds up the instalments of a sale note and tells from its two dates whether the sale still
 * counts as open.
 */
#include "finance/cash/sale_rows.h"

#include "data/tables/notasaid.h"

namespace orvak::finance {

Decimal noteTotal(const tables::Row& note) {
    Decimal total;
    for (const auto& value : data::notasaid::valorN) total += note[value];
    return total;
}

bool isOpenNote(const tables::Row& note) {
    return note[data::notasaid::datal].empty() || note[data::notasaid::datal] == note[data::notasaid::data];
}

}  // namespace orvak::finance
