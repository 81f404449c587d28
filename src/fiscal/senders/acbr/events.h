#pragma once

#include "fiscal/senders/exchange/job.h"

// Cancellation, voiding and correction letter through the ACBr Monitor.
namespace orvak::senders::acbr {

/// `CANCELANOTAACBR`, `CANCELANOTAACBRNFCE`: cancels, undoes the sale and prints the event.
Outcome cancel(Job& job, const Note& note, std::string_view justification);

/// `IMPRIMIRCANCELAMENTOACBR`, `IMPRIMIRCANCELAMENTOACBRNFCE`
void printCancellation(Job& job, const Note& note);

/// `INUTILIZANOTAACBR`, `INUTILIZANOTAACBRNFCE`
Outcome voidNumbers(Job& job, const NumberRange& range);

/// `CartaACBR`: sends the letter and prints it.
Outcome correct(Job& job, const Note& note, int sequence, std::string_view text);

}  // namespace orvak::senders::acbr
