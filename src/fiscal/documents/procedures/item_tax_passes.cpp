/*
 * Rewrites the tax fields of a sale's items and then its header. Both public passes supply two
 * callbacks to `rewriteSale`, which locks the header and the items, runs the item callback in lock
 * order, then the header callback, and commits last. The item callback gathers sums or the last
 * CFOP in captured variables, which the header callback reads, so that order must stay.
 */
#include "fiscal/documents/procedures/item_tax_passes.h"

#include <array>
#include <functional>
#include <vector>

#include "common/station/station.h"
#include "common/taxes/stated_ipi.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "fiscal/documents/loading.h"

namespace orvak::documents {

using tables::LockedRow;
using tables::Row;
namespace estoque = data::estoque;
namespace nt = data::notasaid;
namespace saida = data::saida;

namespace {

constexpr Decimal internalRate = 17;
constexpr std::string_view workCharged = "5124";
constexpr std::string_view goodsReturned = "5902";

/// By how many per cent goods are presumed to rise in price before they reach the consumer.
struct Markup {
    // Compared with the start of the item's NCM: "27101932" falls under "2710" and takes 30 per
    // cent.
    std::string_view ncmPrefix;
    Decimal mva;
};
constexpr std::array markups{Markup{"2710", 30}, Markup{"3814", 35}, Markup{"3214", 37}, Markup{"3506", 35}};

using ItemChange = std::function<Result<void>(Row& item, const Row& product)>;

/// Lets `changeItem` at each item and then `changeHeader` at the header, and commits them if none refused.
Result<void> rewriteSale(const common::Station& station, std::string_view nota, const ItemChange& changeItem,
                         const std::function<void(Row&)>& changeHeader) {
    auto header = lockHeader(station, nota);
    if (!header) return header.error();
    auto table = station.open(saida::table);
    // Header and items are all locked before the first change, so a lock that fails leaves nothing
    // half done.
    auto items = table.lockAll(table.matching(saida::byNotaCliente, nota));
    if (!items) return items.error();

    const auto products = station.open(estoque::table);
    for (LockedRow& item : *items) {
        // A product that is not found is handed over as an empty Row, and the callback decides
        // what that means.
        auto changed = changeItem(item, products.find(estoque::byCodigo, item[saida::codigo]).value_or(Row{}));
        // Returning here drops the changes already made to earlier items, since no commit has run
        // yet.
        if (!changed) return changed;
    }
    changeHeader(*header);
    for (LockedRow& item : *items) item.commit();
    header->commit();
    return {};
}

void chargeIcms(Row& item) {
    const Decimal base = (item[saida::quantidade] * item[saida::unitario]).rounded(2);
    item.set(saida::imposto, internalRate).set(saida::bicms, base).set(saida::vlicms, percentOf(base, internalRate));
}

void clearIcms(Row& item) {
    item.set(saida::imposto, 0).set(saida::bicms, 0).set(saida::vlicms, 0);
}

// For 10 units at 5 without IPI and a markup of 30, the base is 50 + 15 = 65. Its 17 per cent is
// 11.05, and less the item's own ICMS of 8.50 the substitution tax is 2.55.
void chargeSubstitution(Row& item, Decimal mva) {
    const Decimal goods = item[saida::quantidade] * item[saida::unitario] + item[saida::totalipi];
    const Decimal base = (goods + percentOf(goods, mva)).rounded(2);
    // Must come before `valorsub` is set, which subtracts the `vlicms` written here.
    chargeIcms(item);
    item.set(saida::st, "202").set(saida::mva, mva).set(saida::basesub, base);
    item.set(saida::valorsub, percentOf(base, internalRate).rounded(2) - item[saida::vlicms]);
}

void setSubstitution(Row& item, const Row& product) {
    item.set(saida::classi, product[estoque::classi]);
    // A CFOP already on the item wins over the product's.
    if (item[saida::codfisc].empty()) item.set(saida::codfisc, product[estoque::cfop]);
    if (item[saida::codfisc] == "5101") {
        clearIcms(item);
        item.set(saida::st, "102").set(saida::mva, 0).set(saida::basesub, 0).set(saida::valorsub, 0);
    }
    if (item[saida::codfisc] != "5401") return;
    // An item of 5401 whose NCM matches no prefix keeps the tax fields it had. The prefixes
    // exclude one another, so at most one markup applies.
    for (const Markup& markup : markups) {
        if (item[saida::classi].starts_with(markup.ncmPrefix)) chargeSubstitution(item, markup.mva);
    }
}

}  // namespace

Result<void> applyTaxSubstitution(common::Station& station, std::string_view nota) {
    Decimal base;
    Decimal ipi;
    // The header takes its rate and CFOP from the last item in lock order, while base and IPI are
    // sums over the items.
    Row last;
    const auto changeItem = [&](Row& item, const Row& product) -> Result<void> {
        // Refused before the item is touched, even if the item has a CFOP of its own.
        if (product[estoque::cfop].empty()) return refusal("Produto sem CFOP " + item[saida::codigo]);
        setSubstitution(item, product);
        base += item[saida::bicms];
        ipi += common::statedIpiOf(item);
        last = item;
        return {};
    };
    return rewriteSale(station, nota, changeItem, [&](Row& header) {
        header.set(nt::basecal, base)
            .set(nt::icm, last[saida::imposto])
            .set(nt::imposto, percentOf(base, internalRate));
        header.set(nt::totalipi, ipi).set(nt::cd_fiscal, last[saida::codfisc]);
    });
}

Result<void> applyTollManufacturingTaxes(common::Station& station, std::string_view nota) {
    bool chargesWork = false;
    // Views the constants above, which outlive the pass, and not a string of the row.
    std::string_view lastCfop;
    const auto changeItem = [&](Row& item, const Row& product) -> Result<void> {
        const std::string taxClass = product[estoque::ccf];
        if (taxClass == "000") {
            chargesWork = true;
            lastCfop = workCharged;
            chargeIcms(item);
        } else if (taxClass == "050") {
            lastCfop = goodsReturned;
            clearIcms(item);
        } else {
            // Products of other classes leave their item unchanged and do not count towards the
            // header's CFOP.
            return {};
        }
        item.set(saida::codfisc, lastCfop)
            .set(saida::st, taxClass)
            .set(saida::cstpis, "99")
            .set(saida::cstcofins, "99");
        for (const auto& field :
             {saida::vbcpis, saida::ppis, saida::vpis, saida::vbccofins, saida::pcofins, saida::vcofins}) {
            item.set(field, 0);
        }
        return {};
    };
    return rewriteSale(station, nota, changeItem, [&](Row& header) {
        // A CFOP already in the header stays. Otherwise a sale with work takes the code of the
        // last item handled, so "000" followed by "050" gives 5902, and a sale without work gets
        // 5124.
        if (header[nt::cd_fiscal].empty()) header.set(nt::cd_fiscal, chargesWork ? lastCfop : workCharged);
    });
}

}  // namespace orvak::documents
