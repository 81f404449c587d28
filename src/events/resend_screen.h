#pragma once

#include "common/station/station.h"

// The way back for an NF-e that the authority refused: correct its items, and send it again under its number and key.
namespace orvak::events {

/// `itensnf`, of the main menu: leaving the number opens the items. The products' NCM is checked before the send.
void showItemCorrection(common::Station& station);

/// `itensnf1`, of the support screen: a button opens the items, as often as needed. The NCM is left to the authority.
void showItemCorrectionForSupport(common::Station& station);

}  // namespace orvak::events
