#pragma once

#include <string>
#include <string_view>

#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/outcome.h"
#include "fiscal/transport/manifest.h"

// An MDF-e's road through UniNFe's folders: it is issued, printed by UniDANFE, cancelled and closed.
//
// Each answers `notSent`, with nothing numbered or sent, when the company's state is blank or unknown: the operator
// has been told to mend the branch file, and the MDF-e screen closes for it.
namespace orvak::transport {

/// `geramdfe` and `MDFEUNI`: numbers the MDF-e of the control, builds it with the trip and sends it. The protocol of an
/// authorised MDF-e is stored in every row before anything is shown.
senders::Outcome issueManifest(senders::Job& job, std::string_view control, const Trip& trip);

/// The protocol that an MDF-e already has, from its rows or else from the monitor's archive of the month of its
/// `dhmi`, where an earlier issue through the monitor left it; a protocol found there is stored. An MDF-e in that
/// archive has its DAMDFE made and opened.
std::string storedManifestProtocol(senders::Job& job, std::string_view control);

/// "Imprimir": UniDANFE draws the authorised MDF-e of the month of its issue.
void printManifest(senders::Job& job, std::string_view control);

/// `CANCELAMDFEUNI`, sent without a question. Refused for an MDF-e that was never authorised, or that was closed; a
/// cancelled one is sent again. The authority's refusal is told by its reason alone.
senders::Outcome cancelManifest(senders::Job& job, std::string_view control);
/// `ENCERRAMDFEUNI`, in the company's own town. Refused for an MDF-e that was never authorised, or that was closed; a
/// cancelled one is sent, for the authority to answer. The answer of an earlier closing is read first: one that the
/// authority accepted is recorded from its filed event and nothing is sent; one that it refused is shown and cleared
/// away, and the closing is sent anew.
senders::Outcome closeManifest(senders::Job& job, std::string_view control);

}  // namespace orvak::transport
