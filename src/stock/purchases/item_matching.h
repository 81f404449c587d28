#pragma once

#include <cstddef>

#include "platform/base/result.h"
#include "stock/purchases/supplier_import.h"

namespace orvak::common {
class Station;
}

// Ties the items of an imported note to the company's products. A tie is kept per supplier in `cnpjest` (the
// supplier's code gives our code), so that the supplier's next note arrives tied. Messages go to the user as the
// steps meet them.
namespace orvak::stock {

/// Finds the issuer among the suppliers by the digits of its tax number, or registers it under the next code.
Result<void> findSupplier(common::Station& station, ImportedNote& note);

/// Items whose own code is their supplier's code, and names a product, take the product's unit, box size and price,
/// and are counted in units. An item whose code names no product is left as it is.
void unboxKnownItems(const common::Station& station, ImportedNote& note);

/// A box of `perBox` units: the quantity and the price of a unit follow from those of the file. 0 changes nothing.
void putInBoxes(ImportItem& item, Decimal perBox);

/// Ties the item to the product `code`. With `checkConflict`, refused when this supplier's code map ties `code` to
/// another of its codes.
Result<void> tie(const common::Station& station, const ImportedNote& note, ImportItem& item, const std::string& code,
                 bool checkConflict);

/// `desapega`: unties the item's own code from this supplier's code, in the map and in the note.
void untie(const common::Station& station, ImportedNote& note, std::size_t index);

/// "Cadastrar Novo Item": ties the item to its own code, registering the product first when there is none.
Result<void> registerItem(common::Station& station, ImportedNote& note, std::size_t index);

/// "Gerar Código": does so for every item in turn, stopping at the first that cannot be.
Result<void> registerAllItems(common::Station& station, ImportedNote& note);

}  // namespace orvak::stock
