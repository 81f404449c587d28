/*
 * Stores order lines typed into a size grid and deletes production lines. Both look a row up by
 * its reference within an order or batch, so a reference has one row to update or remove.
 */
#include "common/orders/size_grid_lines.h"

#include "data/grid_rows.h"
#include "data/tables/envio.h"
#include "data/tables/pedido.h"

namespace orvak::common {

Result<void> storeSizeGridLine(const Station& station, const SizeGridOrder& order, const tables::Row& line) {
    namespace pedido = data::pedido;
    const auto fill = [&](tables::Row& row) {
        // The line is copied first, so that the order's own number, customer and dates win over
        // whatever the line brings.
        row.copyFrom(line).set(pedido::pedido, order.number).set(pedido::codcli, order.customer);
        row.set(pedido::data, order.date).set(pedido::prazo_entr, order.deliveryTerm);
        row.set(pedido::transporta, order.carrier);
    };

    tables::Table lines = station.file(pedido::table).openOrCreate();
    if (const auto stored = lines.find(pedido::byPedidoRef, {order.number, line[pedido::ref]})) {
        return lines.update(*stored, fill);
    }
    tables::Row added = lines.blank();
    fill(added);
    lines.append(added);
    return {};
}

bool deleteProductionLine(const Station& station, tables::Table& grid, const std::optional<tables::Row>& line,
                          const std::string& batch, const std::string& reference) {
    if (!station.ask("Confirma excluir registro", Proposed::no)) return false;

    tables::Table orders = station.open(data::envio::table);
    const auto sent = orders.find(data::envio::byLoteRef, {batch, reference});
    // The production order goes first: if its removal fails, the grid line stays. A batch without
    // such a row is no obstacle.
    if (sent && !station.succeeded(orders.remove(*sent))) return false;
    return station.succeeded(data::removeKeepingARow(grid, line));
}

}  // namespace orvak::common
