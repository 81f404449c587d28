#pragma once

#include "common/station/station.h"

// `RELSLOJ`: previews of the goods sent, or about to be sent, to a store. None of them writes to a table.
// Each `has...` is the guard of the listing after it, and tells the user why there is nothing to list.
namespace orvak::menus {

/// `remessa` of the network folder.
void listSharedRemittances(common::Station& station);

/// `remessa` of the company folder.
bool hasOwnRemittances(common::Station& station);
void listOwnRemittances(common::Station& station);

/// This workstation's entry lines, which have no remittance number yet.
bool hasPendingEntries(common::Station& station);
void listPendingEntries(common::Station& station);

/// This workstation's grid of references, as a line for each size that has a quantity and is a product.
/// An empty grid is refused without a word, dropping the reports menu.
bool hasPendingGrid(common::Station& station);
void listPendingGrid(common::Station& station);

}  // namespace orvak::menus
