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

/// "Cancelar CT-e". Refused, as `notSent`, for a CT-e that was never authorised or that was closed. One cancelled
/// already is asked again, and keeps the protocol of its first cancellation. `rejected` when the monitor or the
/// authority said no, `failed` when the answer settles nothing.
senders::Outcome cancelConsignment(senders::Job& job, std::string_view control);

/// `INUTILIZANOTAACBRCTE`, `INUTILIZANOTAACBRMDFE`: has the monitor void this year's numbers from `first` to `last`
/// of the CT-e or the MDF-e, which the authority does not void. The range goes out as it is given: the authority
/// judges it, and its answer is shown.
senders::Outcome voidNumbers(senders::Job& job, documents::Model model, std::int64_t first, std::int64_t last);

}  // namespace orvak::transport
