#pragma once

#include <string>

#include "common/station/station.h"
#include "platform/base/result.h"

namespace orvak::exchange {

/// Goods sent to another branch are always sent to this one.
inline constexpr std::string_view transferBranch = "99";

/// One confirmed transfer: an exit row "TRANS" of `saida` for the branch "99", and the product's balance lowered.
/// The balance is read again under the product's lock, so a transfer never takes more than there is. Both are noted
/// first in a posting journal, so that a crash half-way is taken back (`recoverStockTransfer`).
Result<void> transferStock(common::Station& station, const std::string& code, Decimal quantity);

/// Finishes or takes back a transfer that a crash cut short: one whose line is in `saida` stands whole.
void recoverStockTransfer(common::Station& station);

/// `transfs`, "Baixa de Estoque".
void showStockTransfer(common::Station& station);

}  // namespace orvak::exchange
