#pragma once

#include <string>

#include "common/station/station.h"
#include "platform/print/report.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {

struct ItemsSoldFilters {
    Date first;                       ///< `vdatain`
    Date last;                        ///< `vdatafin`
    std::string byGroup = "N";        ///< `vopgrupo`
    std::string firstGroup;           ///< `codigo1`
    std::string lastGroup;            ///< `codigo2`
    std::string bySubgroup = "N";     ///< `vopsubgrupo`
    std::string subgroup;             ///< `vsubgrupo`
    std::string subgroupName;         ///< `vdescsub`
    std::string consigned = "N";      ///< `vconsig`: "N" leaves out the sales kept pending
    std::string toSpreadsheet = "N";  ///< `evp`
    std::string mostSold = "S";       ///< `vitenv`: the largest net quantity first
    std::string averageCost = "S";    ///< `vcmedio`: the layout's column of average costs
    std::string costColumn = "S";     ///< `vtc`: its column of net costs
    std::string netColumn = "S";      ///< `vtl`: its column of net values
    std::string costTotal = "S";      ///< `vtcusto`: the cost total at the foot
    std::string netTotal = "S";       ///< `vtliqui`: the net margin at the foot
    std::string seller;               ///< `VENDEDOR1`; blank for all
};

/// The fields of the work table of `rtfgitem`, in their order.
namespace soldLine {
enum Field : std::size_t {
    code,
    description,
    stock,
    quantitySold,
    unitPricesSold,
    valueSold,
    entry,
    costSold,
    totalCost,
    quantityReturned,
    unitPricesReturned,
    valueReturned,
    costReturned,
    group,
    groupName,
    subgroup,
    subgroupName,
    netQuantity,
    averagePrice,
    netValue,
    netCost,
    averageCost,
    sequence,
    sellerName,
};
}  // namespace soldLine

struct ItemsSold {
    WorkTable lines;
    Decimal netValue;   ///< `vtotalvendag`
    Decimal netMargin;  ///< `vtotalliq`: the net value less the net cost
    Decimal discount;   ///< `vdesconto`
    int notes = 0;      ///< `vreccount`: the notes of sales and returns counted
};

/// What each product of this company sold and took back in the period, net, with the period's totals. Quantities are
/// summed exactly and kept whole. Products whose sales and returns cancel out are left out.
ItemsSold itemsSold(const common::Station& station, const ItemsSoldFilters& filters);

/// Adds, for the spreadsheet of the plain report, every selected product in stock that sold nothing.
void addUnsoldStock(const common::Station& station, const ItemsSoldFilters& filters, ItemsSold& sold);

/// `RTFGITEM`, or `RTFGITEMG` for the report by group.
print::Report itemsSoldLayout(const common::Station& station, const ItemsSoldFilters& filters, const ItemsSold& sold);

/// `rtfgitem`: "Relatório" > "Estoque" > "Itens Vendidos".
void showItemsSold(common::Station& station);

}  // namespace orvak::reports
