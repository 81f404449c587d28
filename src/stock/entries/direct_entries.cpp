#include "stock/entries/direct_entries.h"

#include "common/day/day_guards.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"

namespace orvak::stock {

using namespace data;
using tables::Row;

Row directEntryLine(const tables::Table& entries, const Row& product, Decimal quantity, Date day,
                    const std::string& time, const std::string& company) {
    Row line = entries.blank();
    line.set(entra::codigo, product[estoque::codigo]).set(entra::desc, product[estoque::desc]);
    line.set(entra::prazo, product[estoque::prazo]).set(entra::venda, product[estoque::venda]);
    line.set(entra::consu, product[estoque::consu]).set(entra::compra, product[estoque::compra]);
    line.set(entra::quant_e, quantity).set(entra::dataen, day).set(entra::dt_alt, day);
    line.set(entra::n_fiscal, directEntryNote).set(entra::cod_fornec, directEntrySupplier);
    line.set(entra::hora, time).set(entra::emp, company);
    return line.set(entra::local, product[estoque::local]).set(entra::grupo, product[estoque::grupo]);
}

std::optional<FoundProduct> findByCodeOrBarcode(const tables::Table& products, const std::string& typed) {
    if (std::optional<Row> product = products.find(estoque::byCodigo, typed)) return FoundProduct{*product, false};
    for (const Row& product : products.matching(estoque::byCodexp, typed)) {
        if (product[estoque::codexp] == typed) return FoundProduct{product, true};
    }
    return std::nullopt;
}

Result<void> enterDirectly(const common::Station& station, tables::LockedRow& product, Decimal quantity, Date day,
                           EntryDating dating) {
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace;
    const Decimal balance = product[estoque::quant] + quantity;
    if (!product.fits(estoque::quant, balance)) return refusal(std::string{invalidQuantityMessage});
    const std::string time = station.clock().now().timeText();
    tables::Table entries = station.open(entra::table);
    entries.append(directEntryLine(entries, product, quantity, day, time, station.emp()));

    product.set(estoque::quant, balance);
    if (dating == EntryDating::datesToday) product.set(estoque::data, station.day());
    product.commit();
    return {};
}

}  // namespace orvak::stock
