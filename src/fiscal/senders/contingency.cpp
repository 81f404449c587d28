/*
 * Switches a station between normal and offline emission of NFC-e, and gets the notes issued
 * offline authorised afterwards. The road configured for NFC-e decides who takes part: on the
 * folders and sat roads UniNFe must agree to a change before the configuration is written.
 * checkWaitingNotes looks through the contingency folder and UniNFe's validated folder for unsent
 * files, and may return the station to normal emission. The screen lists the waiting notes and
 * sends them through the same sendWaitingNotes that switching contingency off uses.
 */
#include "fiscal/senders/contingency.h"

#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "fiscal/senders/components/mail.h"
#include "fiscal/senders/components/sending.h"
#include "fiscal/senders/exchange/errand.h"
#include "fiscal/senders/sender.h"
#include "fiscal/senders/uninfe/contingency.h"
#include "fiscal/senders/uninfe/printing.h"
#include "platform/base/format.h"
#include "platform/base/local_time.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"

namespace orvak::senders {
namespace {

using common::Station;
using documents::normalEmission;
using documents::offlineEmission;

constexpr const char* notesAreWaiting =
    "Existe nota de contigencia para ser validada, o sistema vai tentar fazer validação";
constexpr std::size_t keyLength = 44;

Road nfceRoad(const Job& job) {
    return roadOf(job.config[data::config::tipoint], Model::nfce);
}

// The sat road counts as UniNFe's as well, so it needs the same set-up and the same consent to
// change emission.
bool usesUniNfe(const Job& job) {
    return nfceRoad(job) == Road::folders || nfceRoad(job) == Road::sat;
}

bool isOffline(const Station& station) {
    return station.config()[data::config::tpemis] == std::string{offlineEmission};
}

void setEmission(const Station& station, char emission) {
    station.change(data::config::table,
                   [&](tables::Row& row) { row.set(data::config::tpemis, std::string{emission}); });
}

/// Changes the station's emission type, with UniNFe's consent where it does the signing.
bool switchTo(Job& job, char emission, const char* refusal) {
    // Checked before anything is changed, so a station whose UniNFe is not set up keeps its
    // emission type.
    if (usesUniNfe(job) && !uninfe::isSetUp(job)) {
        job.tell("Arquivo inválido", attention);
        return false;
    }
    // The monitor has no way to issue offline.
    const bool possible = usesUniNfe(job) ? uninfe::changeEmission(job, emission)
                                          : emission == normalEmission || nfceRoad(job) == Road::component;
    if (!possible) {
        job.tell(refusal, attention);
        return false;
    }
    // Written last: when UniNFe refuses, the configuration still says what UniNFe does.
    setEmission(job.station, emission);
    return true;
}

/// The folder's documents that may still need sending. Those of this company whose note no longer waits go to
/// CONTFEITA, or they would raise the alarm at every start; those of other companies are not ours to count.
std::vector<os::Path> unsentFiles(Job& job, const os::Path& folder) {
    const std::vector<os::Path> files = job.files.list(folder / "*.XML");
    // The waiting notes are read only when the folder holds files.
    const std::vector<Note> waiting = files.empty() ? std::vector<Note>{} : waitingNotes(job.station);
    std::vector<os::Path> unsent;
    for (const os::Path& file : files) {
        // A file named with the key followed by "-nfe.xml" gives back exactly its 44-digit key
        // here.
        const std::string key = left(file.name(), keyLength);
        const auto fields = documents::AccessKey::parse(key);
        // A name that does not parse as a key is counted as unsent, so a file that cannot be
        // matched to a note is reported rather than moved away.
        if (!fields || std::ranges::count(waiting, key, &Note::key) > 0) {
            unsent.push_back(file);
        } else if (fields->cnpj == job.station.cnpj()) {
            // The file is swept only after its copy succeeded; otherwise it stays and is tried
            // again at the next check.
            if (job.files.copy(file, job.station.folders().program / "CONTFEITA" / file.name())) job.files.sweep(file);
        }
    }
    return unsent;
}

// Compares the local date of each file's last change with the station's day. A file written at
// 23:50 counts as soon as the station's day is the next one. An empty list gives false.
bool anyOfAnotherDay(const Job& job, const std::vector<os::Path>& files) {
    return std::ranges::any_of(files, [&](const os::Path& file) {
        return localTime(job.station.files().modified(file)).date != job.station.day();
    });
}

void sendWaitingNotes(Job& job) {
    // Both senders may run in one call: the component for its own road, then UniNFe if it is in
    // use or its validated folder still holds unsent files.
    if (nfceRoad(job) == Road::component) {
        job.withComponents([&] { components::sendWaitingNotes(job); });
    }
    // A station that has gone over to the component may still hold notes that UniNFe signed.
    if (usesUniNfe(job) || !unsentFiles(job, uninfe::Folders::validatedOf(uninfe::companyFolder(job))).empty())
        uninfe::sendWaitingNotes(job);
    job.attendant.status("");
}

void checkContingencyFolder(Job& job) {
    const std::vector<os::Path> files = unsentFiles(job, contingencyFolder(job.station));
    // Must come before the offline test below, which would otherwise end the check for a station
    // still set to offline. Files of the current day alone leave the emission type as it is, and
    // an offline station is then not disturbed.
    if (anyOfAnotherDay(job, files)) setEmission(job.station, normalEmission);
    if (files.empty() || isOffline(job.station)) return;
    components::mailContingencyNotice(job);
    job.tell(notesAreWaiting, attention);
    showContingencyScreen(job.station);
}

void checkValidatedFolder(Job& job) {
    // An offline station is expected to hold such files, so only one set to normal emission goes
    // on.
    if (!usesUniNfe(job) || isOffline(job.station)) return;
    if (!anyOfAnotherDay(job, unsentFiles(job, uninfe::Folders::validatedOf(uninfe::companyFolder(job))))) return;
    job.tell(notesAreWaiting, attention);
    if (uninfe::isSetUp(job) && uninfe::changeEmission(job, normalEmission)) {
        setEmission(job.station, normalEmission);
        job.tell("Contigencia de NFC-e Desativada", attention);
    }
    // Reached even when UniNFe was not set up or refused the change: the old notes are still
    // tried.
    uninfe::sendWaitingNotes(job);
}

}  // namespace

bool switchContingencyOn(Station& station) {
    Errand errand{station};
    if (!switchTo(errand.job, offlineEmission, "Não foi possivel Ativar a Contigencia de NFC-e")) return false;
    errand.job.tell("Contigencia de NFC-e Ativada Favor entrar no sistema novamente", attention);
    return true;
}

bool switchContingencyOff(Station& station) {
    Errand errand{station};
    if (!switchTo(errand.job, normalEmission, "Não foi possivel  desativar a Contigencia de NFC-e ")) return false;
    errand.job.tell("Contigencia de NFC-e Desativada  Favor entrar no sistema novamente", attention);
    // Sent only after the switch has succeeded, when the station is no longer set to offline.
    sendWaitingNotes(errand.job);
    return true;
}

namespace {

/// A note on the screen, with its header as it was read: another station may validate it, or cancel it, meanwhile.
struct WaitingNote {
    tables::Row header;
    // Built from the header, so header has to stay declared before it: members are initialised in
    // the order of their declaration.
    Note note{header, Model::nfce};
};

std::vector<WaitingNote> waitingOnScreen(const Station& station) {
    std::vector<WaitingNote> notes;
    for (const tables::Row& header : waitingHeaders(station)) notes.push_back({header});
    return notes;
}

/// A note validated or cancelled at another station since it was listed is told, and leaves the list.
forms::VectorRows<WaitingNote>::Origin waitingOrigin(const Station& station) {
    auto origin = forms::copiedFrom<WaitingNote>(
        station.open(data::notasaid::table),
        [](const WaitingNote& waiting) -> const tables::Row& { return waiting.header; },
        [](WaitingNote& waiting, const tables::Row& now) { waiting = {now}; });
    origin.recopy = [copy = std::move(origin.recopy)](WaitingNote& waiting) {
        // The copy has to run first, because it refreshes the header tested after it. A note whose
        // protocol is no longer contingencyMark answers false, even though its row still exists.
        return copy(waiting) && trim(waiting.header[data::notasaid::nprot]) == contingencyMark;
    };
    return origin;
}

}  // namespace

void showContingencyScreen(Station& station) {
    std::vector<WaitingNote> notes = waitingOnScreen(station);
    std::string status;
    Errand errand{station, [&](std::string_view text) { status = text; }};
    const auto send = [&] {
        // This ends by clearing the status text, so the result is written only after it and after
        // the list is read again.
        sendWaitingNotes(errand.job);
        notes = waitingOnScreen(station);
        status = notes.empty() ? "Nenhuma nota aguarda autorização."
                               : format("Notas que ainda aguardam autorização: {}", notes.size());
    };

    forms::VectorRows rows{notes, waitingOrigin(station)};
    // Turns a field of Note into a getter that reads the current row each time it is called, so a
    // refreshed row shows its new values.
    const auto shown = [&rows](auto Note::*field) { return [&rows, field] { return rows.current().note.*field; }; };
    forms::Form form{station.desktop(), "mencont", "Validação de NFC-e em Contingência"};
    auto& grid = form.grid(rows).lines(8);
    grid.text("NFC-e", shown(&Note::nfceNumber), 9);
    grid.date("Emissão", shown(&Note::date));
    grid.text("Chave de acesso", shown(&Note::key), keyLength);
    form.label(status).named("situacao");
    form.buttons().button("&Validar", forms::Icon::send, send).primary().enabledWhen([&] { return !notes.empty(); });
    form.closeButton();
    form.onOpen([&] {
        // Opening the screen sends at once unless the station is offline; there the notes wait
        // until the button is pressed.
        if (!isOffline(station)) send();
    });
    form.run();
}

void checkWaitingNotes(Station& station) {
    Errand errand{station};
    // This check goes first because it may set the emission back to normal, and
    // checkValidatedFolder does nothing while the station is offline.
    checkContingencyFolder(errand.job);
    checkValidatedFolder(errand.job);
}

}  // namespace orvak::senders
