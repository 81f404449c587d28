#pragma once

#include "sales/sale/sale.h"

namespace orvak::sale {

struct TaxCodes {
    std::string cfop;
    std::string csosn;
    /// The product keeps them, in place of those that it had.
    bool forProduct = false;
};

/// The codes of a line, by the sale's purpose and the customer's state. An ordinary sale takes the first row of the
/// counter's table that has the product's CSOSN, provided that its CFOP is in the table too, and else the first row.
/// An empty table leaves the product's own.
Result<TaxCodes> taxCodesOf(const Sale& sale, const tables::Row& product);

/// The product's fiscal-printer rate code, or the one of 17 % where `cfiscal` does not know it and the settings ask.
std::string printerRateOf(const Sale& sale, const tables::Row& product);

}  // namespace orvak::sale
