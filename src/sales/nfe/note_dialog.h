#pragma once

#include "sales/sale/sale.h"

namespace orvak::nfe {

/// `dnfe`: completes the fiscal header of a closed or recalled sale: transport, dates, charges, finality and
/// references. `sale.terms.purpose` proposes the finality. The only way out is to store it all (see note_data.h).
void showNoteDialog(sale::Sale& sale);

}  // namespace orvak::nfe
