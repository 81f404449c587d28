#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"

namespace orvak::reports {

struct SubgroupFilters {
    std::string subgroup;  ///< blank for the products without one
    std::string subgroupName;
    Date first;  ///< `DATCADINI`
    Date last;   ///< `DATCADFIN`
};

/// A product of the listing, as its work table `inventa` held it.
struct SubgroupProduct {
    std::string code;
    std::string description;  ///< cut to 42 characters
    Decimal cost;             ///< `compra`
    Decimal price;            ///< `venda`
    std::string groupName;    ///< cut to 20 characters

    friend bool operator==(const SubgroupProduct&, const SubgroupProduct&) = default;
};

/// This company's products of the subgroup, in code order, registered or last changed in the period.
std::vector<SubgroupProduct> stockBySubgroup(const common::Station& station, const SubgroupFilters& filters);

/// inventa.txt: pages of 47 products, each line CR LF and its text.
std::string stockBySubgroupText(const common::Station& station, const SubgroupFilters& filters,
                                const std::vector<SubgroupProduct>& products);

/// `relgrupo`: "Relatório" > "Estoque" > "Produto por SubGrupo".
void showStockBySubgroup(common::Station& station);

}  // namespace orvak::reports
