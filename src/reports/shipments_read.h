#pragma once

#include "common/station/station.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {

namespace shipmentLine {
enum Field : std::size_t {
    emp,
    quantity,
    code,
    description,
    sold,
    value,
    supplier,
    kind,
    supplierName,
    subgroup,
    subgroupName,
    purchasePrice,
    cashPrice,
    date,
    cost,
    termPrice,
    price,
};
}  // namespace shipmentLine

/// The entry lines of shipment R000003 and so on, from its first line in the table's own order to the first line of
/// another note. None when the shipment was never read.
WorkTable shipmentRead(const common::Station& station, int number);

/// `rlida`: "Relatório" > "Entrada" > "Remessa Lida".
void showShipmentsRead(common::Station& station);

}  // namespace orvak::reports
