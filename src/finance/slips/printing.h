#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"
#include "platform/tables/row.h"

// A registered slip's print batch, its PDF and its e-mail to the payer, through the bank-slip component.
namespace orvak::finance::slips {

/// A name that Windows takes for a file: "/", "\" and the other characters that a name cannot hold become "-".
std::string safeFileName(std::string_view name);

/// `ImprimirBoletoLote` (key V): a print batch for the customer's title of that number, whose protocol the title
/// keeps. Answers the title as stored afterwards; nothing when it was not changed.
std::optional<tables::Row> requestPrintBatch(common::Station& station, const std::string& codigo,
                                             const std::string& numero);
/// `ConsultaImpressaoBoletoLote` (key W): asks the service after the title's print batch.
void queryPrintBatch(common::Station& station, const std::string& codigo, const std::string& numero);
/// `Geraboletopdf` (key X): the title's print batch as `BOLETO` + customer + first name + `.pdf` in the slip folder.
void savePdf(common::Station& station, const std::string& codigo, const std::string& numero);
/// `pdfbol`: the same in the month folder, as `BOL_` + first name + customer + title number + `.pdf`.
void saveMonthPdf(common::Station& station, const std::string& codigo, const std::string& numero);
/// `INCLUIREMAIL`: has the service mail the title's slip to its customer, and keeps the mailing's protocol.
/// Answers the title as stored afterwards; nothing when it was not changed.
std::optional<tables::Row> mailSlip(common::Station& station, const tables::Row& title, const tables::Row& customer);

/// `RINCLUIREMAIL`: mails the slip again, answered by the finance mailbox and telephone of the settings, to the
/// customer, to the seller's mailbox when the title is overdue and its seller is "007" or "003", and to the finance
/// mailbox.
std::optional<tables::Row> mailSlipAgain(common::Station& station, const tables::Row& title,
                                         const tables::Row& customer);

}  // namespace orvak::finance::slips
