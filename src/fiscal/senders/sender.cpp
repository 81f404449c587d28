/*
 * Chooses the road that a note takes to the tax authority, by integration type and model, and
 * carries the dealings of a `Sender` along it. They pass through `run`, which judges the folders,
 * makes a job and keeps a fallback answer in case the work fails; those that write the answer into
 * the note go through `runWritingNote` first. Issuing and resending read the stored note, check
 * it, build the document and then send it. `wasAuthorisedEarlier` and the `issue` that follows
 * share `refusalTold_`, which keeps the same refusal from being told twice for one sale.
 */
#include "fiscal/senders/sender.h"

#include "common/day/day_guards.h"
#include "data/tables/config.h"
#include "data/tables/notasaid.h"
#include "fiscal/documents/refusals.h"
#include "fiscal/senders/acbr/events.h"
#include "fiscal/senders/acbr/notes.h"
#include "fiscal/senders/components/events.h"
#include "fiscal/senders/components/printing.h"
#include "fiscal/senders/components/recovery.h"
#include "fiscal/senders/components/sending.h"
#include "fiscal/senders/exchange/checks.h"
#include "fiscal/senders/screens.h"
#include "fiscal/senders/uninfe/events.h"
#include "fiscal/senders/uninfe/notes.h"
#include "fiscal/senders/uninfe/printing.h"
#include "platform/base/text.h"

namespace orvak::senders {
namespace {

namespace nt = data::notasaid;
using tables::Row;

/// The folders of the settings in which the road writes and removes files, judged before the operation begins.
Result<void> checkFolders(const Job& job, Road road) {
    const bool viaFolders = road == Road::folders || road == Road::sat;
    if (viaFolders) {
        if (Result<void> judged = uninfe::checkFolders(job); !judged) return judged;
    }
    // The monitor's folder matters on two occasions: when the monitor sends, and when UniNFe sends
    // but the monitor prints.
    if (road == Road::monitor || (viaFolders && job.monitorPrints())) {
        if (auto monitor = common::monitorFolder(job.station, job.config); !monitor) return monitor.error();
    }
    return {};
}

/// Runs one operation and clears the status line. When a component is missing or fails, or a folder that the road
/// works in is one of ours, it answers `onFailure`; the refusal of a folder is told unless `refusalTold` says that
/// the operator has just been told it for the same note, and it is noted there otherwise.
template <typename Answer, typename Work>
Answer run(common::Station& station, Attendant& attendant, Road road, Answer onFailure, const Work& work,
           RefusalTold* refusalTold = nullptr) {
    Job job{station, attendant};
    if (Result<void> judged = checkFolders(job, road); !judged) {
        const std::string& message = judged.error().message();
        // A message is held back only if it is the same as the one already told; a different
        // refusal is still shown.
        if (!refusalTold || !refusalTold->wasTold(message)) job.tell(message, attention);
        if (refusalTold) refusalTold->told = message;
        return onFailure;
    }
    // Set beforehand, because `work` may not run to its end: whatever breaks it off, the caller
    // gets `onFailure`.
    Answer answer = onFailure;
    job.withComponents([&] { answer = work(job); });
    attendant.status("");
    return answer;
}

/// As `run`, for a dealing that writes the authority's answer into the note's tables. It keeps the notes' table open
/// until then, since no day closing begins while another station has one of its tables open; and it is refused, as
/// `refused`, while a closing cut short waits to be put back, which would undo what it writes.
template <typename Answer, typename Work>
Answer runWritingNote(common::Station& station, Attendant& attendant, Road road, Answer refused, Answer onFailure,
                      const Work& work, RefusalTold* refusalTold = nullptr) {
    // Opened before the day is judged, not after: a closing could otherwise begin between the
    // check and the writing. The variable is not read again; it has only to live until the work
    // returns.
    const tables::Table notes = station.open(nt::table);
    if (Result<void> inPlace = common::requireDayInPlace(station); !inPlace) {
        attendant.tell(inPlace.error().message());
        return refused;
    }
    return run(station, attendant, road, onFailure, work, refusalTold);
}

Note storedNote(const common::Station& station, std::string_view nota, Model model) {
    const auto header = station.open(nt::table).find(nt::byNota, nota);
    // Throws instead of answering nothing, so callers use the note without a check. Inside `run`
    // this counts as a failure of the work.
    if (!header) throw Error{ErrorNumber::recordOutOfRange, "Nota nao Encontrada"};
    return {*header, model};
}

// Nothing means that the document was refused and that the operator has been told why, so callers
// just stop.
std::optional<documents::Document> build(Job& job, const Note& note, Road road,
                                         const documents::IssueOptions& options) {
    job.attendant.status("Aguarde Preparando Arquivo para Envio");
    const auto writeNfce = road == Road::component ? documents::writeComponentNfce : documents::writeNfce;
    const auto writeNfe = road == Road::component ? documents::writeComponentNfe : documents::writeNfe;
    // Two choices meet here: the road picks the pair of writers, and the model picks one of that
    // pair.
    auto document = (note.isNfce() ? writeNfce : writeNfe)(job.station, note.nota, options);
    if (document) return std::move(*document);
    job.tell(document.error().message(), documents::titleOf(document.error()));
    return {};
}

/// The monitor and the components may take the focus while they work: the program's window is remembered before
/// they start, and their outcome is told over it.
template <typename Work>
auto withWindowKept(Job& job, const Work& work) {
    // `kept` works with the attendant that `keeper` owns, so `keeper` is declared first and
    // outlives it.
    const std::shared_ptr<Attendant> keeper = keepingWindow(job.attendant, job.station.desktop());
    Job kept{job.station, *keeper};
    return work(kept);
}

// Expects a road other than `none`; `issue` and `resend` both turn that one away before they build
// anything.
IssueResult send(Job& job, Note& note, Road road, const documents::Document& document) {
    // Judged by the letter of the setting and not by the road: "T" also sends an NF-e through the
    // folders, but a complementary note is stopped there with this message.
    if (document.complementary && !isOneOf(job.config[data::config::tipoint], {"A", "U"})) {
        job.tell("A nota complementar foi gerada, mas só é enviada pelo ACBr Monitor ou pelo UniNFe.", attention);
        return {};
    }
    // Set before any sender is called, so that each of them finds the note under the key of the
    // document just built.
    note.key = document.key;
    if (road == Road::monitor) {
        return withWindowKept(job, [&](Job& kept) { return IssueResult{acbr::send(kept, note, document)}; });
    }
    // Folders and SAT are left at this point, and both go through UniNFe. They run with the job as
    // it is, without the window being kept.
    if (road != Road::component) return uninfe::send(job, note, document);
    return withWindowKept(job, [&](Job& kept) { return IssueResult{components::send(kept, note, document.xml)}; });
}

}  // namespace

// The same letter may lead the two models apart. "T" sends an NFC-e through the component and an
// NF-e through the folders; "S" sends an NFC-e by SAT and has no road for an NF-e. An unknown or
// empty letter gives `none`.
Road roadOf(std::string_view tipoint, Model model) {
    const bool nfce = model == Model::nfce;
    if (tipoint == "A") return Road::monitor;
    if (tipoint == "U") return Road::folders;
    if (tipoint == "N") return Road::component;
    if (tipoint == "T") return nfce ? Road::component : Road::folders;
    return tipoint == "S" && nfce ? Road::sat : Road::none;
}

Sender::Sender(common::Station& station, Model model, StatusLine status)
    : Sender{station, model, attendantAt(station.desktop(), std::move(status))} {}

Sender::Sender(common::Station& station, Model model, std::shared_ptr<Attendant> attendant)
    : station_{station}, model_{model}, attendant_{std::move(attendant)} {}

// Nothing is remembered here: each call asks the station's configuration again, so the road
// follows the setting and not the moment at which the sender was made.
Road Sender::road() const {
    return roadOf(station_.config()[data::config::tipoint], model_);
}

IssueResult Sender::issue(std::string_view nota, documents::IssueOptions options) {
    if (road() == Road::none) return {};
    // A caller that brings its own way of asking for the card keeps it; the screen is the default.
    if (!options.askCard) options.askCard = [this] { return askCardData(station_); };
    // The question just before, for the same sale, may have told why the monitor's folder is refused.
    RefusalTold refusal = std::exchange(refusalTold_, {});
    // What was told about another note does not count for this one.
    if (refusal.nota != nota) refusal = {.nota = std::string{nota}};
    return runWritingNote(
        station_, *attendant_, road(), IssueResult{}, IssueResult{Outcome::failed},
        [&](Job& job) -> IssueResult {
            // Read inside the work, once the day is known to be in place and the notes' table is
            // held open.
            Note note = storedNote(station_, nota, model_);
            // An NF-e whose number begins with "C" is complementary and skips the checks made
            // before sending. For an NFC-e the letter has no such meaning.
            const bool complementary = !note.isNfce() && nota.starts_with('C');
            const Checked checked =
                complementary ? Checked::passed : checkBeforeSending(job, note, ItemChecks::counter);
            // A refusal may also ask for the counter to be closed; that wish is passed on to the
            // caller, together with the default outcome.
            if (checked != Checked::passed) return {.closesCounter = checked == Checked::refusedAndClose};
            const auto document = build(job, note, road(), options);
            return document ? send(job, note, road(), *document) : IssueResult{};
        },
        &refusal);
}

bool Sender::wasAuthorisedEarlier(std::string_view nota) {
    // Renewed before anything can return, so that a refusal told for an earlier sale does not
    // linger.
    refusalTold_ = {.nota = std::string{nota}};
    if (road() != Road::monitor) return false;
    {
        // Without an earlier try there is nothing to ask the monitor, and its folder is judged where it is used.
        const Job job{station_, *attendant_};
        const Note note = storedNote(station_, nota, model_);
        // An earlier try leaves both a key in the note and a copy of what was sent. If either is
        // absent, the answer is no, without waiting for the monitor.
        if (note.key.empty() || !job.files.has(acbr::sendCopy(job, note))) return false;
    }
    return run(
        station_, *attendant_, road(), false,
        [&](Job& job) {
            Note note = storedNote(station_, nota, model_);
            job.attendant.status("AGUARDE VERIFICANDO SE NOTA EXISTE NA BASE DE DADOS DO SEFAZ");
            // The memory handed over with this work is where `run` notes a refused folder, for the
            // `issue` that comes next.
            return note.isNfce() ? acbr::queryNfce(job, note) : acbr::queryNfe(job, note);
        },
        &refusalTold_);
}

// Finds the first NFC-e that received a number but no protocol, which is how a sending cut short
// looks. A note issued offline is not among them: its protocol field holds "CONT" and so is not
// blank.
std::optional<Row> Sender::pendingNote() const {
    if (road() != Road::component || model_ != Model::nfce) return {};
    for (const Row& header : station_.open(nt::table).rows()) {
        if (isBlank(header[nt::nprot]) && !isBlank(header[nt::nnfce])) return header;
    }
    return {};
}

// Unlike `issue`, this tells the operator when the integration type has no road, and it checks a
// note whose number begins with "C" like the others.
Outcome Sender::resend(std::string_view nota, bool checkNcm) {
    return runWritingNote(station_, *attendant_, road(), Outcome::notSent, Outcome::failed, [&](Job& job) {
        if (road() == Road::none) {
            job.tell("O tipo de integração configurado não envia NF-e.", attention);
            return Outcome::notSent;
        }
        Note note = storedNote(station_, nota, model_);
        if (checkBeforeSending(job, note, checkNcm ? ItemChecks::ncm : ItemChecks::none) != Checked::passed) {
            return Outcome::notSent;
        }
        // The options are left at their defaults; the card screen that `issue` puts in is not set
        // here.
        const auto document = build(job, note, road(), {});
        if (!document) return Outcome::notSent;
        // A complementary note takes the ordinary way of sending even on the monitor's road; the
        // others use the monitor's own resending.
        if (road() == Road::monitor && !document->complementary) {
            return withWindowKept(job, [&](Job& kept) { return acbr::resend(kept, note, *document); });
        }
        return send(job, note, road(), *document).outcome;
    });
}

// The answer names who printed, which depends on the road and on whether the monitor is set to
// print.
PrintedBy Sender::print(const Row& header) {
    return run(station_, *attendant_, road(), PrintedBy::nobody, [&](Job& job) {
        Note note{header, model_};
        if (road() == Road::none) return PrintedBy::nobody;
        if (road() == Road::monitor) {
            acbr::reprint(job, note);
            return PrintedBy::monitor;
        }
        // Has to come before the printer is chosen, as its result takes part in the choice. With
        // the component's road and a monitor that prints, a protocol found in the folders sends
        // the note to the monitor; without one, the component prints it.
        const bool fromFolders = uninfe::takeFiledProtocol(job, note);
        if (job.monitorPrints() && (fromFolders || road() != Road::component)) {
            uninfe::printByMonitor(job, note, uninfe::MailTo::customer);
            return PrintedBy::monitor;
        }
        // Folders or SAT, with a monitor that does not print.
        if (road() != Road::component) {
            uninfe::printByDanfePrinter(job, note);
            return PrintedBy::danfePrinter;
        }
        if (note.isNfce()) {
            components::printNfce(job, note, components::Print::withMailOffer);
        } else {
            components::exportNfe(job, note);
        }
        return PrintedBy::component;
    });
}

Outcome Sender::serviceStatus() {
    return run(station_, *attendant_, road(), Outcome::failed, [&](Job& job) {
        job.attendant.status("Aguarde testando conexao com o SEFAZ...");
        if (road() == Road::monitor) return acbr::serviceStatus(job);
        return road() == Road::component ? components::serviceStatus(job, model_) : uninfe::serviceStatus(job);
    });
}

// The component's functions settle the note themselves and their standing is returned as it is.
// The other roads only say whether the authority holds the note.
Standing Sender::query(const Row& header) {
    return run(station_, *attendant_, road(), Standing::unsettled, [&](Job& job) {
        Note note{header, model_};
        if (road() == Road::component) {
            return note.isNfce() ? components::settleNfce(job, note) : components::recoverNfe(job, note);
        }
        bool held = false;
        if (road() == Road::monitor) held = note.isNfce() ? acbr::queryNfce(job, note) : acbr::queryNfe(job, note);
        if (road() == Road::folders || road() == Road::sat) held = uninfe::query(job, note) == cstat::authorised;
        // Both are required: a favourable answer from the authority, and a note that counts as
        // authorised after the query. Where there is no road, `held` stays false and the note
        // remains unsettled.
        return held && note.isAuthorised() ? Standing::authorised : Standing::unsettled;
    });
}

void Sender::showCancellation(const Row& header) {
    // `run` needs an answer to return, so the work gives a bool that nobody reads.
    run(station_, *attendant_, road(), false, [&](Job& job) {
        if (road() == Road::monitor) acbr::printCancellation(job, {header, model_});
        if (road() == Road::component) components::showCancellation(job, {header, model_});
        return true;
    });
}

// The time offset is used by UniNFe and by the components; the monitor's cancellation goes without
// it.
Outcome Sender::cancel(const Row& header, std::string_view justification, std::string_view utcOffset) {
    return runWritingNote(station_, *attendant_, road(), Outcome::notSent, Outcome::failed, [&](Job& job) {
        const Note note{header, model_};
        // Matters on UniNFe's roads alone: the event of an NFC-e is printed always, that of an
        // NF-e where the monitor prints.
        const auto print = note.isNfce() ? uninfe::PrintEvent::always : uninfe::PrintEvent::whereMonitorPrints;
        switch (road()) {
            case Road::monitor:
                return acbr::cancel(job, note, justification);
            case Road::folders:
            case Road::sat:
                return uninfe::cancel(job, note, justification, utcOffset, print);
            case Road::component:
                return components::cancel(job, note, justification, utcOffset);
            case Road::none:
                break;
        }
        // Reached where there is no road: nothing has been sent and nothing is told here.
        return Outcome::notSent;
    });
}

// Goes through `run` and not `runWritingNote`, so it is not held up by a day closing that waits to
// be put back.
Outcome Sender::voidNumbers(std::int64_t first, std::int64_t last) {
    return run(station_, *attendant_, road(), Outcome::failed, [&](Job& job) {
        const NumberRange range = job.range(model_, first, last);
        if (road() == Road::monitor) return acbr::voidNumbers(job, range);
        if (road() == Road::folders || road() == Road::sat) return uninfe::voidNumbers(job, range);
        return road() == Road::component ? components::voidNumbers(job, range) : Outcome::notSent;
    });
}

Outcome Sender::correct(const Row& header, int sequence, std::string_view text, std::string_view utcOffset) {
    return runWritingNote(station_, *attendant_, road(), Outcome::notSent, Outcome::failed, [&](Job& job) {
        const Note note{header, Model::nfe};
        // The road is worked out for an NF-e whatever model this sender was made for. Under "T"
        // the correction therefore goes through the folders even from an NFC-e sender, and under
        // "S" it answers `notSent`.
        const Road way = roadOf(job.config[data::config::tipoint], Model::nfe);
        if (way == Road::monitor) return acbr::correct(job, note, sequence, text);
        if (way == Road::folders) return uninfe::correct(job, note, sequence, text, utcOffset);
        return way == Road::component ? components::correct(job, note, sequence, text, utcOffset) : Outcome::notSent;
    });
}

}  // namespace orvak::senders
