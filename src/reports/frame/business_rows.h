#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "common/station/station.h"

// Reads of the business tables that many reports share.
namespace orvak::reports {

/// This company's products (`emp` = `vemp`), by code, as the company's own index files hold them.
std::map<std::string, tables::Row> companyProducts(const common::Station& station);

/// Calls `visit` with the code and the row of each of this company's products, in stored order; a code may repeat.
void visitCompanyProducts(const common::Station& station,
                          const std::function<void(std::string code, const tables::Row& product)>& visit);
/// As above, over one part of the product table, as `Table::forEachInParts` gives it to a thread of its own.
void visitCompanyProducts(const tables::TablePart& part, const std::string& company,
                          const std::function<void(std::string code, const tables::Row& product)>& visit);

/// As `companyProducts`, but holding only what `pick` makes of a product's row, and only the products of which it
/// makes something: a report over a big shop need not keep a hundred thousand whole rows. The first row of a code
/// stands for it, picked or not.
template <class Pick>
auto companyProducts(const common::Station& station, Pick pick) {
    using Picked = typename std::invoke_result_t<Pick&, const tables::Row&>::value_type;
    std::map<std::string, std::optional<Picked>> firsts;
    visitCompanyProducts(station, [&](std::string code, const tables::Row& product) {
        const auto [place, isNew] = firsts.try_emplace(std::move(code));
        if (isNew) place->second = pick(product);
    });
    std::map<std::string, Picked> picked;
    for (auto& [code, product] : firsts) {
        if (product) picked.emplace_hint(picked.end(), code, std::move(*product));
    }
    return picked;
}

/// A register's names by code: `numero` -> `desc` of `grupo` or `subgrupo`, `codigo` -> `nm_for` of `forneced`.
std::map<std::string, std::string> namesByCode(const common::Station& station, const tables::TableDef& table,
                                               const tables::TextField& code, const tables::TextField& name);

}  // namespace orvak::reports
