#include "reports/frame/business_rows.h"

#include "data/tables/estoque.h"

namespace orvak::reports {

std::map<std::string, tables::Row> companyProducts(const common::Station& station) {
    return companyProducts(station, [](const tables::Row& product) { return std::optional{product}; });
}

void visitCompanyProducts(const common::Station& station,
                          const std::function<void(std::string code, const tables::Row& product)>& visit) {
    visitCompanyProducts(station.open(data::estoque::table), station.emp(), visit);
}

void visitCompanyProducts(const tables::Table& products, const std::string& company,
                          const std::function<void(std::string code, const tables::Row& product)>& visit) {
    namespace estoque = data::estoque;
    const auto emp = products.handle(estoque::emp);
    const auto code = products.handle(estoque::codigo);
    for (const tables::Row& product : products.rows()) {
        if (product[emp] == company) visit(product[code], product);
    }
}

std::map<std::string, std::string> namesByCode(const common::Station& station, const tables::TableDef& table,
                                               const tables::TextField& code, const tables::TextField& name) {
    std::map<std::string, std::string> names;
    for (const tables::Row& row : station.open(table).rows()) names.try_emplace(row[code], row[name]);
    return names;
}

}  // namespace orvak::reports
