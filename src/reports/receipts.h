#pragma once

#include <string>

#include "common/station/station.h"
#include "platform/base/result.h"
#include "platform/print/report.h"

// The receipt of "Impressão de Recibo" and the reprint of a cash closing.
namespace orvak::reports {

/// The menu's preparation of the receipt: "Criar novo recibo " asked; Yes gives a blank receipt with this branch as
/// its issuer, No the last one as it was left (a blank one where there is none).
void prepareReceipt(common::Station& station);

/// The layout `RECIBO`, or `RECIBO1` with its two copies.
print::Report receiptLayout(const tables::Row& receipt, bool twoCopies);

/// `recibo`: edits the receipt, and prints it on leaving when it has an amount.
void showReceipt(common::Station& station);

/// "Relatório" > "Outros" > "Impressão de Recibo": the preparation, then the receipt.
void openReceipt(common::Station& station);

/// The names of a closing's files: "fec01151" and "F0501151.ZIP" for terminal 01, closing 1 of 15 May.
struct ClosingFiles {
    std::string closing;
    std::string archive;
};
ClosingFiles closingFilesOf(Date day, const std::string& terminal, const std::string& number);

/// The text of a past closing, from its archive, unpacked into a folder of its own that is removed again, or else from
/// its file in the closing folder. Refuses with "Arquivo de Fechamento inexistente" when neither holds it, and with
/// the archive's own refusal when the archive is damaged or holds a member that may not be unpacked.
Result<std::string> closingText(const common::Station& station, const ClosingFiles& files);

/// `reimpf`: "Relatório" > "Outros" > "Reimpressão de Fechamento".
void showClosingReprint(common::Station& station);

}  // namespace orvak::reports
