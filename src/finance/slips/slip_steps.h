#pragma once

#include <string>

#include "common/station/station.h"
#include "finance/slips/batches.h"

// The slip steps that no screen calls, as the support console runs them: each answers what became of its titles.
namespace orvak::finance::slips {

enum class TitleStep {
    alteration,      ///< `GerabolTEC_ALT`
    sendAlteration,  ///< `alterarBoltec`, the file as it stands
    situation,       ///< `situacaoBoltec`
    monthPdf,        ///< `pdfbol`
    mail,            ///< `INCLUIREMAIL`
    mailAgain,       ///< `RINCLUIREMAIL`
};

/// Runs the step on the customer's title of that number.
std::string runTitleStep(common::Station& station, TitleStep step, const std::string& codigo,
                         const std::string& numero);

/// `bsolip` over the selection.
std::string printRange(common::Station& station, const Selection& selection);
/// `REMBOL` for the selected slips that have a print batch.
std::string remitRange(common::Station& station, const Selection& selection);
/// A selection of one company, the station's.
Selection selectionOf(const common::Station& station, std::string tipo, Date first, Date last, std::string cliente);

}  // namespace orvak::finance::slips
