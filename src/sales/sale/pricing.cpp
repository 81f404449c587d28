/*
 * Resolves a price mode in two steps. A known letter is read straight from a column of the row;
 * whatever is left falls through to one shared calculation, which multiplies a base price by the
 * group's index and a settings factor, and refuses a mode it cannot use. Products and references
 * share that fallback and differ in their columns.
 */
#include "sales/sale/pricing.h"

#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/familia.h"
#include "data/tables/grupo.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::sale {
namespace {

namespace estoque = data::estoque;
namespace familia = data::familia;
using common::Station;
using tables::Row;

const std::pair<std::string_view, tables::NumberField> productPrices[] = {
    {"V", estoque::venda},   {"O", estoque::consu},   {"T", estoque::ptemp},   {"U", estoque::compra},
    {"P", estoque::prazo},   {"A", estoque::preco_a}, {"B", estoque::preco_b}, {"C", estoque::preco_c},
    {"D", estoque::preco_d}, {"E", estoque::preco_e}, {"F", estoque::preco_f},
};

/// The modes that are no letter: the retail price times the group's index and the mode's factor.
Result<Decimal> byFactor(const Station& station, Decimal retail, const std::string& group, std::string_view mode) {
    // A mode longer than one character becomes 0, so "12" is refused below rather than read as 1.
    const auto digit = mode.size() == 1 ? static_cast<int>(leadingInteger(mode)) : 0;
    if (digit < data::config::modN.first() || digit > data::config::modN.last()) {
        return refusal(format("Tabela de preço inválida: <{}>", mode));
    }
    const auto row = station.open(data::grupo::table).find(data::grupo::byNumero, group);
    // A missing group and an index of 0 both count as 1: a retail price of 10 with a factor of 1.2
    // gives 12, and with an index of 1.5 gives 18.
    const Decimal index = row ? row->get(data::grupo::indice) : 0;
    return retail * (index == 0 ? 1 : index) * station.config()[data::config::modN[digit]];
}

}  // namespace

Result<Decimal> priceOf(const Station& station, const Row& product, std::string_view mode) {
    for (const auto& [letter, field] : productPrices) {
        if (mode == letter) return product[field];
    }
    if (mode == "R") {
        // The offer still holds on its last day, dtvalid itself. Without a price in promocao, "R"
        // falls back to the price of "P".
        const bool onOffer = product[estoque::dtvalid] >= station.day() && product[estoque::promocao] > 0;
        return product[onOffer ? estoque::promocao : estoque::prazo];
    }
    return byFactor(station, product[estoque::venda], product[estoque::grupo], mode);
}

Result<Decimal> referencePriceOf(const Station& station, const Row& reference, std::string_view mode) {
    if (isOneOf(mode, {"V", "O", "T"})) return reference[familia::preco1];
    if (mode == "U") return reference[familia::preco2];
    if (isOneOf(mode, {"P", "R", "A", "B", "C", "D", "E", "F"})) return reference[familia::preco];
    return byFactor(station, reference[familia::preco1], reference[familia::grupo], mode);
}

}  // namespace orvak::sale
