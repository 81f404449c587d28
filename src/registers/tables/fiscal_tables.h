#pragma once

#include <string>

#include "common/station/station.h"

namespace orvak::registers {

/// `cfiscal`: the fiscal operations, with the codes that the purchase import gives to each.
void editFiscalOperations(common::Station& station);
/// `cfiscalgt`: the same table, with its ICMS rates.
void editFiscalOperationRates(common::Station& station);
/// `cfopsai`: how SINTEGRA totals each CFOP.
void editSintegraCfops(common::Station& station);
/// `clafisc`: the short fiscal classes.
void editFiscalClasses(common::Station& station);
/// `tabuni`: the units of measure of products, table `unidade`.
void editUnits(common::Station& station);

/// `cfopconf`: one of the counters' five CFOP lists, such as `cfopnfe`, shown under `name`. It needs the list to
/// itself, and says so if it cannot have it. "Sair" adds the list's new CFOPs to the fiscal operations.
void editCfopList(common::Station& station, const tables::TableDef& list, const std::string& name);

/// `cadfis`: the fiscal codes of one product.
void editProductFiscalCodes(common::Station& station, const std::string& product);

}  // namespace orvak::registers
