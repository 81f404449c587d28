#pragma once

#include <vector>

#include "common/station/station.h"

namespace orvak::counter {

enum class LineGrid {
    nfce,  ///< `itens`, also for an NF-e that is corrected after it was refused
    nfe,   ///< `itens1`: without prices
    /// `itensnfe`, for a note that is still being keyed: with the IPI, and without the discount and the NCM, which
    /// the later steps write.
    nfeCounter,
};

/// Lets the operator correct the tax fields of a note's lines. Each cell is stored as it is typed; nothing is checked
/// and nothing derived. `totalsDiscount` false shows the discount as zero. The lists of the NFC-e and of the NF-e are
/// kept above their opener, and this returns at once: the opener stays usable beneath, and the list shows the note's
/// lines as they stand until its "Finalizar" closes it. That of a note being keyed at the NF-e counter holds it.
void showLineTaxes(common::Station& station, const std::string& nota, LineGrid variant = LineGrid::nfce,
                   bool totalsDiscount = true);

/// `desconto`: asks for each line's discount, and answers them in the same order. Nothing is stored.
std::vector<Decimal> askLineDiscounts(common::Station& station, std::vector<tables::Row> lines);

}  // namespace orvak::counter
