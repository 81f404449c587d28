#pragma once

#include "fiscal/senders/exchange/job.h"
#include "fiscal/senders/sender.h"

// For a note whose answer was lost: asks the authority after it and, when it is authorised, stores its protocol and has
// its XML made again from the object's logs. A number is voided only when the authority says that it has no such note.
namespace orvak::senders::components {

/// What becomes of a note that is not authorised.
struct Otherwise {
    enum class Action { nothing, tell, voidNumber };

    Action action = Action::tell;
    /// `adatat`: a note of a later day is never voided.
    Date cutOff{};
    /// Whether the operator is told when the object logged no answer.
    bool reportsMissingLog = false;
};

/// `BUSCANFCETEC`, `BUSCANFCETEC1`, `BUSCANFCETECDESTINATARIO`: goes by today's answer and the last batch.
/// `voided` here means only the number: the sale stands.
Standing recoverFromLogs(Job& job, Note& note, const Otherwise& otherwise);

/// `BUSCANFETEC`: the same for an NF-e, which is then printed, exported and archived.
Standing recoverAndPrintNfe(Job& job, Note& note, const Otherwise& otherwise);

/// `BUSCANFETEC1`: tells the outcome, and prints, exports and archives an authorised NF-e.
Standing recoverNfe(Job& job, Note& note);

/// `consutanfcetec1`: settles a pending NFC-e. An authorised one is offered for printing and mail; for one that the
/// authority does not hold, a station with `config.inutalt` offers to void the number and undo the sale.
Standing settleNfce(Job& job, Note& note);

/// `inutauto`, with `BUSCANFETEC2` for an NF-e: asks again and, if the note is still unknown, voids and undoes it.
Standing voidPending(Job& job, Note& note);

/// `consutanfcetec`, `consutanfetec`: tells the outcome and offers the mail.
Standing queryPlainly(Job& job, Note& note);

}  // namespace orvak::senders::components
