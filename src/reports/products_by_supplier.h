#pragma once

#include <string>

#include "common/station/station.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {

struct ProductsBySupplierFilters {
    Date first;
    Date last;
    std::string supplier;         ///< `vcodigo`; blank for all
    std::string supplierName;     ///< `VNMCLI`, shown beside it
    std::string toFile = "N";     ///< `evp`: "N" previews, anything else writes PRODUTO.TXT
    std::string transfers = "N";  ///< `vtranss`: "S" counts the transfers ("TRANS")
    std::string subgroup;         ///< `vsubgrupo`; blank for all
};

/// The fields of the work table of `forpro`, in their order.
namespace supplierLine {
enum Field : std::size_t {
    code,
    description,
    quantity,
    value,
    supplierCode,
    kind,
    supplierName,
    subgroup,
    subgroupName,
    purchasePrice,
    cashPrice,
};
}  // namespace supplierLine

/// For each product of this company sold in the period, the quantity sold less what came back ("D" and "E") and the
/// value sold, in supplier order and then by code. Item rows of every company count.
WorkTable productsBySupplier(const common::Station& station, const ProductsBySupplierFilters& filters);

/// `forpro`: "Relatório" > "Estoque" > "Produto por Fornecedor".
void showProductsBySupplier(common::Station& station);

}  // namespace orvak::reports
