#include "fiscal/senders/components/logs.h"

#include "fiscal/senders/exchange/xml_reply.h"
#include "platform/base/format.h"

namespace orvak::senders::components {
namespace {

std::optional<os::Path> lastOf(const std::vector<os::Path>& files) {
    return files.empty() ? std::nullopt : std::optional{files.back()};
}

}  // namespace

Logs::Logs(Job& job, const Note& note)
    : job_{job}, note_{note}, folder_{format("C:\\ORVAK-e\\{}\\Arquivos\\Log", note.isNfce() ? "NFCe" : "NFe")} {}

void Logs::clearQueries() {
    job_.files.sweep(folder_ / "*-sit.xml");
}

void Logs::clearQueryRequests() {
    job_.files.sweep(folder_ / "*-ped.xml");
}

std::optional<os::Path> Logs::query() const {
    return lastOf(job_.files.list(folder_ / format("{}*{}-sit.xml", job_.station.clock().today().iso(), note_.key)));
}

std::optional<os::Path> Logs::lastBatch() const {
    return lastOf(batches());
}

Logs::Choice Logs::byDigest() const {
    const auto answer = lastOf(job_.files.list(folder_ / "*-sit.xml"));
    const std::string digest = answer ? XmlReply{job_.files.peek(*answer)}.value("digVal") : "";
    for (const os::Path& batch : batches()) {
        if (XmlReply{job_.files.peek(batch)}.value("DigestValue") == digest) return {batch, answer};
    }
    return {lastBatch(), answer};
}

std::vector<os::Path> Logs::batches() const {
    return job_.files.list(folder_ / format("{}*{}-env-sinc-lot.xml", note_.date.iso(), note_.key));
}

}  // namespace orvak::senders::components
