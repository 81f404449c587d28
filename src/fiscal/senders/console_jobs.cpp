#include "fiscal/senders/console_jobs.h"

#include "common/day/day_guards.h"
#include "data/tables/cliente.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "fiscal/documents/access_key.h"
#include "fiscal/senders/acbr/printer.h"
#include "fiscal/senders/acbr/services.h"
#include "fiscal/senders/components/mail.h"
#include "fiscal/senders/components/sending.h"
#include "fiscal/senders/exchange/errand.h"
#include "fiscal/senders/justification.h"
#include "fiscal/senders/nfeutil/operations.h"
#include "fiscal/senders/uninfe/events.h"
#include "fiscal/senders/uninfe/notes.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::senders {

namespace {

/// The stored note `nota`, refused unless it is a document of `model`: it has that model's number, and its key, when
/// it has one, is of that model. A sale number typed for another document's would rebuild, send, void or cancel a
/// second document of that sale at the authority.
tables::Row documentOf(const tables::Table& notes, std::string_view nota, Model model) {
    const auto header = notes.find(data::notasaid::byNota, nota);
    if (!header) throw refusal("Nota nao Encontrada");
    const bool nfce = model == Model::nfce;
    const std::string key = trim((*header)[data::notasaid::chavenf]);
    const auto parsed = documents::AccessKey::parse(key);
    const bool numbered = !isBlank((*header)[nfce ? data::notasaid::nnfce : data::notasaid::nf_fiscal]);
    if (!numbered || (!key.empty() && (!parsed || parsed->model != model)))
        throw refusal(format("A nota {} não é uma {}", nota, nfce ? "NFC-e" : "NF-e"));
    return *header;
}

/// Runs `work` on the stored note `nota`. The notes stay open until it is done, so that no day closing begins before
/// what it writes is written; and nothing begins while a closing cut short waits to be put back.
template <typename Answer, typename Work>
Answer onStoredNote(common::Station& station, std::string_view nota, Model model, Answer onFailure, const Work& work) {
    const tables::Table notes = station.open(data::notasaid::table);
    const tables::Row header = documentOf(notes, nota, model);
    common::requireDayInPlace(station).orThrow();
    Errand errand{station};
    Note note{header, model};
    Answer answer = onFailure;
    errand.job.withComponents([&] { answer = work(errand.job, note); });
    return answer;
}

bool holdsKey(const tables::Table& notes, std::string_view key) {
    for (const tables::Row& header : notes.rows()) {
        if (header[data::notasaid::chavenf] == key) return true;
    }
    return false;
}

}  // namespace

void sendMonitorTestMail(common::Station& station) {
    Errand errand{station};
    acbr::mailTest(errand.job);
}

Result<void> makeMonitorSlip(common::Station& station, std::string_view numero) {
    const auto title = station.open(data::receber::table).find(data::receber::byNumero, numero);
    if (!title) return refusal("Título não encontrado");
    const auto payer =
        station.open(data::cliente::table).find(data::cliente::byCodigo, (*title)[data::receber::codigo]);
    Errand errand{station};
    acbr::makeBankSlip(errand.job, *title, payer.value_or(tables::Row{data::cliente::table}));
    return {};
}

bool checkUniNfe(common::Station& station) {
    Errand errand{station};
    return uninfe::answersOrStart(errand.job);
}

Outcome voidPendingNfce(common::Station& station, std::string_view nota) {
    return onStoredNote(station, nota, Model::nfce, Outcome::failed, [](Job& job, Note& note) {
        return uninfe::voidNumbers(job, job.rangeOf(note), Voiding::pendingNote);
    });
}

bool rebuildNfceFromKey(common::Station& station, std::string_view key, Date cutOff) {
    const tables::Table notes = station.open(data::notasaid::table);
    // A key of no stored note would only tell "not authorised", as if the authority had been asked.
    if (!holdsKey(notes, key)) throw refusal("Nota nao Encontrada");
    common::requireDayInPlace(station).orThrow();
    Errand errand{station};
    bool authorised = false;
    errand.job.withComponents([&] { authorised = uninfe::rebuild(errand.job, key, cutOff) == Standing::authorised; });
    return authorised;
}

Outcome cancelNfceThroughUniNfe(common::Station& station, std::string_view nota, std::string_view justification) {
    // The events screen asks for it; here it is typed unchecked, and a short one would spend a batch number on an
    // event that the authority refuses.
    if (!isLongEnough(justification)) throw refusal(std::string{shortJustificationMessage});
    return onStoredNote(station, nota, Model::nfce, Outcome::failed, [&](Job& job, Note& note) {
        return uninfe::cancel(job, note, justification, normalTime, uninfe::PrintEvent::whereMonitorPrints);
    });
}

void showUniNfeErrorFiles(common::Station& station) {
    Errand errand{station};
    uninfe::showErrorFiles(errand.job);
}

Outcome rebuildAndSendNfce(common::Station& station, std::string_view nota) {
    return onStoredNote(station, nota, Model::nfce, Outcome::failed,
                        [](Job& job, Note& note) { return components::rebuildAndSend(job, note); });
}

Result<void> printManifestEvent(common::Station& station, std::string_view key, bool closing) {
    constexpr std::size_t keyLength = 44;
    // The key names the files: anything but its digits could point elsewhere.
    if (key.size() != keyLength || !allDigits(key)) return refusal(format("Chave de acesso inválida: {}", key));
    const std::string stem = format("{}{}01-procEventoMDFe", closing ? "110112" : "110111", key);
    Errand errand{station};
    const os::Path xml = errand.job.monitor() / "Arqs" / station.cnpj() / "MDFe" / left(station.day().ymd(), 6) /
                         "Evento" / (closing ? "Encerramento" : "Cancelamento") / (stem + ".xml");
    acbr::printMdfeEvent(errand.job, xml, stem + ".pdf");
    return {};
}

void mailNfceThroughComponents(common::Station& station, std::string_view nota) {
    const Note note{documentOf(station.open(data::notasaid::table), nota, Model::nfce), Model::nfce};
    Errand errand{station};
    errand.job.withComponents([&] { components::mailNote(errand.job, note); });
}

Result<os::Path> stageForNfeUtil(common::Station& station, std::string_view nota) {
    return onStoredNote(station, nota, Model::nfe, Result<os::Path>{refusal("O componente NFe_Util falhou")},
                        [](Job& job, Note& note) { return nfeutil::stage(job, note); });
}

Outcome sendThroughNfeUtil(common::Station& station, std::string_view nota) {
    return onStoredNote(station, nota, Model::nfe, Outcome::failed, [](Job& job, Note& note) {
        return nfeutil::send(job, note, nfeutil::Caller::procedure).outcome;
    });
}

bool signThroughNfeUtil(common::Station& station, std::string_view nota) {
    return onStoredNote(station, nota, Model::nfce, false,
                        [](Job& job, Note& note) { return nfeutil::signNfce(job, note); });
}

}  // namespace orvak::senders
