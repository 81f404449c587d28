/*
 * Takes a transport document up to the point where it can be sent: the emitter's state is checked,
 * the control's rows get their number and key, and the caller's builder turns these into XML that
 * is left in the company folder. A step that fails tells the operator and ends the preparation.
 * Apart from that, the protocol named in a repetition's reason is cut out here.
 */
#include "fiscal/transport/document_issuing.h"

#include "common/station/station.h"
#include "data/tables/filial.h"
#include "data/tables/ufaliq.h"
#include "fiscal/senders/exchange/xml_reply.h"
#include "platform/base/text.h"

namespace orvak::transport {

namespace {

constexpr std::string_view repetitionMark = "[nProt:";

}  // namespace

bool hasEmitterState(senders::Job& job) {
    const std::string state = trim(job.station.filial()[data::filial::estado]);
    bool listed = false;
    for (const tables::Row& row : job.station.open(data::ufaliq::table).rows()) {
        // An empty state must not match a blank row of the table, so it never counts as listed.
        listed = listed || (!state.empty() && trim(row[data::ufaliq::uf]) == state);
    }
    if (!listed) job.tell("Favor Abrir o arquivo filial e acertar a o campo Estado com a UF certa", senders::untitled);
    return listed;
}

std::optional<BuiltDocument> prepareDocument(senders::Job& job, const DocumentBook& book, std::string_view control,
                                             const DocumentBuilder& build) {
    // Comes first because numberDocument may take a fiscal number and writes to the rows.
    if (!hasEmitterState(job)) return std::nullopt;
    const Date day = job.station.day();
    const auto key = numberDocument(job.station, book, control, day);
    if (!key) {
        job.attendant.report(key.error());
        return std::nullopt;
    }
    DateTime at = job.station.clock().now();
    at.date = day;
    // When the build fails the rows keep their number, and the next try uses it again.
    const auto xml = build(*key, at);
    if (!xml) {
        job.tell(xml.error().message());
        return std::nullopt;
    }
    const os::Path work = job.station.folders().company;
    job.save(work / "NOTADOS.TXT", *xml);
    job.save(work / "NOTADOS.XML", *xml);
    return BuiltDocument{*key, *xml};
}

std::string repeatedProtocol(std::string_view reason) {
    const std::size_t start = reason.find(repetitionMark);
    if (start == std::string_view::npos) return "";
    // From "[nProt:132260000000012]" this leaves "132260000000012]", which is then cut at the
    // bracket; without a bracket the whole tail goes to wholeProtocol.
    const std::string_view protocol = reason.substr(start + repetitionMark.size());
    return senders::wholeProtocol(protocol.substr(0, protocol.find(']')));
}

}  // namespace orvak::transport
