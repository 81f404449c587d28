#include "fiscal/senders/acbr/events.h"

#include "data/tables/notaf.h"
#include "fiscal/senders/acbr/printer.h"
#include "fiscal/senders/exchange/undoing.h"
#include "fiscal/senders/exchange/xml_reply.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::senders::acbr {
namespace {

std::string thisMonth(const Job& job) {
    return left(job.station.clock().today().ymd(), 6);
}

/// An event as the monitor files it. Those of an NFC-e lie among the NF-e's.
struct FiledEvent {
    FiledEvent(const Job& job, std::string_view folder, std::string name)
        : stem{std::move(name)},
          xml{job.monitor().path() / "Arqs" / job.station.cnpj() / "NFe" / thisMonth(job) / "Evento" / folder /
              (stem + "-procEventoNFe.XML")} {}

    std::string stem;
    os::Path xml;
};

FiledEvent cancellationOf(const Job& job, const Note& note) {
    return {job, "Cancelamento", format("110111{}01", note.key)};
}

/// Copies the event into the archive; false when the monitor has not filed it.
bool archiveEvent(Job& job, const FiledEvent& event) {
    if (!job.files.has(event.xml)) return false;
    job.succeeded(job.files.copy(event.xml, job.archived(event.xml.name())));
    return true;
}

void printLetter(Job& job, const Note& note, int sequence) {
    const FiledEvent event{job, "CCe", format("110110{}{:02}", note.key, sequence)};
    if (!archiveEvent(job, event)) return job.tell("Nao encontrado", untitled);
    Printer printer{job};
    PdfOrder order = printer.eventOrder(event.stem, event.xml, job.archived(note.key + "-nfe.xml"));
    order.places = {order.places.front(), order.places.back()};
    printer.makePdf(order);
}

Result<Reply> ask(Job& job, const Command& command, const Expected& expected) {
    return channelFor(job, notePair(job.monitor().path())).ask(command, expected);
}

Outcome showRefusal(Job& job, const Reply& reply) {
    job.tell(reply.failureText());
    const bool judged = !reply.breaksOff() && (reply.has("CStat") || reply.has("cStat"));
    return judged ? Outcome::rejected : Outcome::failed;
}

}  // namespace

Outcome cancel(Job& job, const Note& note, std::string_view justification) {
    const Command command =
        Command{"NFE.CANCELARNFE"}.quoted(note.key).quoted(justification).quoted(job.station.cnpj());
    const auto reply = ask(job, command, {"CStat", note.key});
    if (!reply) return job.attendant.report(reply.error());

    // A cancellation whose reply was lost is refused as a repetition, but the monitor has filed its event.
    const FiledEvent event = cancellationOf(job, note);
    const bool registeredEarlier = XmlReply{job.files.peek(event.xml)}.about(note.key).holds(cstat::eventRegistered);
    const bool registered = eventFor(*reply, note.key, 1).statusIs(cstat::eventRegistered);
    if (!registered && !registeredEarlier) return showRefusal(job, *reply);

    archiveEvent(job, event);
    if (!undoAfterEvent(job, note, UndoReason::cancelled)) return Outcome::failed;
    printCancellation(job, note);
    return Outcome::done;
}

void printCancellation(Job& job, const Note& note) {
    const FiledEvent event = cancellationOf(job, note);
    if (!archiveEvent(job, event) && !note.isNfce()) return job.tell("Nao encontrado", untitled);

    Printer printer{job};
    PdfOrder order = printer.eventOrder(event.stem, event.xml, job.archived(note.key + "-nfe.xml"));
    if (note.isNfce()) {
        order.places.front() = job.monitor().path() / "PDF" / job.station.cnpj() / "NFCe" / thisMonth(job) / "NFCe" /
                               (note.key + "-cancelado-nfe.pdf");
    }
    printer.makePdf(order);
}

Outcome voidNumbers(Job& job, const NumberRange& range) {
    Command command{"NFE.INUTILIZARNFE"};
    command.quoted(job.station.cnpj()).quoted("Pulou numeracao senquencial").quoted(range.year);
    command.quoted(range.modelText()).quoted(std::to_string(range.series));
    command.quoted(std::to_string(range.first)).quoted(std::to_string(range.last));
    const auto reply = ask(job, command, {.line = "XMotivo"});
    if (!reply) return job.attendant.report(reply.error());
    if (!reply->statusIs(cstat::numberVoided)) return showRefusal(job, *reply);
    job.tell(reply->has("XMotivo") ? reply->line("XMotivo") : reply->display());
    return Outcome::done;
}

Outcome correct(Job& job, const Note& note, int sequence, std::string_view text) {
    const auto lastBatch = job.takeBatch(data::notaf::table);
    if (!lastBatch) return job.attendant.report(lastBatch.error());
    const Emitter emitter = job.emitter();
    const Command command = Command{"NFe.CartadeCorrecao"}.lines({
        "[CCE]",
        format("idLote={}", *lastBatch + 1),
        "[EVENTO001]",
        "chNFe=" + note.key,
        "cOrgao=" + emitter.stateCode,
        "CNPJ=" + emitter.cnpj,
        "dhEvento=" + job.station.clock().now().toString(),
        format("nSeqEvento={}", sequence),
        "xCorrecao=" + trim(text),
    });
    const auto reply = ask(job, command, {"cStat=135", note.key});
    if (!reply) return job.attendant.report(reply.error());
    if (!eventFor(*reply, note.key, sequence).anyStatusIs(cstat::eventRegistered, "cStat")) {
        return showRefusal(job, *reply);
    }
    printLetter(job, note, sequence);
    return Outcome::done;
}

}  // namespace orvak::senders::acbr
