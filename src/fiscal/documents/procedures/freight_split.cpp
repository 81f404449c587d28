/*
 * Locks a sale's items, gives each its proportional part of the header's freight, and commits them
 * only after the remainder has been placed.
 */
#include "fiscal/documents/procedures/freight_split.h"

#include "common/station/station.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"

namespace orvak::documents {

namespace notasaid = data::notasaid;
namespace saida = data::saida;

Result<void> splitFreight(common::Station& station, const tables::Row& header) {
    const Decimal freight = header[notasaid::frete];
    if (freight <= 0) return {};

    tables::Table table = station.open(saida::table);
    auto items = table.lockAll(table.matching(saida::byNotaCliente, header[notasaid::nota]));
    if (!items) return items.error();
    if (items->empty()) return {};

    const Decimal base = header[notasaid::tot_dolar] > 0 ? header[notasaid::tot_dolar] : header[notasaid::total];
    Decimal unshared = freight;
    for (tables::LockedRow& item : *items) {
        item.set(saida::frete, base > 0 ? freight * item[saida::total1] / base : Decimal{});
        // Subtracts the share as the field holds it, so `unshared` ends as exactly what rounding
        // gained or lost.
        unshared -= item[saida::frete];
    }
    // Freight 10 over three items of 10 gives 3.33 each and leaves 0.01. Freight 20 gives 6.67
    // each and leaves -0.01.
    items->front().add(saida::frete, unshared);
    for (tables::LockedRow& item : *items) item.commit();
    return {};
}

}  // namespace orvak::documents
