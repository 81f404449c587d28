/*
 * Gathers the headers of one production order and shows them in a list with a search by number,
 * starting on the last. The rows come either through the `byLote` index, narrowed to that
 * production order, or as the matches of `byOrdem`. What the user picks is discarded, as the
 * caller gets nothing back.
 */
#include "stock/production/order_browser.h"

#include "data/tables/ntenvio.h"
#include "lookups/engine/pick_list.h"
#include "platform/base/text.h"

namespace orvak::stock::production {
namespace {

namespace ntenvio = data::ntenvio;

/// The headers of the production order in the order of their numbers, or nothing when it has none.
std::optional<lookups::TableRows> byNumber(const tables::Table& headers, const std::string& productionOrder) {
    lookups::TableRows rows{headers, &ntenvio::byLote};
    // The index runs through the headers of other production orders too. The stored value is
    // trimmed and `productionOrder` is not, so the caller has to pass it without padding.
    if (!rows.narrow([&](const tables::Row& row) { return trim(row[ntenvio::ordem]) == productionOrder; }))
        return std::nullopt;
    return rows;
}

}  // namespace

void browseOrders(common::Station& station, const std::string& productionOrder, BrowserOrder order) {
    tables::Table headers = station.open(ntenvio::table);
    std::optional<lookups::TableRows> rows;
    if (order == BrowserOrder::byNumber) rows = byNumber(headers, productionOrder);
    // Serves the stored order, and also a search by number that found no header; the list is then
    // simply empty.
    if (!rows) rows.emplace(headers, headers.matching(ntenvio::byOrdem, {productionOrder}));
    // An empty number leaves the list where it is.
    const auto findNumber = [](lookups::TableRows& found, const std::string& number) {
        if (!number.empty()) lookups::equalTo(ntenvio::lote)(found, number);
    };
    (void)lookups::pick(station, std::move(*rows),
                        {.id = "visualp",
                         .title = "Visualisar Pedido",
                         .columns = {{"Data", ntenvio::data}, {"Pedido", ntenvio::lote}, {"Ordem", ntenvio::ordem}},
                         .start = lookups::Start::last,
                         .search = {.typing = lookups::Search::Typing::inBox,
                                    .accepts = lookups::isDigitKey,
                                    .find = findNumber,
                                    .label = "Localizar Pedido",
                                    .boxAlwaysShown = true,
                                    .carries = lookups::isDigitKey}});
}

}  // namespace orvak::stock::production
