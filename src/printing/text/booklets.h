#pragma once

#include <string>
#include <vector>

#include "printing/document.h"

// A payment booklet has one coupon for each receivable of a sale, printed twice side by side on pre-printed paper:
// the customer keeps one half. `titles` are the sale's receivables as `loadTitles` orders them.

namespace orvak::printing {

/// `impcarne`: leaves out cheques and store credit, and ends with a summary of the sale.
std::string layOutBooklet(const Document& sale, const std::vector<Row>& titles);

/// `carnetran`: leaves out store credit, and begins with a coupon for the down payment.
std::string layOutContinuousBooklet(const Document& sale, const std::vector<Row>& titles);

}  // namespace orvak::printing
