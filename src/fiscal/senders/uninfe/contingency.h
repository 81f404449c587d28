#pragma once

#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/uninfe/channel.h"

// Offline NFC-e through UniNFe.
namespace orvak::senders::uninfe {

/// Whether UniNFe has a configuration for the company.
bool isSetUp(const Job& job);

/// Asks UniNFe to issue with that emission type; true when it agreed in time.
bool changeEmission(Job& job, char emission);

/// Has the document validated and signed, marks the note "CONT" and prints it.
Outcome issueOffline(Job& job, Note& note, const Dispatch& dispatch, std::string_view xml);

/// `validarcont`: sends the waiting notes that were signed at this station, until one is not authorised.
void sendWaitingNotes(Job& job);

}  // namespace orvak::senders::uninfe
