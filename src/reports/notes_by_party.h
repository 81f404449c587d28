#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"
#include "reports/frame/work_table.h"

// The purchase notes of a period by supplier, and the sale notes by carrier.
namespace orvak::reports {

namespace supplierNoteLine {
enum Field : std::size_t { code, note, cost, description, quantity, total, supplierCode, kind, supplierName };
}  // namespace supplierNoteLine

/// The lines of goods and raw material entered in the period under a numbered note, of this company's products, by
/// the products' registered supplier. With a supplier, only that supplier's products, as the notes describe them.
WorkTable entryNotesBySupplier(const common::Station& station, Date first, Date last, const std::string& supplier);

/// The sale headers of the period, of one carrier or all, by carrier and then by number: `obsc` holds the carrier's
/// name where it is registered, and `tot_dolar` the net weight as a number.
std::vector<tables::Row> exitNotesByCarrier(const common::Station& station, Date first, Date last,
                                            const std::string& carrier);

/// `forentr`: "Relatório" > "Operacoes Fiscal" > "Nota fiscal de entrada por fornecedor".
void showEntryNotesBySupplier(common::Station& station);
/// `forfrete`: "Relatório" > "Operacoes Fiscal" > "Nota fiscal Saida p/Transportadora".
void showExitNotesByCarrier(common::Station& station);

}  // namespace orvak::reports
