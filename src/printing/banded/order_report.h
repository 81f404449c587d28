#pragma once

#include <string>

#include "platform/print/report.h"
#include "printing/document.h"

// The prints that customers take home. `condition` is the name of the payment condition.

namespace orvak::printing {

/// `relasai`: the layout `TIRVA`, or `TASQUEL` for the firms that have orders signed for. Twelve instalments.
print::Report orderOnA4(const Document& sale, std::string_view condition);

/// `relabob8`: the layout `relsai`. Eight instalments.
print::Report orderOnRoll(const Document& sale, std::string_view condition);

/// The contents of the picture files above and below a quote; empty where there is none.
struct QuotePictures {
    std::string img;
    std::string img2;
};

/// `ORCbob8`: the layout `orcsai`.
print::Report quoteOnRoll(const Document& quote, std::string_view condition, const QuotePictures& pictures);

}  // namespace orvak::printing
