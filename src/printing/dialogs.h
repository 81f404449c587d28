#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"

namespace orvak::printing {

enum class PaperChoice { a4, roll };

/// `menurel`. Nothing when the user leaves without printing.
std::optional<PaperChoice> choosePaper(const common::Station& station);

/// `menext1`, and under the id `menext` its twin: the text that ends a text print. Nothing unless saved with Ctrl+W.
std::optional<std::string> askExtraMessage(const common::Station& station, std::string id = "menext1");

/// `mensagem`: the sale's own message. What was typed holds whether the dialog is left by Enter or by Esc.
std::string editSaleMessage(const common::Station& station, std::string message);

/// `todanota`: "S", "T", "C", "D" or "V".
std::string askWholeNote(const common::Station& station);

struct Indices {
    Decimal indice1;
    Decimal indice2;
};

/// `viflex`: closes as soon as either field is left.
Indices askIndices(const common::Station& station, Indices indices = {});

}  // namespace orvak::printing
