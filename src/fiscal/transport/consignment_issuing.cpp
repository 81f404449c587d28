/*
 * Has the ACBr monitor issue, print, cancel and void CT-e, and records the results. Issuing builds
 * the document, has it signed, validated and sent, then stores the protocol, archives the XML and
 * makes the PDF. Printing and cancelling begin from the key, issue date and protocol in the rows,
 * so they depend on what issuing left there and in the archive. Voiding numbers works without any
 * row. The operator reads the messages through the job, while the caller gets an Outcome.
 */
#include "fiscal/transport/consignment_issuing.h"

#include "common/station/station.h"
#include "data/tables/cte.h"
#include "data/tables/notacte.h"
#include "fiscal/senders/acbr/printer.h"
#include "fiscal/senders/exchange/xml_reply.h"
#include "fiscal/transport/consignment.h"
#include "fiscal/transport/consignment_loading.h"
#include "fiscal/transport/document_issuing.h"
#include "platform/base/text.h"

namespace orvak::transport {

using senders::Job;
using senders::Outcome;
using senders::XmlReply;
using senders::acbr::Command;
using senders::acbr::Expected;
using senders::acbr::Reply;
using tables::Row;
namespace ct = data::cte;

namespace {

/// What a command about the CT-e awaits. The monitor's replies about a CT-e are taken by their status and protocol:
/// nothing says how they name it, so a reply that names another key is passed over but none is asked to name ours.
Expected aboutConsignment(std::string_view key, std::string line = {}) {
    return {.line = std::move(line), .key = std::string{key}, .keyLineNeeded = false};
}

constexpr const char* cancellationReason = "Emissao indenvida do CTe";
constexpr const char* voidingReason = "Pulou numeracao senquencial";

std::string xmlName(std::string_view key) {
    return std::string{key} + "-cte.xml";
}

/// The archive of the month in which the CT-e was issued.
os::Path archivedFor(const Job& job, Date issued, std::string_view name) {
    // The month folders lie side by side, so the way goes up from the job's current one and down
    // into that of the issue date: 2026-04-10 leads to 202604. This finds a CT-e of an earlier
    // month too.
    return job.month.novodiretorio.parent() / left(issued.ymd(), 6) / name;
}

// The monitor files its own copies by company and month. Issuing prefers this copy to the one it
// placed itself.
os::Path monitorCopy(const Job& job, std::string_view key, Date issued) {
    return os::Path{common::defaultMonitorFolder} / "Arqs" / job.station.cnpj() / "CTe" / left(issued.ymd(), 6) /
           "CTe" / xmlName(key);
}

// Gives the protocol of an earlier authorisation when the status says that the CT-e is already
// registered, and otherwise an empty text. The protocol has to be taken out of the message, which
// the qualified function of the same name does.
std::string repeatedProtocol(const Reply& reply) {
    const Reply result = reply.from("[RETORNO]");
    return result.statusIs(senders::cstat::duplicateNote) ? transport::repeatedProtocol(result.line("XMotivo")) : "";
}

senders::acbr::Channel monitorChannel(Job& job) {
    return senders::acbr::channelFor(job, senders::acbr::generalPair(job.monitor().path()));
}

// False means that the rows still have no protocol, either because the answer brought none or
// because the write failed. It does not mean that the CT-e was refused.
bool storeProtocol(Job& job, std::string_view control, const std::string& protocol) {
    if (protocol.empty()) {
        job.tell("O CT-e foi autorizado, mas a resposta não trouxe o protocolo. Use Gerar PDF para obtê-lo.");
        return false;
    }
    return job.succeeded(
        changeAll(job.station, consignmentBook(), control, [&](Row& row) { row.set(ct::nprot, protocol); }));
}

// The PDF is filed in the folder of the XML, so the caller must pass the archived file and not the
// sending copy.
void printDacte(Job& job, const os::Path& xml, std::string_view key) {
    const std::string name = std::string{key} + "-cte.pdf";
    senders::acbr::Printer{job, senders::acbr::generalPair(job.monitor().path())}.makePdf({
        .command = Command{"CTE.ImprimirDACTePDF"}.path(xml),
        .places = {job.monitor().path() / "PDF" / name},
        .archived = xml.parent() / name,
        .whenMissing = "Nota fiscal nao existe ",
    });
}

/// Places the CT-e, has it signed and validated, and sends it under the next batch number.
Result<Reply> transmit(Job& job, senders::acbr::Channel& channel, const os::Path& copy, std::string_view xml,
                       std::string_view key) {
    // The monitor is given a path, not the text, so the file must be in place before the first
    // command.
    if (auto placed = job.files.deliver(copy, xml); !placed) return placed.error();
    // Signing comes first, since validation checks the signed file. A failure in either step
    // returns before a batch number is taken.
    for (const char* step : {"CTE.ASSINARCTe", "CTE.VALIDARCTe"}) {
        if (auto reply = channel.require(Command{step}.path(copy), aboutConsignment(key)); !reply) {
            return reply.error();
        }
    }
    const auto batch = job.takeBatch(data::notacte::table);
    if (!batch) return batch.error();
    return channel.require(Command{"CTE.EnviarCTe"}.path(copy).number(*batch), aboutConsignment(key, "CStat"));
}

/// The answer whose status line the operator is shown, from that line on; "OK" alone is no success.
Outcome showAnswer(Job& job, const Result<Reply>& reply, int success) {
    if (!reply) return job.attendant.report(reply.error(), senders::cancelledByOperator);
    const Reply status = reply->from("CStat");
    if (status.lines().empty()) {
        job.tell(reply->failureText());
        return Outcome::failed;
    }
    // Any status but the expected one is shown to the operator and counts as a rejection. A reply
    // with no status at all was a failure above.
    if (!status.statusIs(success)) {
        job.tell(status.display());
        return Outcome::rejected;
    }
    return Outcome::done;
}

}  // namespace

Outcome issueConsignment(Job& job, std::string_view control) {
    job.attendant.status("Agurade Gerando nota CTE");
    // The monitor's folder is judged before the document takes its number.
    if (const auto monitor = common::monitorFolder(job.station, job.config); !monitor) {
        job.tell(monitor.error().message());
        return Outcome::notSent;
    }
    // The key and the time are handed to the callback, so the consignment is loaded and built with
    // the very number that the document has taken.
    const auto built = prepareDocument(job, consignmentBook(), control, [&](const auto& key, const DateTime& at) {
        return buildConsignment(loadConsignment(job.station, control, key, at));
    });
    if (!built) return Outcome::failed;
    const Date day = job.station.day();
    job.attendant.status("1- Aguarde enviando arquivo ");
    senders::acbr::Channel channel = monitorChannel(job);
    const std::string digits = built->key.text();
    const os::Path copy = job.station.folders().program / "ACBRENVIO" / xmlName(digits);
    job.station.files().makeFolder(copy.parent());
    const auto reply = transmit(job, channel, copy, built->xml, digits);
    if (!reply) return job.attendant.report(reply.error(), senders::cancelledByOperator);

    senders::acbr::SendVerdict verdict = senders::acbr::judgeSend(*reply, digits);
    // A CT-e sent again after a lost answer comes back as a duplicate. The protocol in that
    // message proves the earlier authorisation, so it overrides the verdict and the flow goes on
    // as for a first success.
    if (const std::string repeated = repeatedProtocol(*reply); !repeated.empty()) {
        verdict = {.kind = senders::acbr::SendVerdict::Kind::authorised, .protocol = repeated};
    }
    if (verdict.kind != senders::acbr::SendVerdict::Kind::authorised) {
        job.tell(verdict.message.empty() ? "Arquivo nao encontrado" : verdict.message);
        // A refusal by the authority is kept apart from the other failures, which leave it open
        // whether the CT-e was taken.
        return verdict.kind == senders::acbr::SendVerdict::Kind::rejected ? Outcome::rejected : Outcome::failed;
    }
    job.attendant.status("2- Aguarde enviando arquivo");
    std::string protocol = verdict.protocol;
    // The reply's protocol is preferred; without one, it is sought in the file that was sent.
    if (protocol.empty()) protocol = XmlReply{job.files.peek(copy)}.protocol();
    // A failure here does not stop the flow: the CT-e is authorised, so it is still archived and
    // printed, and the result is used just for the final outcome.
    const bool stored = storeProtocol(job, control, protocol);
    const os::Path archived = archivedFor(job, day, xmlName(digits));
    const os::Path filed = job.files.has(monitorCopy(job, digits, day)) ? monitorCopy(job, digits, day) : copy;
    // The PDF is made from the archived file, so there is nothing to print unless the copy
    // succeeded.
    if (job.succeeded(job.files.copy(filed, archived))) printDacte(job, archived, digits);
    return stored ? Outcome::done : Outcome::failed;
}

Outcome printConsignment(Job& job, std::string_view control) {
    const std::vector<Row> rows = rowsOf(job.station, consignmentBook(), control);
    if (rows.empty()) return Outcome::failed;
    const std::string key = trim(rows.front()[ct::chnfe]);
    // The issue date stored in the row picks the month folder, so a reprint works in a later
    // month.
    const os::Path archived = archivedFor(job, rows.front()[ct::dhmi], xmlName(key));
    if (!job.files.has(archived)) {
        job.tell("Nota Inválida ou não foi enviada para o SEFAZ", senders::attention);
        return Outcome::failed;
    }
    // Makes up for an issue whose answer lacked the protocol, by reading it from the archived XML.
    // The result is ignored, as the PDF can be made without it.
    if (isBlank(rows.front()[ct::nprot])) storeProtocol(job, control, XmlReply{job.files.peek(archived)}.protocol());
    printDacte(job, archived, key);
    return Outcome::done;
}

Outcome cancelConsignment(Job& job, std::string_view control) {
    const std::vector<Row> rows = rowsOf(job.station, consignmentBook(), control);
    // The protocol is the sign of an authorised CT-e. Without one, nothing is sent to the monitor.
    if (rows.empty() || isBlank(rows.front()[ct::nprot])) {
        job.tell("Nota Inválida ou não foi enviada para o SEFAZ", senders::attention);
        return Outcome::notSent;
    }
    const Row& first = rows.front();
    if (!isBlank(first[ct::proenc])) {
        job.tell("Nota ja foi encerrada não pode ser cancelada", senders::attention);
        return Outcome::notSent;
    }
    job.attendant.status("Aguarde enviando arquivo");
    const std::string key = trim(first[ct::chnfe]);
    const auto reply =
        monitorChannel(job).ask(Command{"CTE.CancelarCTe"}.bare(key).bare(cancellationReason).bare("").number(2),
                                aboutConsignment(key, "CStat"));
    if (!reply) return job.attendant.report(reply.error(), senders::cancelledByOperator);
    // A monitor that did not take the command says why in its own words.
    if (!contains(reply->text(), "OK")) {
        job.tell(reply->display());
        return Outcome::rejected;
    }
    // Only the CT-e's own section counts: another's registration would mark this one cancelled.
    const Reply own = senders::acbr::eventFor(*reply, key, 1);
    // No section for this key and event means that the answer cannot be relied on, so the rows
    // stay as they are.
    if (isBlank(own.text())) {
        job.tell(std::string{senders::tornAnswer});
        return Outcome::failed;
    }
    const Outcome answered = showAnswer(job, own, senders::cstat::eventRegistered);
    if (answered != Outcome::done) return answered;

    // This must match the name under which the monitor saves the event, since it serves to find
    // that file and to name the archived copy.
    const std::string name = "110111" + key + "01-procEventoCTe.xml";
    const os::Path event = os::Path{common::defaultMonitorFolder} / "Arqs" / job.station.cnpj() / "CTe" /
                           left(job.station.day().ymd(), 6) / "Evento" / "Cancelamento" / name;
    // The saved event file is read first and the reply is the fallback. With no protocol in
    // either, nothing is stored and the outcome is a failure.
    std::string protocol = XmlReply{job.files.peek(event)}.protocol();
    if (protocol.empty()) protocol = own.protocol();
    if (protocol.empty()) {
        job.tell("Arquivo inválido", senders::untitled);
        return Outcome::failed;
    }
    // A cancellation asked again keeps the protocol of the first.
    if (isBlank(first[ct::procan]) && !job.succeeded(changeAll(job.station, consignmentBook(), control,
                                                               [&](Row& row) { row.set(ct::procan, protocol); }))) {
        return Outcome::failed;
    }
    // The event goes into the job's own archive, while the CT-e that it cancels is looked up by
    // its issue date; the two may lie in different months.
    const os::Path archived = job.archived(name);
    // The archived event and its PDF are extras: without the monitor's file both are skipped, and
    // the cancellation still counts as done.
    if (job.files.has(event) && job.succeeded(job.files.copy(event, archived))) {
        const std::string pdf = "110111" + key + "01-procEventoCTe.pdf";
        senders::acbr::Printer{job, senders::acbr::generalPair(job.monitor().path())}.makePdf({
            .command =
                Command{"CTE.ImprimirEventoPDF"}.path(archived).path(archivedFor(job, first[ct::dhmi], xmlName(key))),
            .places = {job.monitor().path() / "PDF" / pdf},
            .archived = job.archived(pdf),
        });
    }
    job.tell("CTe Cancelado", senders::attention);
    return Outcome::done;
}

Outcome voidNumbers(Job& job, documents::Model model, std::int64_t first, std::int64_t last) {
    const bool manifests = model == documents::Model::mdfe;
    // The arguments go by position. The year is cut to its last two digits, so 2026 is sent as
    // "26", and the model goes as its number.
    const auto reply = monitorChannel(job).ask(Command{manifests ? "MDFe.InutilizarMDFe" : "CTE.InutilizarCTE"}
                                                   .quoted(job.station.cnpj())
                                                   .quoted(voidingReason)
                                                   .quoted(right(std::to_string(job.station.day().year()), 2))
                                                   .quoted(std::to_string(static_cast<int>(model)))
                                                   .quoted("1")
                                                   .quoted(std::to_string(first))
                                                   .quoted(std::to_string(last)),
                                               {"CStat"});
    // Without a reply nothing is known about the range, so the error's own outcome is returned.
    if (!reply) return job.attendant.report(reply.error(), senders::operationCancelled);
    // A voiding granted as such (102) is shown whole, as any answer but a registration.
    const Reply status = reply->from("CStat");
    job.tell(status.statusIs(senders::cstat::eventRegistered) ? reply->line("XMotivo") : reply->display());
    // The outcome depends on the numberVoided status alone, whatever text was shown above.
    return status.statusIs(senders::cstat::numberVoided) ? Outcome::done : Outcome::rejected;
}

}  // namespace orvak::transport
