#pragma once

#include <string>

#include "common/station/station.h"
#include "reports/frame/work_table.h"

// The goods of the sales of a period, for loading a delivery: per product (`ppc`) or per sale (`rrc`, `rrcc2`).
namespace orvak::reports {

struct LoadFilters {
    Date first;
    Date last;
    std::string load;              ///< `vromaneio`: blank for every sale
    std::string destination;       ///< `vmes_ref`: only shown
    std::string showValues = "S";  ///< `vexibval`, of `rrc`
};

/// The fields of the work table of `rrc` and `rrcc2`, in their order.
namespace loadLine {
enum Field : std::size_t {
    sale,
    customer,
    customerName,
    code,
    unit,
    description,
    quantity,
    grossWeight,
    value,
    state,
    city,
    district,
};
}  // namespace loadLine

/// The fields of the work table of `ppc`, in their order.
namespace loadProduct {
enum Field : std::size_t { code, unit, description, quantity, grossWeight, unitPrice };
}  // namespace loadProduct

struct LoadItems {
    WorkTable lines;
    int sales = 0;  ///< `VPEDNUM`: the sales with items, of this run alone
};

/// One line for each item sold ("C") in the sales of the period, of every company, by date and load number, each
/// sale's items by code. Cancelled sales count, as they always have.
LoadItems loadItems(const common::Station& station, const LoadFilters& filters);

/// The same items, one line for each product in the order it was first met, with the quantities and weights summed
/// and the first unit price, ordered by description.
LoadItems loadProducts(const common::Station& station, const LoadFilters& filters);

/// By state, city, neighbourhood and sale; lines of one key keep their order.
void orderByDestination(WorkTable& lines);

/// `ppc`: "Relatório" > "Estoque" > "Produto por Carga".
void showProductsPerLoad(common::Station& station);
/// `rrc`: "Relatório" > "Estoque" > "Romaneio de Carga".
void showLoadList(common::Station& station);
/// `rrcc2`: "Relatório" > "Estoque" > "Romaneio de Carga Simples".
void showSimpleLoadList(common::Station& station);

}  // namespace orvak::reports
