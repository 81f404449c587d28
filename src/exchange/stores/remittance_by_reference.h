#pragma once

#include "common/station/station.h"

namespace orvak::exchange {

/// `MENUREFGRADE1`, screen `lancaen`: the goods for a store typed by reference, colour and size in production's size
/// grid, kept in the workstation's grid table between openings, and packed with every product of the company.
void showRemittanceByReference(common::Station& station);

}  // namespace orvak::exchange
