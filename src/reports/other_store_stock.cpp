/*
 * Joins the stock of this store and of `outroest` into one line for each reference, and previews
 * the list. This store's products are read first, so their description and `quant_a` win; the
 * other store's rows then overwrite `other` or add references of their own. The map puts the
 * references in order.
 */
#include "reports/other_store_stock.h"

#include <map>
#include <set>

#include "data/tables/empresa.h"
#include "data/tables/estoque.h"
#include "data/tables/outroest.h"
#include "platform/print/listing.h"
#include "platform/print/output.h"

namespace orvak::reports {

namespace estoque = data::estoque;

std::vector<StockBesideOther> stockBesideOtherStore(const common::Station& station) {
    std::map<std::string, StockBesideOther> byReference;
    const auto lineOf = [&](const tables::Row& product) -> StockBesideOther& {
        const StockBesideOther first{product[estoque::codesp], product[estoque::desc], 0, product[estoque::quant_a]};
        // try_emplace keeps a line that is already there, so the first product read sets the
        // description and the fallback for `other`.
        return byReference.try_emplace(first.reference, first).first->second;
    };
    for (const tables::Row& product : station.file(estoque::table).openForReading().rows())
        lineOf(product).own += product[estoque::quant];

    // Needed besides the map, which already holds this store's references and cannot tell the
    // other store's first row from a later one.
    std::set<std::string> seen;
    for (const tables::Row& product : station.file(data::outroest::table).openForReading().rows()) {
        if (seen.insert(product[estoque::codesp]).second) lineOf(product).other = product[estoque::quant_a];
    }

    std::vector<StockBesideOther> lines;
    lines.reserve(byReference.size());
    for (const auto& [reference, line] : byReference) lines.push_back(line);
    return lines;
}

void showStockBesideOtherStore(const common::Station& station) {
    if (!station.file(data::outroest::table).exists()) return;
    constexpr const char* quantity = "9,999,999.999";
    print::Listing listing{
        {station.empresa()[data::empresa::nome], "Estoque desta loja e da outra", "", station.day()}};
    listing.text("Referência", estoque::codesp.width).text("Descrição", 50);
    listing.total("Esta loja", quantity).total("Outra loja", quantity);
    for (const StockBesideOther& line : stockBesideOtherStore(station)) {
        listing.add({line.reference, line.description, line.own, line.other});
    }
    print::preview(station.desktop(), station.files(), listing.report());
}

}  // namespace orvak::reports
