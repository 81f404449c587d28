#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/station/station.h"

// Reads of the business tables that many reports share.
namespace orvak::reports {

/// This company's products (`emp` = `vemp`), by code, as the company's own index files hold them.
std::map<std::string, tables::Row> companyProducts(const common::Station& station);

/// A register's names by code: `numero` -> `desc` of `grupo` or `subgrupo`, `codigo` -> `nm_for` of `forneced`.
std::map<std::string, std::string> namesByCode(const common::Station& station, const tables::TableDef& table,
                                               const tables::TextField& code, const tables::TextField& name);

}  // namespace orvak::reports
