#pragma once

#include "printing/text/fields.h"

namespace orvak::printing {

/// The two text layouts of a sale: `RELATI`'s own, and `RELATI3`.
enum class NoteLayout { standard, second };

/// What the prints of one run of the program know of each other.
struct PrinterState {
    /// `orelatorio`: a header has been printed, so the next one must first eject that page.
    bool pageInUse = false;
};

/// `c_rel` and `C_REL3`: company, date, seller, customer and the column titles.
void writeNoteHeader(LineWriter& out, const Document& sale, NoteLayout layout, PrinterState& printer);

}  // namespace orvak::printing
