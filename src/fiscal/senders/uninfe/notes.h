#pragma once

#include "fiscal/documents/issuing.h"
#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/sender.h"
#include "fiscal/senders/uninfe/channel.h"

// Sending notes, and asking after them, through UniNFe.
namespace orvak::senders::uninfe {

/// How a rejection is put to the operator.
enum class Wording { nfceCounter, nfeCounter, wholeResult };

/// Drops the document and waits for the authority's answer. The protocol of an authorised note is stored at once.
IssueResult transmit(Job& job, Note& note, const Dispatch& dispatch, std::string_view xml, Wording wording);

/// A counter's send: `transmit`, then printing and mail; or, in contingency, only validation and printing.
IssueResult send(Job& job, Note& note, const documents::Document& document);

/// Takes a protocol that the header lacks from the filed document; true if it did.
bool takeFiledProtocol(Job& job, Note& note);

/// `consultanota`, and `consultanota1` when not `shown`: the answer's status, or 0. A missing protocol is stored.
int query(Job& job, Note& note, bool shown = true);

Outcome serviceStatus(Job& job);

/// `TESTEUNIMAK`: whether UniNFe answers; where it does not, it is started.
bool answersOrStart(Job& job);

/// `criaoxml`: builds a stored NFC-e again into `config.emproce` and asks after it. When the authority does not hold
/// it and it is not later than `cutOff`, its number is voided and the sale undone.
Standing rebuild(Job& job, std::string_view key, Date cutOff);

/// `VERETORNO`: shows every error file of c:\ler.
void showErrorFiles(Job& job);

}  // namespace orvak::senders::uninfe
