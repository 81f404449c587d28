#include "stock/production/garment_check.h"

#include "common/settings/switches.h"
#include "data/tables/estoque.h"
#include "stock/production/garment_code.h"

namespace orvak::stock::production {

Result<tables::Row> pricedGarment(const common::Station& station, const SizeLine& line, int slot,
                                  std::string_view missing) {
    namespace estoque = data::estoque;
    const std::string code = garmentCode(line.reference, line.labels[slot], line.colour, station.switches().msemcor);
    const std::optional<tables::Row> product = station.open(estoque::table).find(estoque::byCodigo, code);
    if (!product) return refusal(std::string{missing});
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
