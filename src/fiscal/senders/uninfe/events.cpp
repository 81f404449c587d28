/*
 * Sends cancellations, number voidings and correction letters through `Channel::exchange` and
 * decides whether each took effect. What counts as proof differs: a cancellation needs the filed
 * event file, a voiding goes by the answer alone, and a letter accepts either its own event in the
 * answer or a file that was not there before. The sale is undone or the letter printed only after
 * that proof.
 */
#include "fiscal/senders/uninfe/events.h"

#include "data/tables/notaf.h"
#include "fiscal/senders/exchange/undoing.h"
#include "fiscal/senders/uninfe/printing.h"

namespace orvak::senders::uninfe {
namespace {

using namespace std::chrono_literals;

constexpr auto filingLimit = 4s;

// The batch number is one above the last one taken: after 41 the event gets 42. The offset is
// appended to the station's time as text and does not shift it, so it has to be the offset of that
// clock.
Result<Event> newEvent(Job& job, const Note& note, std::string_view utcOffset) {
    const auto lastBatch = job.takeBatch(data::notaf::table);
    if (!lastBatch) return lastBatch.error();
    return Event{note.key, *lastBatch + 1, job.station.clock().now().iso() + std::string{utcOffset}};
}

/// UniNFe files a registered event a moment after it answers, and may still be writing it when it is first seen: it is
/// archived only whole.
void awaitFiling(Job& job, const XmlReply& reply, const std::function<os::Path()>& file) {
    if (!reply.holds(cstat::eventRegistered)) return;
    job.attendant.wait([&] { return isWholeXml(job.files.peek(file())); }, filingLimit);
}

/// A refusal is the authority's only when the answer or the event's own part of it stands whole.
Outcome refusedBy(const XmlReply& reply) {
    // An event's own part may be several elements side by side, which is not whole XML until one
    // root encloses them: `<a/><b/>` fails, `<e><a/><b/></e>` passes.
    const bool whole = isWholeXml(reply.text()) || isWholeXml("<e>" + reply.text() + "</e>");
    return whole && !reply.holds(cstat::eventRegistered) ? Outcome::rejected : Outcome::failed;
}

}  // namespace

Outcome cancel(Job& job, const Note& note, std::string_view justification, std::string_view utcOffset,
               PrintEvent print) {
    if (!note.isAuthorised()) {
        job.tell("Numero de Protocolo em branco favor Contactar Suporte Tecnico");
        return Outcome::notSent;
    }
    const auto event = newEvent(job, note, utcOffset);
    if (!event) return job.attendant.report(event.error());
    const auto reply =
        channelFor(job).exchange(cancellationRequest(job.emitter(), *event, note.protocol, justification));
    if (!reply) return job.attendant.report(reply.error());

    awaitFiling(job, *reply, [&] { return cancellationXml(job, note); });
    job.tell(reply->reason());
    job.tell(cancellationXml(job, note).text());
    // The file decides, not the answer, so a repeated cancellation that the authority turns down
    // still succeeds when the first one was filed.
    if (!job.files.has(cancellationXml(job, note))) {
        job.tell("ERRO DE CANCELAMENTO FAVOR CONTACTAR SUPORTE");
        return refusedBy(*reply);
    }
    if (!undoAfterEvent(job, note, UndoReason::cancelled)) return Outcome::failed;
    if (print == PrintEvent::always || job.monitorPrints()) printCancellation(job, note);
    return Outcome::done;
}

Outcome voidNumbers(Job& job, const NumberRange& range, Voiding voiding) {
    const auto reply = channelFor(job).exchange(voidingRequest(job.emitter(), range));
    if (!reply) return job.attendant.report(reply.error());
    const bool voided = leavesVoided(*reply, range, voiding);
    // For a pending note the reason is shown only on failure. For skipped numbers it is shown
    // either way.
    if (voiding == Voiding::skippedNumbers || !voided) job.tell(reply->reason());
    return voided ? Outcome::done : refusedBy(*reply);
}

Outcome correct(Job& job, const Note& note, int sequence, std::string_view text, std::string_view utcOffset) {
    const auto event = newEvent(job, note, utcOffset);
    if (!event) return job.attendant.report(event.error());
    const auto filed = [&] { return letterXml(job, note, sequence); };
    // Has to be asked before the exchange: afterwards a file from an earlier try could not be told
    // from one that this letter produced.
    const bool filedEarlier = job.files.has(filed());
    const auto reply = channelFor(job).exchange(letterRequest(job.emitter(), *event, sequence, text));
    if (!reply) return job.attendant.report(reply.error());

    const auto own = reply->eventOf(note.key, sequence);
    const bool registeredNow = own && own->holds(cstat::eventRegistered);
    if (registeredNow) awaitFiling(job, *own, filed);
    job.tell(reply->reason());
    job.tell(filed().text());
    // A new file proves registration even when the answer does not show it. A file that was
    // already there proves nothing about this letter.
    const bool registered = registeredNow || (!filedEarlier && job.files.has(filed()));
    // Without an event of its own in the answer, what became of the letter is unknown.
    if (!registered) return own ? refusedBy(*own) : Outcome::failed;
    printLetter(job, note, sequence);
    return Outcome::done;
}

}  // namespace orvak::senders::uninfe
