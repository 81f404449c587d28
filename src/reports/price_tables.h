#pragma once

#include <string>

#include "common/station/station.h"
#include "reports/frame/work_table.h"

// The price tables: of the products by group, and of the clothing references with their sizes.
namespace orvak::reports {

struct ProductPriceFilters {
    std::string all = "S";            ///< `toda`: "N" takes the group range
    std::string firstGroup;           ///< `codigo1`
    std::string lastGroup;            ///< `codigo2`
    std::string priceKind = "P";      ///< `mpv`: "P" shows the wholesale price, anything else the retail price
    std::string nonZero = "N";        ///< `vsd`: "S" leaves out the products without stock
    std::string showBalance = "N";    ///< `isaldo`, for the layouts
    std::string month;                ///< `mes`, for the layouts
    Decimal increase;                 ///< `vperc`: per cent, applied by the layout
    std::string byDescription = "S";  ///< `vordemdesc`
};

namespace priceLine {
enum Field : std::size_t { code, description, quantity, price, wholesale, purchase, group, groupName, withTaxes, unit };
}  // namespace priceLine

/// This company's products that go in price tables, in group and code order or by description.
WorkTable productPrices(const common::Station& station, const ProductPriceFilters& filters);

struct ReferencePriceFilters {
    std::string firstGroup;        ///< `vgr1`: a group range only when one of its first five characters is filled
    std::string lastGroup;         ///< `vgr2`
    std::string firstCode;         ///< `vcod1`
    std::string lastCode;          ///< `vcod2`
    std::string byCode = "S";      ///< `vordem`: "N" orders by description
    std::string groupBreak = "N";  ///< `vquebra`
};

namespace referenceLine {
enum Field : std::size_t { code, description, sizes, retail, wholesale, group, groupName };
}  // namespace referenceLine

/// The references of every company in the ranges, each with its sizes as "P/M/G/".
WorkTable referencePrices(const common::Station& station, const ReferencePriceFilters& filters);

/// `rtfgrupo`: "Relatório" > "Estoque" > "Tabela de Preço" > "Por For/Grupo".
void showProductPriceTable(common::Station& station);
/// `rfg1`: "Relatório" > "Estoque" > "Tabela de Preço" > "Por Ref. Grade".
void showReferencePriceTable(common::Station& station);

}  // namespace orvak::reports
