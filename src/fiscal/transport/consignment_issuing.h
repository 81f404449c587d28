#pragma once

#include <cstdint>
#include <string_view>

#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/outcome.h"

// A CT-e's road through the monitor's command files: issued, printed as a DACTE, cancelled, and numbers voided.
namespace orvak::transport {

/// `geramdfe` and `cm`: numbers the CT-e of the control, builds it, has the monitor sign, validate and send it. The
/// protocol of an authorised CT-e is stored in every row before anything is shown or printed.
senders::Outcome issueConsignment(senders::Job& job, std::string_view control);

/// "Gerar PDF": the DACTE of the archived CT-e, whose protocol is stored if its rows lack it.
senders::Outcome printConsignment(senders::Job& job, std::string_view control);

/// "Cancelar CT-e". Refused for a CT-e that was never authorised, or that was closed or cancelled.
senders::Outcome cancelConsignment(senders::Job& job, std::string_view control);

/// `INUTILIZANOTAACBRCTE`, `INUTILIZANOTAACBRMDFE`: has the monitor void this year's numbers from `first` to `last`
/// of the CT-e or the MDF-e, which the authority does not void. A range that is reversed or holds 0 is refused before
/// anything is sent.
senders::Outcome voidNumbers(senders::Job& job, documents::Model model, std::int64_t first, std::int64_t last);

/// The refusal of a range of numbers to void, if it is one.
std::optional<std::string> objectionToRange(std::int64_t first, std::int64_t last);

}  // namespace orvak::transport
