#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

// `PEDCLI`: one order typed by reference, colour and size, printed as a size grid with a row for each reference and
// colour, the first eleven sizes and the pieces of each line and of the order, all sixteen sizes counted.
namespace orvak::printing {

struct CustomerOrderPrint {
    std::string number;       ///< `vlote`, the order's `lote`
    bool showsColour = true;  ///< `i_cor` "N": each line's colour is printed
};

/// The text of the order's print, or nothing when it cannot be printed: the order has no line or its customer is
/// not registered (the user has been told). A missing representative or reference is told and printed blank.
std::optional<std::string> customerOrderText(const common::Station& station, const CustomerOrderPrint& order);

/// Saves the text as the print file, turns it into PEDIDO.PDF of the company folder and opens it.
void printCustomerOrder(const common::Station& station, const CustomerOrderPrint& order);

}  // namespace orvak::printing
