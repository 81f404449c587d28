#pragma once

#include <functional>
#include <memory>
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

class LineTaxes;

/// The list of a note's lines that `showLineTaxes` keeps above its opener, for the opener to steer while it is open.
/// Empty until then, and again once the list has closed.
class LineList {
public:
    bool isOpen() const;
    /// Shows from now on the lines of `nota`: the opener's sale under the number that its close gave it.
    void follow(const std::string& nota);
    /// Closes it, as its "Finalizar" does: with the opener's sale, or with the opener itself.
    void close();
    /// Which lines the opener took out itself: the list does not tell them as another terminal's deletions.
    void knowOwnRemovals(std::function<bool(tables::RecordNumber)> removedHere) {
        removedHere_ = std::move(removedHere);
    }

private:
    friend void showLineTaxes(common::Station&, const std::string&, LineList&, LineGrid, bool);
    std::weak_ptr<LineTaxes> list_;
    std::function<bool(tables::RecordNumber)> removedHere_;
};

/// Lets the operator correct the tax fields of a note's lines. Each cell is stored as it is typed, derived from
/// nothing, while the note has no protocol and the line is still the note's: the list judges the note as it stands at
/// each write. `totalsDiscount` false shows the discount as zero. The lists of the NFC-e and of the NF-e are kept above
/// their opener, and this returns at once: the opener stays usable beneath, and steers it through `list`. While that
/// list is open this brings it forward rather than open a second one. That of a note being keyed at the NF-e counter
/// holds its opener, and leaves `list` alone.
void showLineTaxes(common::Station& station, const std::string& nota, LineList& list, LineGrid variant = LineGrid::nfce,
                   bool totalsDiscount = true);

/// `desconto`: asks for each line's discount, and answers them in the same order. Nothing is stored.
std::vector<Decimal> askLineDiscounts(common::Station& station, std::vector<tables::Row> lines);

}  // namespace orvak::counter
