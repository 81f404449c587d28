#pragma once

#include "fiscal/senders/exchange/job.h"

// Mail through the TecnoSpeed objects, which do not say whether it went.
namespace orvak::senders::components {

/// `ENVIANFCETEC`, `ENVIANFCETECavulso`, `ENVIANFETEC`: the archived PDF and XML of the note, to a customer who has an
/// address.
void mailNote(Job& job, const Note& note);
/// `ENVIANFETECCARTA`: those of its correction letter.
void mailLetter(Job& job, const Note& note);

/// Asks the question, where the customer has an address, and on Yes mails the note.
void offerMail(Job& job, const Note& note, const std::string& question);
/// `mensagem`: the counters' offer.
void offerMailAtCounter(Job& job, const Note& note);

/// `errotec`. Like the next, it is silent about any failure.
void mailError(Job& job, std::string_view report);
/// `errotec1`: tells support that notes issued in contingency are waiting.
void mailContingencyNotice(Job& job);

}  // namespace orvak::senders::components
