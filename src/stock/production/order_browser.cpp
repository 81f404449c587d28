#include "stock/production/order_browser.h"

#include "data/tables/ntenvio.h"
#include "lookups/engine/pick_list.h"

namespace orvak::stock::production {

void browseOrders(common::Station& station, const std::string& productionOrder) {
    using data::ntenvio::byOrdem;
    tables::Table headers = station.open(data::ntenvio::table);
    const tables::Rows ofProductionOrder = headers.matching(byOrdem, {productionOrder});
    (void)lookups::pick(
        station, lookups::TableRows{headers, ofProductionOrder},
        {.id = "visualp",
         .title = "Visualisar Pedido",
         .columns = {{"Data", data::ntenvio::data}, {"Pedido", data::ntenvio::lote}, {"Ordem", data::ntenvio::ordem}},
         .start = lookups::Start::last,
         .search = {.typing = lookups::Search::Typing::inBox,
                    .accepts = lookups::isDigitKey,
                    .find = lookups::equalTo(data::ntenvio::lote),
                    .label = "Localizar Pedido"}});
}

}  // namespace orvak::stock::production
