#pragma once

#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/exchange/xml_reply.h"

// Sending notes through the TecnoSpeed objects.
namespace orvak::senders::components {

/// The screens `mensanfce` and `MENSANFE`, with `TECNOSPED` and `tecenvianfe`: signs and sends the note, stores its
/// protocol, then prints, archives and mails it. In contingency an NFC-e is only signed, kept and printed.
Outcome send(Job& job, Note& note, const std::string& xml);

/// `GERATECCR`: builds a stored NFC-e again and sends it. Nothing is shown, but a protocol is never thrown away.
Outcome rebuildAndSend(Job& job, Note& note);

/// `validatec`: sends the waiting notes that were signed at this station. One that is not authorised waits on.
void sendWaitingNotes(Job& job);

}  // namespace orvak::senders::components
