#pragma once

#include "sales/sale/sale.h"

// What makes a closed sale the header of an NFC-e.
namespace orvak::nfce {

/// The part of it that the operator may change.
struct NoteData {
    std::string series;
    Date issued;
    Date dispatched;
    std::string remarks;
};

/// The sale's header with the operation of its last line and no freight. Nothing is stored.
tables::Row proposeHeader(const sale::Sale& sale);

/// Stores that header with the data and a provisional key, and marks the lines with the note's number.
Result<void> storeNoteData(sale::Sale& sale, const NoteData& data);

}  // namespace orvak::nfce
