#pragma once

#include <string_view>

#include "common/station/station.h"
#include "fiscal/senders/outcome.h"
#include "platform/base/result.h"

namespace orvak::senders {

/// Why a sale leaves the live tables. It decides the mark (`tipont`) of the archived header.
enum class UndoReason {
    cancelled,
    cancelledByComponent,  ///< Marked "S".
    numberVoided,          ///< Marked "4".
};

/// `arquivanota`: gives back the sale's stock and raw materials, moves its header and items to `ntexclui` and
/// `sdexclui`, marked as cancelled when it has a fiscal number, and deletes its receivables.
///
/// When another terminal holds any of the rows nothing changes, and the failure has the text for the operator.
/// A sale that is not there counts as undone. The writes are noted first in a posting journal, the header's removal
/// last, so that a crash half-way is taken back (`recoverSaleUndo`) and the sale is never undone twice.
Result<void> undoSale(common::Station& station, std::string_view nota, UndoReason reason = UndoReason::cancelled);

/// Finishes or takes back an undo that a crash cut short: one whose header is gone stands whole.
void recoverSaleUndo(common::Station& station);

}  // namespace orvak::senders
