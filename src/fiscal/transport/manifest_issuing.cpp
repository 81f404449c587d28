#include "fiscal/transport/manifest_issuing.h"

#include "common/station/station.h"
#include "data/tables/config.h"
#include "data/tables/mdfeidoc.h"
#include "data/tables/notaf.h"
#include "fiscal/senders/acbr/printer.h"
#include "fiscal/senders/exchange/xml_reply.h"
#include "fiscal/senders/uninfe/printing.h"
#include "fiscal/transport/document_issuing.h"
#include "fiscal/transport/manifest_events.h"
#include "fiscal/transport/manifest_loading.h"
#include "platform/base/text.h"
#include "platform/os/shell.h"

namespace orvak::transport {

using senders::Job;
using senders::Outcome;
using senders::XmlReply;
using senders::uninfe::Channel;
using senders::uninfe::Dispatch;
using senders::uninfe::Processing;
using tables::Row;
namespace md = data::mdfeidoc;

namespace {

using namespace std::chrono_literals;

constexpr auto filingLimit = 4s;
constexpr auto pauseBeforeAskingAgain = 4s;
constexpr const char* authorisedTitle = "ATENÇAO";
constexpr const char* danfePrinter = "c:\\unimake\\uninfe\\UniDANFE.exe";

os::Path authorisedManifest(Channel& channel, Date month, std::string_view key) {
    return channel.folders().authorised(month, std::string{key} + "-procMDFe.xml");
}

/// The protocol is stored before anything is shown, printed or copied; a whole one only.
bool storeProtocol(Job& job, std::string_view control, const std::string& protocol) {
    if (protocol.empty()) {
        job.tell("O MDF-e foi autorizado, mas a resposta não trouxe o protocolo. Repita o envio para obtê-lo.");
        return false;
    }
    const auto stored =
        changeAll(job.station, manifestBook(), control, [&](Row& row) { row.set(md::nprot, protocol); });
    if (!job.succeeded(stored)) return false;
    job.tell("MDFE Transmitido com sucesso", authorisedTitle);
    return true;
}

std::string repeatedProtocol(const XmlReply& result) {
    const bool repeated = result.status(2) == senders::cstat::duplicateNote;
    return repeated ? transport::repeatedProtocol(result.value("xMotivo", 2)) : "";
}

std::string protocolOfAuthorised(Job& job, Channel& channel, const XmlReply& result, const Date issued,
                                 std::string_view key) {
    if (std::string protocol = result.protocolFor(key); !protocol.empty()) return protocol;
    const os::Path filed = authorisedManifest(channel, issued, key);
    job.attendant.wait([&] { return senders::isWholeXml(job.files.peek(filed)); }, filingLimit);
    return XmlReply{job.files.peek(filed)}.protocolFor(key);
}

Outcome await(Job& job, Channel& channel, const Dispatch& dispatch, std::string_view control, Date issued) {
    using enum Processing::Kind;
    while (true) {
        const Processing answer = channel.await(dispatch);
        switch (answer.kind) {
            case authorised: {
                const std::string protocol = protocolOfAuthorised(job, channel, answer.result, issued, dispatch.key);
                return storeProtocol(job, control, protocol) ? Outcome::done : Outcome::failed;
            }
            case incomplete:
                job.tell(std::string{senders::tornAnswer});
                return Outcome::failed;
            case abandoned:
                channel.withdraw(dispatch);
                job.tell(senders::processingCancelled);
                return Outcome::abandoned;
            case refused:
                job.tell(answer.errors.front());
                return Outcome::failed;
            case strayErrors:
                for (const std::string& error : answer.errors) job.tell(error, senders::attention);
                return Outcome::failed;
            case rejected:
                break;
        }
        if (const std::string repeated = repeatedProtocol(answer.result); !repeated.empty()) {
            return storeProtocol(job, control, repeated) ? Outcome::done : Outcome::failed;
        }
        job.tell("->" + answer.result.innerVerdict(), senders::untitled);
        const bool ends = job.attendant.confirm("deseja encerrar");
        const auto changed = [&] { return job.files.peek(answer.resultFile) != answer.result.text(); };
        if (!ends && job.attendant.wait(changed, pauseBeforeAskingAgain) != senders::Waited::cancelled) continue;
        job.files.sweep(answer.resultFile);
        if (ends) return Outcome::rejected;
        channel.withdraw(dispatch);
        job.tell(senders::processingCancelled);
        return Outcome::abandoned;
    }
}

/// The control's first row, when it is an MDF-e that may have an event: an authorised one that is not closed.
std::optional<Row> eventful(Job& job, std::string_view control, std::string_view whenClosed) {
    const std::vector<Row> rows = rowsOf(job.station, manifestBook(), control);
    if (rows.empty() || isBlank(rows.front()[md::nprot])) {
        job.tell("Nota Inválida ou não foi enviada para o SEFAZ", senders::attention);
        return std::nullopt;
    }
    if (!isBlank(rows.front()[md::proenc])) {
        job.tell(std::string{whenClosed}, senders::attention);
        return std::nullopt;
    }
    // A cancelled one is not refused here: its events go to the authority again, which answers for them.
    return rows.front();
}

/// "110112" + key + "01": the stem of an event's request and answer names.
std::string eventStem(ManifestEventKind kind, std::string_view key) {
    return std::string{typeOf(kind)} + std::string{key} + "01";
}

/// The first protocol of the event that UniNFe filed, in the month of the event or in that of the MDF-e; empty when
/// it has filed none.
std::string filedEventProtocol(Job& job, Channel& channel, ManifestEventKind kind, std::string_view key, Date issued,
                               std::chrono::milliseconds limit) {
    const std::string name = format("{}_{}_01-procEventoMDFe.xml", key, typeOf(kind));
    const std::vector<os::Path> places = {channel.folders().authorised(job.station.day(), name),
                                          channel.folders().authorised(issued, name)};
    // UniNFe may still be writing it when it answers: a torn one could lack the first protocol.
    if (limit > std::chrono::milliseconds{}) {
        job.attendant.wait(
            [&] {
                const auto found = job.files.firstOf(places);
                return found && senders::isWholeXml(job.files.peek(*found));
            },
            limit);
    }
    const auto filed = job.files.firstOf(places);
    return filed ? XmlReply{job.files.peek(*filed)}.about(key).protocol() : "";
}

bool storeEventProtocol(Job& job, std::string_view control, const tables::TextField& field,
                        const std::string& protocol) {
    return job.succeeded(changeAll(job.station, manifestBook(), control, [&](Row& row) { row.set(field, protocol); }));
}

/// Sends the event and waits for its answer. Earlier answers of the same name are removed first. When the authority
/// registered it, the filed event's first protocol goes into `field` of every row.
Outcome sendEvent(Job& job, std::string_view control, const ManifestEvent& event, const tables::TextField& field,
                  Date issued) {
    const std::string stem = eventStem(event.kind, event.key);
    const senders::uninfe::Request request{.text = buildManifestEvent(event),
                                           .workFile = "canceven.xml",
                                           .name = stem + "-ped-eve.xml",
                                           .replyStem = stem + "-eve"};
    Channel channel = senders::uninfe::channelFor(job);
    const auto reply = channel.exchange(request);
    if (!reply) return job.attendant.report(reply.error());
    // Only the MDF-e's own event in the answer counts: another's registration would mark this one.
    const auto own = reply->eventOf(event.key, 1);
    if (!own) {
        job.tell(std::string{senders::tornAnswer}, senders::untitled);
        return Outcome::failed;
    }
    if (!own->holds(senders::cstat::eventRegistered)) {
        // A refused cancellation tells the authority's reason alone.
        if (event.kind == ManifestEventKind::cancellation) {
            job.tell(own->reason());
        } else {
            job.tell(reply->failureText(), senders::untitled);
        }
        return Outcome::rejected;
    }
    std::string protocol = filedEventProtocol(job, channel, event.kind, event.key, issued, filingLimit);
    if (protocol.empty()) protocol = own->protocol();
    if (protocol.empty()) {
        job.tell(reply->reason());
        return Outcome::failed;
    }
    return storeEventProtocol(job, control, field, protocol) ? Outcome::done : Outcome::failed;
}

/// What the answer of an earlier closing, still in the return folder, settles before a new one is sent.
enum class EarlierClosing { none, recorded, awaitingItsFile, cleared };

EarlierClosing readEarlierClosing(Job& job, std::string_view control, std::string_view key, Date issued) {
    Channel channel = senders::uninfe::channelFor(job);
    const os::Path answer = channel.folders().reply / (eventStem(ManifestEventKind::closing, key) + "-eve.xml");
    if (!job.files.has(answer)) return EarlierClosing::none;
    const XmlReply earlier{job.files.peek(answer)};
    const auto own = earlier.eventOf(key, 1);
    if (!own || !own->holds(senders::cstat::eventRegistered)) {
        job.tell(earlier.text(), senders::untitled);
        job.files.sweep(answer);
        return EarlierClosing::cleared;
    }
    // The authority closed it already: it is recorded once its filed event is there, and never sent again.
    const std::string protocol =
        filedEventProtocol(job, channel, ManifestEventKind::closing, key, issued, std::chrono::milliseconds{});
    if (protocol.empty() || !storeEventProtocol(job, control, md::proenc, protocol)) {
        return EarlierClosing::awaitingItsFile;
    }
    job.tell("Nota encerrada", senders::attention);
    return EarlierClosing::recorded;
}

ManifestEvent eventOf(Job& job, const Row& first, ManifestEventKind kind) {
    DateTime at = job.station.clock().now();
    at.date = job.station.day();
    return {.kind = kind,
            .key = trim(first[md::chnfe]),
            .protocol = trim(first[md::nprot]),
            .at = at,
            .tpamb = job.config[data::config::tpamb],
            .cnpj = job.station.cnpj(),
            .stateCode = documents::AccessKey::parse(trim(first[md::chnfe]))->stateCode};
}

void raiseBatch(Job& job) {
    (void)job.takeBatch(data::notaf::table);
}

}  // namespace

Outcome issueManifest(Job& job, std::string_view control, const Trip& trip) {
    job.attendant.status("Aguarde Gerando nota mfde");
    if (!hasEmitterState(job)) return Outcome::notSent;
    // UniNFe's folders are judged before the document takes its number.
    if (!job.succeeded(senders::uninfe::checkFolders(job))) return Outcome::notSent;
    const auto built = prepareDocument(job, manifestBook(), control, [&](const auto& key, const DateTime& at) {
        return buildManifest(loadManifest(job.station, control, key, at, trip));
    });
    if (!built) return Outcome::failed;
    job.attendant.status("1- Aguarde enviando arquivo ");
    Channel channel = senders::uninfe::channelFor(job);
    const Dispatch dispatch{.key = built->key.text(), .suffix = "-mdfe.xml", .number = built->key.number};
    if (!job.succeeded(channel.drop(dispatch, built->xml))) return Outcome::failed;
    return await(job, channel, dispatch, control, job.station.day());
}

std::string storedManifestProtocol(Job& job, std::string_view control) {
    const std::vector<Row> rows = rowsOf(job.station, manifestBook(), control);
    if (rows.empty()) return {};
    const Row& first = rows.front();
    std::string protocol = trim(first[md::nprot]);
    const std::string key = trim(first[md::chnfe]);
    if (key.empty()) return protocol;
    const os::Path archived = os::Path{common::defaultMonitorFolder} / "Arqs" / job.station.cnpj() / "MDFe" /
                              left(first[md::dhmi].ymd(), 6) / "MDFe" / (key + "-mdfe.xml");
    if (!job.files.has(archived)) return protocol;
    // An MDF-e that went out through the monitor: its archive gives the protocol, and its DAMDFE is shown each time.
    if (protocol.empty()) {
        protocol = XmlReply{job.files.peek(archived)}.protocol();
        if (!protocol.empty()) {
            job.succeeded(
                changeAll(job.station, manifestBook(), control, [&](Row& row) { row.set(md::nprot, protocol); }));
        }
    }
    senders::acbr::printMdfe(job, archived, key + "-mdfe.pdf");
    return protocol;
}

void printManifest(Job& job, std::string_view control) {
    const std::vector<Row> rows = rowsOf(job.station, manifestBook(), control);
    if (rows.empty()) return;
    const std::string key = trim(rows.front()[md::chnfe]);
    const os::Path xml =
        senders::uninfe::channelFor(job).folders().authorised(rows.front()[md::dhmi], key + "-procMDFe.xml");
    // No address is given: the empty argument that once stood for it would read as the file's name.
    job.succeeded(job.station.shell().start(
        {.program = danfePrinter,
         .arguments = {"Tipo=DAMDFE", "arquivo=" + xml.text(), "pastaconfiguracao=c:\\unimake\\uninfe", "visualizar=1",
                       "imprimir=0", "copias=0", "PastaPDF=C:\\ORVAK-E\\PDF", "NP=" + key + "-damdfe.pdf",
                       "EnviaEmail=1"}}));
}

Outcome cancelManifest(Job& job, std::string_view control) {
    const auto first = eventful(job, control, "Nota ja foi encerrada não pode ser cancelada");
    if (!first) return Outcome::failed;
    if (!hasEmitterState(job)) return Outcome::notSent;
    raiseBatch(job);
    job.attendant.status("Aguarde enviando arquivo");
    const Outcome outcome =
        sendEvent(job, control, eventOf(job, *first, ManifestEventKind::cancellation), md::procan, (*first)[md::dhmi]);
    if (outcome == Outcome::done) job.tell("Cancelamento homologado");
    return outcome;
}

Outcome closeManifest(Job& job, std::string_view control) {
    const auto first = eventful(job, control, "Nota ja foi encerrada");
    if (!first) return Outcome::failed;
    if (!hasEmitterState(job)) return Outcome::notSent;
    raiseBatch(job);
    switch (readEarlierClosing(job, control, trim((*first)[md::chnfe]), (*first)[md::dhmi])) {
        case EarlierClosing::recorded:
            return Outcome::done;
        case EarlierClosing::awaitingItsFile:
            return Outcome::failed;
        case EarlierClosing::none:
        case EarlierClosing::cleared:
            break;
    }
    job.attendant.status("Aguarde enviando arquivo");
    ManifestEvent event = eventOf(job, *first, ManifestEventKind::closing);
    // The trip is closed in the company's own town, in its state. The branch file keeps that town: the state
    // table's one code per state is never written over it.
    event.town = emitterTown(job.station);
    const Outcome outcome = sendEvent(job, control, event, md::proenc, (*first)[md::dhmi]);
    if (outcome == Outcome::done) job.tell("Nota encerrada", senders::attention);
    return outcome;
}

}  // namespace orvak::transport
