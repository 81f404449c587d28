#pragma once

#include <span>
#include <string>
#include <vector>

#include "common/station/station.h"

namespace orvak::reports {

/// A row of a report on notes.
struct ListedNote {
    std::string numero;  ///< The sale's number, as in `receber.pedido`.
    std::string aut;     ///< "SIM" or "M02" for a note that counts; "NAO" for one without a protocol.
};

struct TypeTotal {
    Date issued;
    std::string type;
    std::string description;
    Decimal amount;

    friend bool operator==(const TypeTotal&, const TypeTotal&) = default;
};

/// The receivables of authorised notes that were issued in a period.
struct ReceiptsByType {
    /// For each day and payment type, in order of date.
    std::vector<TypeTotal> days;
    /// `textopag`: for each payment type, in order of its first day, which it carries.
    std::vector<TypeTotal> types;
};

/// Of several rows with one number, the first counts. Both dates belong to the period.
ReceiptsByType receiptsByType(const common::Station& station, std::span<const ListedNote> notes, Date first, Date last);

/// `RNOTAREC`: previews those totals, then keeps them as backup\RELCAI.PDF in the program folder, if it can.
void showReceiptsByType(common::Station& station, std::span<const ListedNote> notes, Date first, Date last);

}  // namespace orvak::reports
