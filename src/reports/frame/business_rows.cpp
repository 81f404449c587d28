#include "reports/frame/business_rows.h"

#include "data/tables/estoque.h"

namespace orvak::reports {

std::map<std::string, tables::Row> companyProducts(const common::Station& station) {
    namespace estoque = data::estoque;
    std::map<std::string, tables::Row> products;
    for (const tables::Row& product : station.open(estoque::table).rows()) {
        if (product[estoque::emp] == station.emp()) products.try_emplace(product[estoque::codigo], product);
    }
    return products;
}

std::map<std::string, std::string> namesByCode(const common::Station& station, const tables::TableDef& table,
                                               const tables::TextField& code, const tables::TextField& name) {
    std::map<std::string, std::string> names;
    for (const tables::Row& row : station.open(table).rows()) names.try_emplace(row[code], row[name]);
    return names;
}

}  // namespace orvak::reports
