/*
 * Issues NFC-e offline and sends them later. `issueOffline` has UniNFe validate and sign the
 * document, and the signed file stays in the validated folder while the note carries the
 * contingency mark. `sendWaitingNotes` later finds that file by the note's key, passes it to
 * `transmit` and moves it to the contingency folder once it is authorised.
 */
#include "fiscal/senders/uninfe/contingency.h"

#include "data/tables/config.h"
#include "fiscal/documents/reading/xml_note.h"
#include "fiscal/senders/components/printing.h"
#include "fiscal/senders/uninfe/notes.h"
#include "fiscal/senders/uninfe/printing.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::senders::uninfe {
namespace {

using namespace std::chrono_literals;

constexpr auto changeLimit = 3s;
constexpr auto validationLimit = 3s;

/// `retconti`. False when the notes after this one should wait too.
bool sendWaitingNote(Job& job, Note& note) {
    const Folders folders = foldersOf(job);
    // The signed file keeps the name it was dropped under, and its suffix depends on
    // `config.tipoint` at the time of issue.
    const std::array names{folders.validated() / (note.key + "-nfe.xml"),
                           folders.validated() / (note.key + "-sat-conv.xml")};
    const auto validated = job.files.firstOf(names);
    // Comes before the sending, so that a note whose authorised file is already there takes its
    // protocol from it and is not sent again.
    if (takeFiledProtocol(job, note)) {
        if (validated) job.files.sweep(*validated);
        return true;
    }
    if (!validated) {
        job.tell(format("A NFC-e {} foi emitida em outro computador: valide-a nele.", note.nfceNumber), attention);
        return true;
    }
    // The bytes go as they are: they are signed.
    const auto xml = job.station.files().tryRead(*validated, documents::largestNoteFile);
    if (!xml) return job.succeeded(xml.error());
    const Dispatch dispatch{.key = note.key,
                            .number = leadingInteger(note.nfeNumber),
                            .mayBeLate = true,
                            .environment = job.config[data::config::tpamb]};
    if (transmit(job, note, dispatch, *xml, Wording::wholeResult).outcome != Outcome::done) return false;

    // The signed file is removed only after its copy has succeeded, so one of the two remains.
    if (job.succeeded(job.files.copy(*validated, contingencyFolder(job.station) / validated->name()))) {
        job.files.sweep(*validated);
    }
    if (job.config[data::config::tipoint] == "N") {
        job.withComponents([&] { components::printNfce(job, note, components::Print::unattended); });
    }
    return true;
}

}  // namespace

bool isSetUp(const Job& job) {
    return job.files.has(companyFolder(job) / "UniNfeConfig.xml");
}

bool changeEmission(Job& job, char emission) {
    if (!job.succeeded(checkFolders(job))) return false;
    Channel channel = channelFor(job);
    const Request request = emissionChangeRequest(emission);
    const auto reply = channel.exchange(request, changeLimit);
    // Taken later, the request would leave UniNFe in one mode and us in the other.
    if (!reply) job.files.sweep(channel.folders().send / request.name);
    // A reply alone is not agreement: only status 1 counts, and any other leaves the result false.
    return reply && reply->status() == 1;
}

Outcome issueOffline(Job& job, Note& note, const Dispatch& dispatch, std::string_view xml) {
    job.attendant.status("Aguarde gerando NFC-e em contingência");
    Channel channel = channelFor(job);
    channel.clearErrors();
    const std::string name = dispatch.key + dispatch.suffix;
    const os::Path validated = channel.folders().validated() / name;
    // A file validated earlier under this name would end the wait below at once and be printed in
    // place of this one.
    if (!job.succeeded(job.files.remove(validated)) ||
        !job.succeeded(job.files.deliver(channel.folders().validation() / name, xml))) {
        return Outcome::failed;
    }
    if (job.attendant.wait([&] { return isWholeXml(job.files.peek(validated)); }, validationLimit) != Waited::done) {
        job.tell("Nota nao foi Gerada tente novamente", attention);
        return Outcome::failed;
    }
    // The mark is stored before printing, so no paper goes out for a note that `sendWaitingNotes`
    // could not recognise as waiting.
    if (!job.storeProtocol(note, std::string{contingencyMark})) return Outcome::failed;
    printSigned(job, validated);
    return Outcome::contingency;
}

void sendWaitingNotes(Job& job) {
    if (!job.succeeded(checkFolders(job))) return;
    const Folders folders = foldersOf(job);
    job.files.sweep(folders.rejections() / "*.*");
    job.files.sweep(folders.setAside() / "*.*");
    for (Note& note : waitingNotes(job.station)) {
        // The first note that is not settled ends the round, and those after it stay waiting for
        // the next call.
        if (!sendWaitingNote(job, note)) return;
    }
}

}  // namespace orvak::senders::uninfe
