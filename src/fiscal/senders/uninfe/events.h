#pragma once

#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/exchange/xml_reply.h"

// Cancellation, voiding and correction letter through UniNFe.
namespace orvak::senders::uninfe {

enum class PrintEvent { always, whereMonitorPrints };

/// `CANCELAEVENTONFCE` (always printed), `CANCELAEVENTO`, `CONTIGENCIANFCE`. The sale is undone when UniNFe has filed
/// the registered event, from this try or from an earlier one.
Outcome cancel(Job& job, const Note& note, std::string_view justification, std::string_view utcOffset,
               PrintEvent print);

/// `inutinota`, `inutinotanfce`; `inutinotaunimake` for a pending note, whose success is not told.
Outcome voidNumbers(Job& job, const NumberRange& range, Voiding voiding = Voiding::skippedNumbers);

/// `carta`: sends the letter and prints it.
Outcome correct(Job& job, const Note& note, int sequence, std::string_view text, std::string_view utcOffset);

}  // namespace orvak::senders::uninfe
