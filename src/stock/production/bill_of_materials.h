#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

// A finished product's bill of materials (`composi`): the components that each piece consumes.
namespace orvak::stock::production {

/// What some pieces of a product consume of one component.
struct MaterialUse {
    std::string component;    ///< `cod_baixa`
    std::string description;  ///< of the bill's row
    Decimal perPiece;         ///< `quant`
    Decimal quantity;         ///< pieces × `quant`
    Decimal cost;             ///< per unit of the component, `custo`
};

/// Where the components are issued from: a balance table (`matprim`, or `estoque`) and a table of issues (`saidam`,
/// or `saida`).
struct MaterialTargets {
    const tables::TableDef& balances;
    const tables::IndexDef& balanceByCode;
    const tables::TableDef& issues;
};

/// `matprim` and `saidam`, where an order's execution issues its materials.
const MaterialTargets& rawMaterials();

/// The bill's rows of `product`, in the bill's order, for `pieces` pieces. None for a product without a bill.
std::vector<MaterialUse> explode(const common::Station& station, const std::string& product, Decimal pieces);

}  // namespace orvak::stock::production
