/*
 * Settles notes whose outcome is in doubt by querying the authority and acting on the answer. Each
 * public path goes through ask, which stores the protocol of an authorised note; recreate then has
 * the XML rebuilt from logged files, and printing or mail follows. An answer that does not
 * authorise the note ends in dealWithUnauthorised or showFailure, depending on whether the caller
 * chose an Otherwise. Voiding needs the note to be unknown in a fresh query, and the sale is
 * undone after the number is voided.
 */
#include "fiscal/senders/components/recovery.h"

#include "data/tables/config.h"
#include "fiscal/senders/components/events.h"
#include "fiscal/senders/components/logs.h"
#include "fiscal/senders/components/mail.h"
#include "fiscal/senders/components/objects.h"
#include "fiscal/senders/components/printing.h"
#include "fiscal/senders/exchange/undoing.h"
#include "fiscal/senders/exchange/xml_reply.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::senders::components {
namespace {

constexpr const char* mailQuestion = "Enviar nota para cliente?";

/// Queries the note. The protocol of an authorised one is stored before anything else can go wrong.
XmlReply ask(Job& job, Note& note, StoredProtocol stored = StoredProtocol::kept) {
    // Earlier query logs go first, so that a log found after the call belongs to this query.
    Logs{job, note}.clearQueries();
    const os::Variant answer = objectFor(job, note.model).call("consultarnf", {note.key});
    // An answer that is not a string counts as empty text. The reply is then narrowed to this
    // note's key and the configured environment, so an authorisation of another note, or from the
    // other environment, does not count.
    const XmlReply reply = XmlReply{std::holds_alternative<std::string>(answer.value()) ? answer.text() : ""}.about(
        note.key, job.config[data::config::tpamb]);
    if (reply.findsAuthorised())
        job.storeProtocol(note, reply.protocolFor(note.key, job.config[data::config::tpamb]), stored);
    return reply;
}

// Judged by the note and not by the reply: an authorised answer whose protocol did not reach the
// note still gives unsettled.
Standing standingOf(const Note& note) {
    return note.isAuthorised() ? Standing::authorised : Standing::unsettled;
}

Standing showFailure(Job& job, const XmlReply& reply) {
    job.tell(reply.failureText(), untitled);
    return Standing::unsettled;
}

void announce(Job& job, const Note& note) {
    job.tell(note.isNfce() ? "Autorizado o numero da NFC-e" : "Autorizado o numero da NF-e", attention);
}

// Needs a query log and does nothing without one; a missing batch is passed as an empty path. The
// object writes to a separate folder, and the result is copied to the filed name only if nothing
// is there yet, so an XML the object already filed is not overwritten.
void recreate(Job& job, const Note& note, const Logs::Choice& logs) {
    if (!logs.query) return;
    const os::Path made = os::Path{"C:\\LER"} / fileName(note, ".xml");
    job.station.files().makeFolder(made.parent());
    objectFor(job, note.model)
        .call(note.isNfce() ? "gerarxmlenviodestinatario" : "geraxmlenviodestinatario",
              {note.key, logs.batch.value_or("").text(), logs.query->text(), made.text()});
    const os::Path kept = filed(made.name());
    if (job.files.has(made) && !job.files.has(kept)) job.succeeded(job.files.copy(made, kept));
}

// Decides by action and status. With voidNumber, an unknown note is voided or left unsettled
// without a message, while any other status falls through to the telling: status 109 with "Sem
// previsao" is shown as "->109 SEM PREVISAO". An empty answer is passed over in silence.
Standing dealWithUnauthorised(Job& job, const Note& note, const XmlReply& answer, const Otherwise& otherwise) {
    if (otherwise.action == Otherwise::Action::nothing) return Standing::unsettled;
    const bool unknown = answer.status() == cstat::unknownNote;
    if (otherwise.action == Otherwise::Action::voidNumber && unknown) {
        // The date is tested first, so a note later than the cut-off never reaches voidNumbers.
        const bool voided =
            note.date <= otherwise.cutOff && voidNumbers(job, job.rangeOf(note), Voiding::pendingNote) == Outcome::done;
        return voided ? Standing::voided : Standing::unsettled;
    }
    if (isBlank(answer.text())) return Standing::unsettled;
    job.tell(unknown ? note.kind() + " não consta na base de dados do sefaz"
                     : upper(format("->{} {}", answer.value("cStat"), answer.value("xMotivo"))),
             untitled);
    return Standing::unsettled;
}

/// Exports the NF-e that the object's folder holds, and copies it to `archived`. Answers its text.
std::optional<std::string> exportRecoveredNfe(Job& job, const Note& note, const os::Path& archived, bool onPaper) {
    const os::Path xml = filed(fileName(note, ".xml"));
    // The empty result tells callers that there is nothing to preview or open; the standing of the
    // note is not affected.
    if (!job.files.has(xml)) {
        job.tell("Nota nao encontrada->" + xml.text(), plainAttention);
        return {};
    }
    // Read once: the same text serves the printer, the PDF export and the caller's preview.
    const std::string text = job.files.peek(xml);
    if (onPaper) printDanfe(job, text);
    exportPdf(job, Model::nfe, text, job.archived(fileName(note, ".pdf")));
    job.succeeded(job.files.copy(xml, archived));
    return text;
}

Standing recoverNfeQuietly(Job& job, Note& note, const Otherwise& otherwise) {
    const XmlReply reply = ask(job, note);
    if (!reply.findsAuthorised()) return dealWithUnauthorised(job, note, reply, otherwise);
    recreate(job, note, Logs{job, note}.byDigest());
    exportRecoveredNfe(job, note, job.archived(fileName(note, ".xml")), false);
    return standingOf(note);
}

void deliverSettledNfce(Job& job, const Note& note) {
    recreate(job, note, Logs{job, note}.byDigest());
    if (job.attendant.confirm("Imprimir NFC-e?")) printNfce(job, note, Print::withMailOffer);
    if (const auto xml = authorisedXml(job, note)) {
        const std::string name = fileName(note, ".xml");
        // Only a file from the object's own folder is copied to the archive; one found at UniNFe's
        // place is used for the PDF but not copied.
        if (*xml == filed(name)) job.succeeded(job.files.copy(*xml, job.archivedWith(note, name)));
        exportPdf(job, Model::nfce, xml->text(), job.archivedWith(note, fileName(note, ".pdf")));
    } else {
        job.tell("Arquivo de impressao nao encontrado", plainAttention);
    }
    offerMail(job, note, mailQuestion);
}

}  // namespace

// The direct reply of ask is dropped and the logged answer decides what follows. The query still
// matters, since it makes the object write that log and may already store the protocol.
Standing recoverFromLogs(Job& job, Note& note, const Otherwise& otherwise) {
    ask(job, note);
    const Logs logs{job, note};
    const auto query = logs.query();
    if (!query) {
        if (otherwise.reportsMissingLog) {
            job.tell("Erro ao busca nfce <Favor consultar  a nota em Operacoes fiscais/Eventos/Consulta NFC-e",
                     "Atenlçao");
        }
        // Can still be authorised here, if ask stored a protocol although no log was found.
        return standingOf(note);
    }
    const XmlReply answer = XmlReply{job.files.peek(*query)}.about(note.key, job.config[data::config::tpamb]);
    if (!answer.findsAuthorised()) return dealWithUnauthorised(job, note, answer, otherwise);
    job.storeProtocol(note, answer.protocolFor(note.key, job.config[data::config::tpamb]));
    // Pairs the query with the last batch, where the other recoveries choose the logs by digest.
    recreate(job, note, {logs.lastBatch(), query});
    return standingOf(note);
}

Standing recoverAndPrintNfe(Job& job, Note& note, const Otherwise& otherwise) {
    const Standing standing = recoverFromLogs(job, note, otherwise);
    if (standing != Standing::authorised) return standing;
    // A failed export yields no text and so no preview, but the note stays authorised.
    const auto text = exportRecoveredNfe(job, note, job.archived(fileName(note, ".xml")), true);
    if (text && showsDocuments(job)) preview(job, Model::nfe, *text);
    return standing;
}

Standing recoverNfe(Job& job, Note& note) {
    const XmlReply reply = ask(job, note);
    if (isBlank(reply.text())) {
        job.tell("Nao foi possivel localizar a nota", plainAttention);
        return Standing::unsettled;
    }
    if (!reply.findsAuthorised()) return showFailure(job, reply);
    announce(job, note);
    job.withComponents([&] {
        recreate(job, note, Logs{job, note}.byDigest());
        const bool exported =
            exportRecoveredNfe(job, note, job.archivedWith(note, fileName(note, ".xml")), true).has_value();
        if (exported && showsDocuments(job)) job.open(job.archived(fileName(note, ".pdf")));
    });
    return standingOf(note);
}

// Queries afresh and ends in one of three ways: an authorised note is announced and delivered, a
// voidable one leads to the question, and anything else is shown as a failure. An empty answer
// ends it without a message.
Standing settleNfce(Job& job, Note& note) {
    Logs{job, note}.clearQueryRequests();
    const XmlReply reply = ask(job, note, StoredProtocol::replaced);
    if (isBlank(reply.text())) return Standing::unsettled;
    if (reply.findsAuthorised()) {
        announce(job, note);
        job.withComponents([&] { deliverSettledNfce(job, note); });
        return standingOf(note);
    }
    // A note issued offline is unknown to the authority too, but the customer has it: it is to be sent, not voided.
    const bool voidable = reply.status() == cstat::unknownNote && note.protocol.empty();
    if (!voidable || job.config[data::config::inutalt] != "S") return showFailure(job, reply);
    const std::string question = "documento fiscal de numero->" + note.nfceNumber +
                                 " nao foi autorizado. confirmar inutilização para liberar o caixa?";
    // A Yes does not void at once: voidPending queries again, so the authority must report the
    // note unknown both before and after the question.
    return job.attendant.confirm(question, Preset::no) ? voidPending(job, note) : Standing::unsettled;
}

Standing voidPending(Job& job, Note& note) {
    // The cut-off is the station's current day, so a note dated later keeps its number.
    const Otherwise voiding{Otherwise::Action::voidNumber, job.station.day(), true};
    const Standing standing =
        note.isNfce() ? recoverFromLogs(job, note, voiding) : recoverNfeQuietly(job, note, voiding);
    if (standing != Standing::voided) return standing;
    // Runs only once the number is voided. Voided is answered when the undoing succeeds as well;
    // otherwise the note counts as unsettled.
    return undoAfterEvent(job, note, UndoReason::numberVoided) ? Standing::voided : Standing::unsettled;
}

Standing queryPlainly(Job& job, Note& note) {
    const XmlReply reply = ask(job, note);
    if (!reply.findsAuthorised()) return showFailure(job, reply);
    announce(job, note);
    // Rebuilds the XML before the mail is offered. The action nothing keeps this second query from
    // adding a message, and its standing is not used.
    if (note.isNfce()) recoverFromLogs(job, note, {Otherwise::Action::nothing});
    offerMail(job, note, mailQuestion);
    return standingOf(note);
}

}  // namespace orvak::senders::components
