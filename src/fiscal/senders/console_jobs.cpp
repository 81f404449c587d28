#include "fiscal/senders/console_jobs.h"

#include "common/day/day_guards.h"
#include "data/tables/cliente.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "fiscal/senders/acbr/services.h"
#include "fiscal/senders/components/sending.h"
#include "fiscal/senders/exchange/errand.h"
#include "fiscal/senders/uninfe/notes.h"

namespace orvak::senders {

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

void showUniNfeErrorFiles(common::Station& station) {
    Errand errand{station};
    uninfe::showErrorFiles(errand.job);
}

Outcome rebuildAndSendNfce(common::Station& station, std::string_view nota) {
    // The notes stay open until the protocol is written, so that no day closing begins in between.
    const tables::Table notes = station.open(data::notasaid::table);
    const auto header = notes.find(data::notasaid::byNota, nota);
    if (!header) throw refusal("Nota nao Encontrada");
    common::requireDayInPlace(station).orThrow();
    Errand errand{station};
    Note note{*header, Model::nfce};
    Outcome outcome = Outcome::failed;
    errand.job.withComponents([&] { outcome = components::rebuildAndSend(errand.job, note); });
    return outcome;
}

}  // namespace orvak::senders
