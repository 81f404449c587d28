#include "soak/purchase_operations.h"

#include "data/tables/cfiscal.h"

namespace orvak::soak {

void enterSalesAsPurchases(common::Station& station) {
    tables::Table operations = station.open(data::cfiscal::table);
    operations
        .updateAll(operations.rows(),
                   [](tables::Row& row) {
                       if (row[data::cfiscal::cd_fiscal] == "5102") row.set(data::cfiscal::cfopentr, "1102");
                   })
        .orThrow();
}

}  // namespace orvak::soak
