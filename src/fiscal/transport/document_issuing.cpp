#include "fiscal/transport/document_issuing.h"

#include "common/station/station.h"
#include "fiscal/senders/exchange/xml_reply.h"

namespace orvak::transport {

namespace {

constexpr std::string_view repetitionMark = "[nProt:";

}  // namespace

std::optional<BuiltDocument> prepareDocument(senders::Job& job, const DocumentBook& book, std::string_view control,
                                             const DocumentBuilder& build) {
    const Date day = job.station.day();
    const auto key = numberDocument(job.station, book, control, day);
    if (!key) {
        job.attendant.report(key.error());
        return std::nullopt;
    }
    DateTime at = job.station.clock().now();
    at.date = day;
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
    return start == std::string_view::npos ? "" : senders::wholeProtocol(reason.substr(start + repetitionMark.size()));
}

}  // namespace orvak::transport
