#pragma once

#include <string>

#include "lookups/choice.h"

namespace orvak::lookups {

/// What "Referência" or "Por Palavra" narrowed the product list to. The screen that opens the list keeps one for as
/// long as it is open and hands it to each opening, which shows the same rows again, until "Nova Pesquisa" or another
/// word replaces them.
struct ProductNarrowing {
    enum class By { nothing, reference, word };
    By by = By::nothing;
    std::string text;
};

/// `tabest`: a row of `estoque`, found by description, code, reference or word, narrowed as `kept` says and leaving
/// in it what the user narrowed it to. With a `type`, the rows of that `tipo`, or all while there is none of it.
/// Typing in it sets `tipoprocura` to "SD" for the rest of the run.
Choice pickProduct(common::Station& station, ProductNarrowing& kept, const std::string& type = {});

/// `tabestv`: a row of `estoque`, found by its sale price. It fills the window.
Choice pickProductByPrice(common::Station& station);
std::unique_ptr<PickList> productByPriceList(common::Station& station);

/// `tabxml`: a row of `estoque`, shown with its tax codes for the purchase import.
Choice pickProductForImport(common::Station& station);

/// `tabmat`: a row of `matprim`.
Choice pickRawMaterial(common::Station& station);

/// `tabmat1`: a row of `matprim` for a technical sheet, shown with its cost.
Choice pickRawMaterialForSheet(common::Station& station);

/// `tbref`: a row of `familia`.
Choice pickReference(common::Station& station);
std::unique_ptr<PickList> referenceList(common::Station& station);

/// `tablote`: one of the product's rows of `lote` with something left, once the user has confirmed it. What he changes
/// in the grid is in the answer only. Nothing, and no screen, when there is no such batch.
Choice pickBatch(common::Station& station, const std::string& product);

}  // namespace orvak::lookups
