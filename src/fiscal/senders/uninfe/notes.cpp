/*
 * Sends notes through UniNFe, settles what the authority answered and asks after notes sent
 * before. `send` picks between offline issue and `transmit`, which drops the document once and
 * then reads answers until one is final. Protocols reach the note from the answer, from the filed
 * document or from `query`, and each way ends in `Job::storeProtocol`. `rebuild` uses `query` to
 * decide whether an old NFC-e stands or its number is to be voided.
 */
#include "fiscal/senders/uninfe/notes.h"

#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "fiscal/senders/exchange/undoing.h"
#include "fiscal/senders/uninfe/contingency.h"
#include "fiscal/senders/uninfe/events.h"
#include "fiscal/senders/uninfe/printing.h"
#include "platform/base/text.h"
#include "platform/os/shell.h"

namespace orvak::senders::uninfe {
namespace {

using namespace std::chrono_literals;

constexpr auto filingLimit = 4s;
constexpr auto pauseBeforeAskingAgain = 4s;
constexpr auto answerTestLimit = 5s;

std::string rejectionText(const XmlReply& result, Wording wording) {
    if (wording == Wording::wholeResult) return result.text();
    // Without an inner verdict the text is put together from status and reason: 204 and
    // "Duplicidade" are shown as "->204 DUPLICIDADE" at the NFC-e counter.
    const std::string verdict =
        isBlank(result.innerVerdict()) ? upper(result.value("cStat") + " " + result.reason()) : result.innerVerdict();
    return (wording == Wording::nfeCounter ? "Mensagem ->" : "->") + verdict;
}

bool awaitFiledCopy(Job& job, const Note& note) {
    const auto filed = [&] { return isWholeXml(job.files.peek(authorisedXml(job, note))); };
    return job.attendant.wait(filed, filingLimit) == Waited::done;
}

bool storeAuthorisation(Job& job, Note& note, const XmlReply& result) {
    std::string protocol = result.protocolFor(note.key, job.config[data::config::tpamb]);
    // The filed copy is waited for only when the answer itself lacks the protocol, so the usual
    // case costs no delay.
    if (protocol.empty() && awaitFiledCopy(job, note)) {
        protocol =
            XmlReply{job.files.peek(authorisedXml(job, note))}.protocolFor(note.key, job.config[data::config::tpamb]);
    }
    return job.storeProtocol(note, protocol);
}

bool isHeldAuthorised(Job& job, Note& note) {
    // The order matters: `query` may store the protocol in the note, and only then can
    // `isAuthorised` tell whether it arrived.
    return query(job, note, false) == cstat::authorised && note.isAuthorised();
}

IssueResult abandon(Job& job, Channel& channel, const Dispatch& dispatch) {
    channel.withdraw(dispatch);
    job.tell(processingCancelled);
    return {Outcome::abandoned};
}

DateTime stampOf(const Job& job) {
    DateTime stamp = job.station.clock().now();
    // The time is the clock's but the date is the station's working day, which need not be
    // today's.
    stamp.date = job.station.day();
    return stamp;
}

}  // namespace

IssueResult transmit(Job& job, Note& note, const Dispatch& dispatch, std::string_view xml, Wording wording) {
    job.attendant.status("Aguarde enviando arquivo");
    Channel channel = channelFor(job);
    // The document is dropped only here, outside the loop. Further rounds read answers again and
    // do not send it twice.
    if (!job.succeeded(channel.drop(dispatch, xml))) return {Outcome::failed};
    while (true) {
        const Processing answer = channel.await(dispatch);
        switch (answer.kind) {
            case Processing::Kind::authorised:
                // An authorised note whose protocol could not be stored counts as failed.
                return {storeAuthorisation(job, note, answer.result) ? Outcome::done : Outcome::failed};
            case Processing::Kind::incomplete:
                // The filed document can still settle what the answer left open.
                if (takeFiledProtocol(job, note)) return {Outcome::done};
                job.tell(std::string{tornAnswer});
                return {Outcome::failed};
            case Processing::Kind::abandoned:
                return abandon(job, channel, dispatch);
            case Processing::Kind::refused:
                // `Channel::await` puts exactly one text in `errors` for a refusal, so there is a
                // first one.
                job.tell(answer.errors.front());
                return {Outcome::failed};
            case Processing::Kind::strayErrors:
                for (const std::string& error : answer.errors) job.tell(error, attention);
                return {.outcome = Outcome::failed, .closesCounter = true};
            case Processing::Kind::rejected:
                break;
        }
        // A repetition under the same key means that an earlier send got through and its answer did not: the note is
        // authorised, and the query gives its protocol.
        if (answer.result.holds(cstat::duplicateNote) && isHeldAuthorised(job, note)) {
            return {Outcome::done};
        }
        job.tell(rejectionText(answer.result, wording), untitled);
        const bool ends = job.attendant.confirm("deseja encerrar");
        const auto changed = [&] { return job.files.peek(answer.resultFile) != answer.result.text(); };
        // When the operator chooses to go on, the same rejection would be read again at once. This
        // waits for the result file to change, or for the pause to run out, before asking `await`
        // again. Esc leaves the loop.
        if (!ends && job.attendant.wait(changed, pauseBeforeAskingAgain) != Waited::cancelled) continue;
        // Removed on both ways out, so that this result does not linger in the reply folder.
        job.files.sweep(answer.resultFile);
        return ends ? IssueResult{Outcome::rejected} : abandon(job, channel, dispatch);
    }
}

IssueResult send(Job& job, Note& note, const documents::Document& document) {
    Dispatch dispatch{
        .key = note.key, .number = leadingInteger(note.nfeNumber), .environment = job.config[data::config::tpamb]};
    if (job.config[data::config::tipoint] == "S") dispatch.suffix = "-sat-conv.xml";
    // Only an NFC-e can go offline. With `tpemis` at 9 any other note is still transmitted.
    if (note.isNfce() && job.config[data::config::tpemis] == "9") {
        return {issueOffline(job, note, dispatch, document.xml)};
    }
    const Wording counter = note.isNfce() ? Wording::nfceCounter : Wording::nfeCounter;
    const IssueResult result =
        transmit(job, note, dispatch, document.xml, document.complementary ? Wording::wholeResult : counter);
    // An NFC-e without the monitor is finished once authorised. Other notes go on, as their filed
    // copy is checked in any case.
    if (result.outcome != Outcome::done || (note.isNfce() && !job.monitorPrints())) return result;

    // Both kinds wait for the filed copy, which printing needs, but only a note that is not an
    // NFC-e gets the complaint. Neither case changes the result, since the note is already
    // authorised.
    if (!awaitFiledCopy(job, note) && !note.isNfce()) {
        job.tell(authorisedXml(job, note).text(), untitled);
        job.tell("Arquivo com problema favor contactar suporte");
    }
    if (job.monitorPrints()) printByMonitor(job, note, MailTo::customerAndBranch);
    return result;
}

bool takeFiledProtocol(Job& job, Note& note) {
    // False here means that nothing was taken, not that the note lacks a protocol.
    if (note.isAuthorised()) return false;
    const std::string protocol =
        XmlReply{job.files.peek(authorisedXml(job, note))}.protocolFor(note.key, job.config[data::config::tpamb]);
    return !protocol.empty() && job.storeProtocol(note, protocol);
}

int query(Job& job, Note& note, bool shown) {
    const auto answer = channelFor(job).exchange(noteStatusRequest(job.emitter(), note.key));
    if (!answer) {
        job.attendant.report(answer.error());
        return 0;
    }
    // The answer is narrowed to this key and environment first, so a protocol of another note or
    // environment is not stored.
    const XmlReply reply = answer->about(note.key, job.config[data::config::tpamb]);
    // A failure to store does not show in the returned status, which is why callers that rely on
    // the protocol also check `isAuthorised`.
    if (reply.findsAuthorised()) storeAuthorisation(job, note, reply);
    if (shown) job.tell(reply.value("xMotivo").empty() ? reply.failureText() : reply.value("xMotivo"));
    return reply.findsAuthorised() ? cstat::authorised : reply.status();
}

Outcome serviceStatus(Job& job) {
    const Request request = serviceStatusRequest(job.emitter(), stampOf(job));
    Channel channel = channelFor(job);
    job.tell((channel.folders().send / request.name).text());
    const auto reply = channel.exchange(request);
    if (!reply) return job.attendant.report(reply.error());
    job.tell(reply->reason());
    return reply->holds(cstat::serviceUp) ? Outcome::done : Outcome::failed;
}

bool answersOrStart(Job& job) {
    if (!isOneOf(job.config[data::config::tipoint], {"U", "T"})) return false;
    const auto reply =
        channelFor(job).exchange(serviceStatusRequest(job.emitter(), stampOf(job), "2.00"), answerTestLimit);
    // An error file is an answer too: UniNFe is running.
    if (reply || reply.error().number() == ErrorNumber::refused) return true;
    const os::Path program = "C:\\Unimake\\UniNFe\\uninfe.exe";
    if (job.files.has(program)) job.succeeded(job.station.shell().start({.program = program, .hidden = true}));
    // False even when the program was just started: it has not answered yet, and the caller has to
    // ask again.
    return false;
}

Standing rebuild(Job& job, std::string_view key, Date cutOff) {
    const common::ForeignFolder placing = job.folder(common::folderSettings::rebuilt);
    std::optional<Note> note;
    for (const tables::Row& header : job.station.open(data::notasaid::table).rows()) {
        // The first row with the key is used. When there is none the note stays unsettled and
        // nothing is sent.
        if (header[data::notasaid::chavenf] != key) continue;
        note.emplace(header, Model::nfce);
        break;
    }
    if (!note) return Standing::unsettled;
    const auto document = documents::writeRecoveryNfce(job.station, note->nota, {.recreate = true});
    if (!document) {
        job.tell(document.error().message());
        return Standing::unsettled;
    }
    // The setting ends with a backslash; the name is appended to it as it stands.
    const os::Path placed = placing.path().text() + note->key + "-nfe.xml";
    // The result is reported but does not stop the work, because the query needs only the key and
    // not this file.
    job.succeeded(job.files.deliver(placed, document->xml));

    const int status = query(job, *note, false);
    if (status == cstat::authorised && note->isAuthorised()) return Standing::authorised;
    // Only a clear statement that the authority does not know the note opens the way to voiding. A
    // query that got no answer returns 0 and ends here. A note dated on `cutOff` itself may still
    // be voided, one dated the day after may not.
    if (status != cstat::unknownNote || note->date > cutOff) return Standing::unsettled;
    const bool voided = voidNumbers(job, job.rangeOf(*note), Voiding::pendingNote) == Outcome::done;
    // The sale is undone only after the number is voided, and the note counts as voided only when
    // both succeeded.
    return voided && undoAfterEvent(job, *note, UndoReason::numberVoided) ? Standing::voided : Standing::unsettled;
}

void showErrorFiles(Job& job) {
    // The files are read and left in place, so the next call shows them again.
    for (const os::Path& file : job.files.list("c:\\ler\\*.err")) job.tell(job.files.peek(file), attention);
}

}  // namespace orvak::senders::uninfe
