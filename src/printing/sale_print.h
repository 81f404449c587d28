#pragma once

#include <string>
#include <string_view>

#include "common/station/station.h"

// What the counters, the order viewer and the quote screen print. Each call reads the stored document and takes the
// locks that it needs, so commit your changes and release your own locks on the sale first.

namespace orvak::printing {

/// `RELATI`: prints a sale, order or pre-sale in the layout that the settings and the customer profile choose, which
/// by default the user is asked for. `priceMode` is the counter's letter `vmod`.
/// When another terminal holds a row that the print must mark, the user is told and nothing is printed.
void printSale(common::Station& station, const std::string& nota, std::string_view priceMode = "V");

/// For the firms that use the continuous-form booklet: asks "Imprimir Carnê" and prints it. For others, nothing.
void offerBooklet(common::Station& station, const std::string& nota);

/// `carnetran`: the payment booklet on continuous forms, with a coupon for the down payment.
void printContinuousBooklet(common::Station& station, const std::string& nota);

/// `impcarne`: the payment booklet that ends with a summary of the sale.
void printBooklet(common::Station& station, const std::string& nota);

/// `ORCbob8`: previews a quote for the roll printer. Descriptions come from the second catalogue, `outroest`.
void printQuoteOnRoll(common::Station& station, const std::string& nota, std::string_view condicao);

}  // namespace orvak::printing
