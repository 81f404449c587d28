#pragma once

#include "fiscal/documents/issuing.h"
#include "fiscal/senders/exchange/job.h"

// Sending notes, and asking after them, through the ACBr Monitor.
namespace orvak::senders::acbr {

/// The copy of a note that the monitor signs, validates and sends.
os::Path sendCopy(const Job& job, const Note& note);

/// Signs, validates and sends the document; stores the protocol, then archives, prints and mails.
Outcome send(Job& job, Note& note, const documents::Document& document);

/// Sends a corrected NF-e from `config.enviorp` through the default monitor folder, and reads the result from the
/// files that the monitor saves there. It stores the protocol; nothing is printed.
Outcome resend(Job& job, Note& note, const documents::Document& document);

/// Prints from the archive.
void reprint(Job& job, const Note& note);

/// `CONSULTASTAUSACBR`
Outcome serviceStatus(Job& job);

/// `CONSULTANFCEACBRhomologada`: true, after storing the protocol and printing, when the authority holds the NFC-e.
/// Any other answer shows nothing.
bool queryNfce(Job& job, Note& note);

/// `CONSULTANFEACBR`: shows the authority's reason, stores a missing protocol and prints. True when it is authorised.
bool queryNfe(Job& job, Note& note);

/// `BAIXARNOTAACBR`: has the monitor query the copy in an older monitor's log folder. Only a failure is shown.
void queryLoggedNfe(Job& job, const Note& note);

}  // namespace orvak::senders::acbr
