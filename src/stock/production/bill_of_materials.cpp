/*
 * Reads a product's rows in composi and scales them to a number of pieces, and names the tables
 * that materials are issued from. It posts no issue and changes no balance itself.
 */
#include "stock/production/bill_of_materials.h"

#include "data/tables/composi.h"
#include "data/tables/matprim.h"
#include "data/tables/saidam.h"

namespace orvak::stock::production {
namespace {

namespace composi = data::composi;

const MaterialTargets materials{data::matprim::table, data::matprim::byCodigo, data::saidam::table};

}  // namespace

const MaterialTargets& rawMaterials() {
    return materials;
}

std::vector<MaterialUse> explode(const common::Station& station, const std::string& product, Decimal pieces) {
    std::vector<MaterialUse> uses;
    for (const tables::Row& row : station.open(composi::table).matching(composi::byCodigo, {product})) {
        uses.push_back({.component = row[composi::cod_baixa],
                        .description = row[composi::desc],
                        .perPiece = row[composi::quant],
                        .quantity = pieces * row[composi::quant],
                        .cost = row[composi::custo]});
    }
    return uses;
}

}  // namespace orvak::stock::production
