/*
 * Guards the size screens by turning a typed reference, a price mode or one size of a line into a
 * usable row or price, or into a refusal that carries the text to show. The tests run in order and
 * the first that fails gives the refusal, so their order decides which message appears. The
 * station's switches decide whether a colour is demanded, whether a price of zero or less passes
 * and whether the user may change it.
 */
#include "stock/production/garment_check.h"

#include "common/settings/switches.h"
#include "common/stock/garment_code.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/familia.h"
#include "platform/base/text.h"
#include "sales/counter/item_dialogs.h"
#include "sales/sale/pricing.h"

namespace orvak::stock::production {

bool entriesHoldGarmentCodes(common::Station& station) {
    // A garment's code is the reference, the size and the colour: up to the stock's fourteen characters.
    constexpr int garmentCodeWidth = 14;
    const tables::Table entries = station.open(data::entra::table);
    // An exact fit passes: a width of 14 is accepted, 13 is not.
    if (entries.layout().find(data::entra::codigo)->width >= garmentCodeWidth) return true;
    station.tell("Arquivo de entrada com campo codigo menor que o permitido");
    return false;
}

Result<tables::Row> typedReference(const common::Station& station, const std::string& code, SizeLabels& labels,
                                   int slots) {
    namespace familia = data::familia;
    if (code.empty()) return refusal("Referencia Invalida");
    const std::optional<tables::Row> found = station.open(familia::table).find(familia::byCodigo, code);
    if (!found) return refusal("Referencia não Cadastrada");
    labels = labelsOf(*found);
    // A reference must not pass by a size outside the requested slots: with 6 slots, labels 0 to 5
    // stay and the rest are emptied before firstSize looks at them.
    for (std::size_t slot = slots; slot < labels.size(); ++slot) labels[slot].clear();
    if (!firstSize(labels)) return refusal("Referencia sem tamanho invalida");
    // Only the first character of the colours is looked at, and not at all where products have no
    // colour.
    if (!station.switches().msemcor && isBlank(left(found->padded(familia::cores), 1)))
        return refusal("Referencia sem cor invalida");
    return *found;
}

bool isNumberedPriceMode(const std::string& mode) {
    return mode.size() == 1 && mode[0] >= '1' && mode[0] <= '9';
}

Result<Decimal> referenceUnitPrice(common::Station& station, const tables::Row& reference, const std::string& mode,
                                   bool unrounded) {
    // A mode that names no price of the reference is refused, not priced from an unrelated sale line.
    Result<Decimal> price = sale::referencePriceOf(station, reference, mode);
    if (!price) return price.error();
    // Rounding comes before the test, so 0.004 becomes 0.00 and is refused, while the same price
    // unrounded passes as above zero.
    Decimal value = unrounded ? *price : price->rounded(2);
    if (value <= 0 && !station.switches().valorvenda) return refusal("Valor da mercadoria inválido");
    if (station.switches().alterarprecodoitemnanota) {
        std::string unit;
        counter::askPrice(station, reference[data::familia::codigo], value, unit);
    }
    return value;
}

std::string_view unstockedGarmentMessageAt(int slot) {
    return slot == 0 ? unstockedGarmentMessage : "referencia,tamanho e cor não cadastrado em estoque favor veriricar";
}

Result<tables::Row> pricedGarment(const common::Station& station, const SizeLine& line, int slot,
                                  std::string_view missing) {
    namespace estoque = data::estoque;
    const std::string code =
        common::garmentCode(line.reference, line.labels[slot], line.colour, station.switches().msemcor);
    const std::optional<tables::Row> product = station.open(estoque::table).find(estoque::byCodigo, code);
    if (!product) return refusal(std::string{missing});
    // prazo is tested before venda, so a product with both at zero gets this first message.
    if ((*product)[estoque::prazo].isZero())
        return refusal(
            "Preço a prazo esta zerado favor verificar cadastro de estoque para atualizar preço ou gerar refrencia "
            "grade novamente");
    if ((*product)[estoque::venda].isZero())
        return refusal(
            "Preço a vista esta zerado favor verificar cadastro de estoque para atualizar preço ou gerar referência "
            "grade novamente");
    return *product;
}

}  // namespace orvak::stock::production
