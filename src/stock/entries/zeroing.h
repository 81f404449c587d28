#pragma once

#include "common/station/station.h"

// Stock zeroing: the balances of one kind of item are brought to zero by one offsetting sale line ("ZERA") each, so
// that every later recomputation from the movements keeps them at zero.
namespace orvak::stock {

/// Which items a zeroing run brings to zero.
enum class ZeroedKind {
    rawMaterials,  ///< `estoque.tipo` "M"
    products,      ///< "L"
    everything,    ///< whatever their type, "I" included
};

/// The run without its questions: nothing is written unless every table it needs is in its exclusive use.
Result<void> zeroStock(const common::Station& station, ZeroedKind kind);

/// `at_zero`: "Zera Estoque".
void showStockZeroing(common::Station& station);

}  // namespace orvak::stock
