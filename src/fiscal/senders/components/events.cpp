#include "fiscal/senders/components/events.h"

#include "data/tables/email.h"
#include "data/tables/notaf.h"
#include "fiscal/senders/components/mail.h"
#include "fiscal/senders/components/objects.h"
#include "fiscal/senders/components/printing.h"
#include "fiscal/senders/exchange/typed_text.h"
#include "fiscal/senders/exchange/undoing.h"
#include "fiscal/senders/exchange/xml_reply.h"
#include "platform/base/text.h"

namespace orvak::senders::components {
namespace {

constexpr const char* cancellationFailed = "Erro no Cancelamento";

os::Path cancellationXml(const Note& note) {
    return filed(note.key + "-caneve.xml");
}

/// The note and its cancellation, as the model's object takes the two together.
std::string cancelledNote(const Job& job, const Note& note) {
    const os::Path xml = filed(fileName(note, ".xml"));
    if (note.isNfce()) return xml.text() + "," + cancellationXml(note).text();
    return job.files.peek(xml) + job.files.peek(cancellationXml(note));
}

/// Answers the PDF.
os::Path archiveCancellation(Job& job, const Note& note) {
    const os::Path pdf = job.archived(note.key + "-caneve.pdf");
    job.succeeded(job.files.copy(cancellationXml(note), pdf.withExtension(".xml")));
    exportPdf(job, note.model, cancelledNote(job, note), pdf);
    return pdf;
}

Outcome refusedBy(const XmlReply& reply) {
    return isWholeXml(reply.text()) ? Outcome::rejected : Outcome::failed;
}

}  // namespace

Outcome serviceStatus(Job& job, Model model) {
    const XmlReply reply{objectFor(job, model).get("statusdoservico").text()};
    if (!reply.holds(cstat::serviceUp)) {
        job.tell(reply.failureText(), untitled);
        return Outcome::failed;
    }
    job.tell("Serviço em Operação", attention);
    return Outcome::done;
}

Outcome voidNumbers(Job& job, const NumberRange& range, Voiding voiding) {
    const char* justification = range.model == Model::nfce ? "Pulou numeracao da nfce" : "Pulou numeracao da nfe";
    const std::vector<os::Variant> arguments{"",
                                             range.year,
                                             job.station.cnpj(),
                                             range.modelText(),
                                             std::to_string(range.series),
                                             std::to_string(range.first),
                                             std::to_string(range.last),
                                             justification};
    const XmlReply reply{objectFor(job, range.model).call("inutilizarnf", arguments).text()};
    if (!leavesVoided(reply, range, voiding)) {
        job.tell(reply.failureText(), untitled);
        return refusedBy(reply);
    }
    if (voiding == Voiding::skippedNumbers) job.tell("Inutilizacao de numero homologado", attention);
    return Outcome::done;
}

Outcome cancel(Job& job, const Note& note, std::string_view justification, std::string_view utcOffset) {
    if (!note.isAuthorised()) {
        job.tell("Nota sem protocolo impossivel cancelar!", attention);
        return Outcome::notSent;
    }
    std::vector<os::Variant> arguments{
        note.key, note.protocol, onOneLine(justification), job.station.clock().now().iso(), 1, utcOffset};
    if (note.isNfce()) arguments.emplace_back("00001");
    os::Component& object = objectFor(job, note.model);
    const XmlReply reply{object.call(note.isNfce() ? "cancelarnf" : "cancelarnfeevento", arguments).text()};
    if (!job.files.has(cancellationXml(note))) {
        job.tell(cancellationFailed, attention);
        job.tell(isBlank(reply.text()) ? reply.failureText() : reply.text(),
                 note.isNfce() ? plainAttention : attention);
        return refusedBy(reply);
    }
    if (!undoAfterEvent(job, note, UndoReason::cancelledByComponent)) return Outcome::failed;
    job.withComponents([&] {
        const std::string printer = trim(job.mailSettings()[data::email::impressora]);
        if (note.isNfce()) object.call("ImprimirDanfce", {"0", cancelledNote(job, note), "", printer});
        job.open(archiveCancellation(job, note));
    });
    return Outcome::done;
}

void showCancellation(Job& job, const Note& note) {
    if (!job.files.has(cancellationXml(note))) return job.tell(cancellationFailed, attention);
    preview(job, note.model, cancelledNote(job, note));
    archiveCancellation(job, note);
}

Outcome correct(Job& job, const Note& note, int sequence, std::string_view text, std::string_view utcOffset) {
    os::Component& object = objectFor(job, Model::nfe);
    if (const auto batch = job.takeBatch(data::notaf::table); !batch) return job.attendant.report(batch.error());
    const std::vector<os::Variant> arguments{note.key,
                                             onOneLine(text),
                                             job.station.clock().now().iso(),
                                             job.emitter().stateCode,
                                             "001",
                                             std::to_string(sequence),
                                             utcOffset};
    const XmlReply reply{object.call("enviarcce", arguments).text()};
    const auto own = reply.eventOf(note.key, sequence);
    if (!own || !own->holds(cstat::eventRegistered)) {
        job.tell(isBlank(reply.innerVerdict()) ? reply.failureText() : reply.innerVerdict(), untitled);
        // Without an event of its own in the answer, what became of the letter is unknown.
        return own ? refusedBy(reply) : Outcome::failed;
    }
    job.withComponents([&] {
        const os::Path xml = filed(note.key + "-cce.xml");
        const os::Path pdf = job.archived(note.key + "-cce.pdf");
        job.succeeded(job.files.copy(xml, job.archived(xml.name())));
        object.call("exportarcce", {xml.text(), pdf.text()});
        job.open(pdf);
        if (job.addressOf(note).empty()) return;
        if (job.attendant.confirm("Deseja enviar Carta de  Correção  para o cliente?")) mailLetter(job, note);
    });
    return Outcome::done;
}

}  // namespace orvak::senders::components
