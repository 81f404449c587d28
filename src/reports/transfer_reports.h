#pragma once

#include <string>

#include "common/station/station.h"

// The period's stock entries and exit transfers, as condensed text reports turned into PDFs.
namespace orvak::reports {

/// `renttran`'s text: every entry of this company in the period, then every exit transfer ("TRANS" notes), each
/// section with its total. Both sections print even when a table has nothing.
std::string entriesAndTransfersText(const common::Station& station, Date first, Date last);

/// `rsaitran`'s text: the exit transfers of the period by destination branch, each with its total.
std::string transfersByBranchText(const common::Station& station, Date first, Date last);

/// `renttran`: "Relatório" > "Entrada" > "Entrada/Trasnferencia".
void showEntriesAndTransfers(common::Station& station);
/// `rsaitran`: "Relatório" > "Entrada" > "Transferencia de Saida".
void showTransfersByBranch(common::Station& station);

}  // namespace orvak::reports
