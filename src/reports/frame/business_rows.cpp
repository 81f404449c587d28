/*
 * Reads products and names for the reports in a single pass over the stored rows. Both forms of
 * visitCompanyProducts end in visitProductRows, which holds the company test in one place, and
 * companyProducts builds its map on top of them.
 */
#include "reports/frame/business_rows.h"

#include "data/tables/estoque.h"

namespace orvak::reports {

// This pick accepts each product, so the first row of a code is kept whole.
std::map<std::string, tables::Row> companyProducts(const common::Station& station) {
    return companyProducts(station, [](const tables::Row& product) { return std::optional{product}; });
}

namespace {

// The handles are taken once, before the loop, and must come from the table that the rows belong
// to.
void visitProductRows(const tables::Table& products, const tables::Rows& rows, const std::string& company,
                      const std::function<void(std::string code, const tables::Row& product)>& visit) {
    namespace estoque = data::estoque;
    const auto emp = products.handle(estoque::emp);
    const auto code = products.handle(estoque::codigo);
    for (const tables::Row& product : rows) {
        if (product[emp] == company) visit(product[code], product);
    }
}

}  // namespace

void visitCompanyProducts(const common::Station& station,
                          const std::function<void(std::string code, const tables::Row& product)>& visit) {
    const tables::Table products = station.open(data::estoque::table);
    visitProductRows(products, products.rows(), station.emp(), visit);
}

void visitCompanyProducts(const tables::TablePart& part, const std::string& company,
                          const std::function<void(std::string code, const tables::Row& product)>& visit) {
    visitProductRows(part.table, part.rows, company, visit);
}

// When a code repeats, try_emplace keeps the name of the first row stored.
std::map<std::string, std::string> namesByCode(const common::Station& station, const tables::TableDef& table,
                                               const tables::TextField& code, const tables::TextField& name) {
    std::map<std::string, std::string> names;
    for (const tables::Row& row : station.open(table).rows()) names.try_emplace(row[code], row[name]);
    return names;
}

}  // namespace orvak::reports
