/*
 * Signs notes and sends them through the component object chosen for their model, then acts on the
 * protocol that the answer holds for the note's own key. An online send stores that protocol first
 * and only then archives, prints, exports and mails. An offline NFC-e is signed, written to the
 * contingency folder and given contingencyMark as its protocol; sendWaitingNotes later transmits
 * that same file. The path from offlineCopy ties the two halves together.
 */
#include "fiscal/senders/components/sending.h"

#include "data/tables/config.h"
#include "fiscal/documents/issuing.h"
#include "fiscal/documents/refusals.h"
#include "fiscal/senders/components/mail.h"
#include "fiscal/senders/components/objects.h"
#include "fiscal/senders/components/printing.h"
#include "fiscal/senders/components/recovery.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::senders::components {
namespace {

// Schema validation is switched on before the object signs. The signed XML comes back as plain
// text, which issueOffline still checks for being whole before it keeps it.
std::string sign(Job& job, Model model, const std::string& xml) {
    os::Component& object = objectFor(job, model);
    object.set("ValidarEsquemaAntesEnvio", true);
    return object.call("AssinarNota", {xml}).text();
}

XmlReply transmit(Job& job, Model model, const std::string& signedXml) {
    return XmlReply{objectFor(job, model).call("EnviarNFSincrono", {"0001", signedXml, false}).text()};
}

// issueOffline writes this file and sendWaitingNotes reads it back. The name must begin with the
// key, because the check of the contingency folder takes the first 44 characters of a file name as
// the key.
os::Path offlineCopy(const Job& job, const Note& note) {
    return contingencyFolder(job.station) / (note.key + "-nfe.xml");
}

/// Archives, prints and exports an authorised note; answers what the object takes to show it.
std::optional<std::string> printAuthorised(Job& job, const Note& note) {
    const os::Path xml = filed(fileName(note, ".xml"));
    // All later steps work from the filed XML. Without it the empty answer also keeps deliver from
    // previewing and mailing.
    if (!job.files.has(xml)) {
        job.tell("Nota nao encontrada->" + xml.text(), plainAttention);
        return {};
    }
    job.succeeded(job.files.copy(xml, job.archived(xml.name())));
    // The source is the file's path for an NFC-e but the file's content for an NF-e; exportPdf and
    // preview are handed the same form.
    const std::string source = note.isNfce() ? xml.text() : job.files.peek(xml);
    if (note.isNfce()) {
        printDanfce(job, xml);
    } else {
        printDanfe(job, source);
    }
    exportPdf(job, note.model, source, job.archived(fileName(note, ".pdf")));
    return source;
}

void deliver(Job& job, const Note& note) {
    const auto source = printAuthorised(job, note);
    if (!source) return;
    if (note.isNfce() || showsDocuments(job)) preview(job, note.model, *source);
    if (note.isNfce()) {
        mailNote(job, note);
    } else {
        offerMailAtCounter(job, note);
    }
}

/// Tells why the note was not authorised: from its own protocol where the answer names notes. An answer that names
/// other notes only, or gives it two different protocols, leaves the note to be queried.
Outcome refusal(Job& job, const XmlReply& reply, const std::optional<XmlReply>& own) {
    if (!own) {
        job.tell(std::string{tornAnswer}, untitled);
        return Outcome::failed;
    }
    if (!reply.namesANote()) {
        job.tell(reply.failureText(), untitled);
        return reply.value("cStat", 2).empty() ? Outcome::failed : Outcome::rejected;
    }
    job.tell(upper(format("->{} {}", own->value("cStat"), own->value("xMotivo"))), untitled);
    return own->status() == 0 ? Outcome::failed : Outcome::rejected;
}

Outcome sendOnline(Job& job, Note& note, const std::string& xml) {
    const XmlReply reply = transmit(job, note.model, sign(job, note.model, xml));
    const auto own = reply.protocolOf(note.key, job.config[data::config::tpamb]);
    const bool authorised = own && own->holds(cstat::authorised);
    // The protocol is stored before the reply is saved and before anything is printed. If storing
    // fails, the send ends as failed below and nothing is delivered.
    const bool stored = authorised && job.storeProtocol(note, own->protocol());
    job.save(note.isNfce() ? "C:\\TEC\\TECRETORNO.XML" : "C:\\TEC\\TECRETORNONFE.XML", reply.text());
    // A repetition under the same key means that an earlier send got through and its answer did not.
    if (own && own->holds(cstat::duplicateNote) &&
        recoverFromLogs(job, note, {Otherwise::Action::nothing}) == Standing::authorised) {
        job.withComponents([&] { deliver(job, note); });
        return Outcome::done;
    }
    // A repetition that the logs could not settle ends here too, told as a refusal.
    if (!authorised) return refusal(job, reply, own);
    if (!stored) return Outcome::failed;
    job.withComponents([&] { deliver(job, note); });
    return Outcome::done;
}

Outcome issueOffline(Job& job, Note& note, const std::string& xml) {
    const std::string signedXml = sign(job, note.model, xml);
    if (!isWholeXml(signedXml)) {
        job.tell("Nota nao foi Gerada tente novamente", attention);
        return Outcome::failed;
    }
    job.station.files().makeFolder(contingencyFolder(job.station));
    if (!job.succeeded(job.files.deliver(offlineCopy(job, note), signedXml))) return Outcome::failed;
    // The mark is set only once the signed file is written, so a failed write does not leave the
    // note waiting with no XML to send.
    if (!job.storeProtocol(note, std::string{contingencyMark})) return Outcome::failed;
    job.withComponents([&] { printDanfce(job, offlineCopy(job, note)); });
    return Outcome::contingency;
}

}  // namespace

Outcome send(Job& job, Note& note, const std::string& xml) {
    // Emission type 9 takes only an NFC-e offline; an NF-e goes online whatever the setting.
    const bool offline = note.isNfce() && job.config[data::config::tpemis] == "9";
    const std::int64_t number = leadingInteger(note.isNfce() ? note.nfceNumber : note.nfeNumber);
    // The result comes out of the callback through this variable, so it starts as the pessimistic
    // answer.
    Outcome outcome = Outcome::failed;
    job.attendant.status(note.isNfce() ? "Aguarde gerando NFC-e" : "Aguarde gerando NF-e");
    job.attendant.showDuring(note.isNfce() ? "mensanfce" : "MENSANFE", format("{} nº {}", note.kind(), number), [&] {
        job.withComponents([&] { outcome = offline ? issueOffline(job, note, xml) : sendOnline(job, note, xml); });
    });
    return outcome;
}

Outcome rebuildAndSend(Job& job, Note& note) {
    const auto document = documents::writeComponentNfce(job.station, note.nota);
    if (!document) {
        job.tell(document.error().message(), documents::titleOf(document.error()));
        return Outcome::notSent;
    }
    const auto own = transmit(job, Model::nfce, sign(job, Model::nfce, document->xml))
                         .protocolOf(note.key, job.config[data::config::tpamb]);
    // No refusal is told here, and a repetition or an answer without this note's protocol also
    // counts as rejected. Only a failed store gives Outcome::failed.
    if (!own || !own->holds(cstat::authorised)) return Outcome::rejected;
    return job.storeProtocol(note, own->protocol()) ? Outcome::done : Outcome::failed;
}

void sendWaitingNotes(Job& job) {
    for (Note& note : waitingNotes(job.station)) {
        // A waiting note without a file in this station's contingency folder is left alone.
        if (!job.files.has(offlineCopy(job, note))) continue;
        job.attendant.status(format("Aguarde enviando a NFC-e {}", leadingInteger(note.nfceNumber)));
        // The kept file was signed when the note was issued, so it is transmitted as it stands and
        // not signed again.
        const auto own = transmit(job, Model::nfce, job.files.peek(offlineCopy(job, note)))
                             .protocolOf(note.key, job.config[data::config::tpamb]);
        if (own && own->holds(cstat::duplicateNote)) {
            // An earlier send got through, and its answer did not.
            recoverFromLogs(job, note, {Otherwise::Action::nothing});
        } else if (own && (own->holds(cstat::authorised) || own->holds(cstat::authorisedLate))) {
            job.storeProtocol(note, own->protocol());
        }
        // Asked of the note itself, so it covers both a recovered and a newly stored protocol.
        // printAuthorised is used instead of deliver: no preview, no mail.
        if (note.isAuthorised()) job.withComponents([&] { printAuthorised(job, note); });
    }
}

}  // namespace orvak::senders::components
