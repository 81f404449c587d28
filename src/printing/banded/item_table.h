#pragma once

#include <string_view>

#include "printing/document.h"

namespace orvak::printing {

/// Whose items `ROMANEIO` holds: a quote has neither a payment condition nor a message there.
enum class Printed { sale, quote };

/// `ROMANEIO`: made afresh and empty, then a row for each item, before a sale or quote is printed through a layout.
/// `condition` is the name of the payment condition.
void writeItemTable(const common::Station& station, const Document& document, std::string_view condition,
                    Printed printed);

}  // namespace orvak::printing
