#pragma once

#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/undo_sale.h"

namespace orvak::senders {

/// Undoes the sale of a note that the authority has cancelled or voided, offering to try again while another terminal
/// holds its rows. False, after telling the operator what is left to do, when the sale still stands.
bool undoAfterEvent(Job& job, const Note& note, UndoReason reason);

}  // namespace orvak::senders
