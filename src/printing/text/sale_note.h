#pragma once

#include <string>
#include <vector>

#include "printing/text/note_header.h"

namespace orvak::printing {

struct NoteOptions {
    NoteLayout layout = NoteLayout::standard;
    /// `vmod`: printed before each product code, unless it is "1" or "P".
    std::string priceMode;
    /// `vmmm`: ends the note where the switch `mensagemnanota` is on.
    std::string extraMessage;
    /// The receivables that bear the sale's fiscal number. The first tells which order they came from.
    std::vector<Row> titles;
};

/// A sale for the dot-matrix printer: header, items with a subtotal for each kind, totals, instalments, messages.
std::string layOutNote(const Document& sale, const NoteOptions& options, PrinterState& printer);

}  // namespace orvak::printing
