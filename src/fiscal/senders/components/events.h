#pragma once

#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/exchange/xml_reply.h"

// Service status, voiding, cancellation and correction letter through the TecnoSpeed objects.
namespace orvak::senders::components {

/// `CONSULTASTATUSTEC`, `CONSULTASTATUSTECNFE`, `CONSULTASTATUSTECNE`
Outcome serviceStatus(Job& job, Model model);

/// `INUTILIZATECNFCE`, `INUTILIZATECNFE`. Success is announced for skipped numbers only; a refusal always is.
Outcome voidNumbers(Job& job, const NumberRange& range, Voiding voiding = Voiding::skippedNumbers);

/// `TECNOCANCELA`, `TECNOCANCELANFE`. The sale is undone when the object has filed the registered event.
Outcome cancel(Job& job, const Note& note, std::string_view justification, std::string_view utcOffset);

/// Shows and archives the cancellation of a note.
void showCancellation(Job& job, const Note& note);

/// `cartatec`: sends the letter, exports it and offers to mail it.
Outcome correct(Job& job, const Note& note, int sequence, std::string_view text, std::string_view utcOffset);

}  // namespace orvak::senders::components
