#pragma once

#include "sales/sale/sale.h"

namespace orvak::nfce {

/// `dnfce`: confirms series, dates and remarks of a closed sale's note. The only way out is to store them.
void showNoteDialog(sale::Sale& sale);

}  // namespace orvak::nfce
