#pragma once

#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/sender.h"

// A second way of sending, through the NFe_Util component. It takes no notice of the integration type.
namespace orvak::senders::nfeutil {

/// `nfutil_envia` tells its progress in message boxes; the counters' `envianf`, in the status line.
enum class Caller { procedure, nfceCounter, nfeCounter };

/// `utilnfe`: copies NOTADOS.TXT into the send folder, under the note's key, and answers the copy.
Result<os::Path> stage(Job& job, const Note& note);

/// Sends the note that was built into NOTADOS.TXT and fetches the result until it is final. An authorised note gets
/// its protocol, is filed in `config.assinado`, drawn and mailed.
IssueResult send(Job& job, Note& note, Caller caller);

/// `ASSINANFCE`: signs the NFC-e that was built into NOTADOS.TXT. Nothing is stored.
bool signNfce(Job& job, const Note& note);

/// Sends the cancellation event of an NF-e. The sale's tables do not change.
Outcome cancel(Job& job, const Note& note, std::string_view justification);

}  // namespace orvak::senders::nfeutil
