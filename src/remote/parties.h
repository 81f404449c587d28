#pragma once

#include <optional>

#include "common/station/station.h"
#include "platform/tables/row.h"
#include "remote/column_map.h"

// The customers and suppliers that a registration screen has just saved, copied into the remote database.
namespace orvak::remote {

/// The column maps of the remote `cliente` (its two CNPJ columns included) and `forneced`.
ColumnMap customerColumns();
ColumnMap supplierColumns();

/// `geracli`: the saved customer into the customer base of the head office and its branches, found there by its CNPJ,
/// or by its CPF where it has none. A remote row keeps its own code. Tells the user when it fails.
bool copyCustomer(const common::Station& station, const tables::Row& customer);

/// `gerafor`: the saved supplier into the remote copy database, replacing the remote row of its code.
bool copySupplier(const common::Station& station, const tables::Row& supplier);

/// Which number the lookup matches: the person's CPF or the company's CNPJ.
enum class TaxNumber { cpf, cnpj };

/// `PREENCHACLI`: the customer base's customer of that number, as a new row of `cliente` without a code, the
/// second partner and the bank-slip due date. Nothing when the base has none, or cannot be read (which is told).
std::optional<tables::Row> findCustomer(const common::Station& station, const std::string& number, TaxNumber key);

}  // namespace orvak::remote
