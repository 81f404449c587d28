#include "fiscal/senders/lifecycle.h"

#include "fiscal/senders/acbr/printer.h"
#include "fiscal/senders/acbr/services.h"
#include "fiscal/senders/components/certificate.h"
#include "fiscal/senders/components/objects.h"
#include "fiscal/senders/contingency.h"
#include "fiscal/senders/exchange/errand.h"

namespace orvak::senders {
namespace {

constexpr std::chrono::seconds heartbeatLimit{4};

/// A station without the component works as well as any other until it needs one, so that is not worth a message.
void setUpComponent(Job& job, Model model) {
    try {
        components::objectFor(job, model);
        if (model == Model::nfe) components::warnOfExpiry(job);
    } catch (const Error& error) {
        if (error.number() != ErrorNumber::componentNotInstalled) throw;
    }
}

}  // namespace

void wakeMonitor(common::Station& station) {
    // A monitor's folder that is one of ours is refused where the monitor is used.
    if (!common::monitorFolder(station, station.config()) || !station.files().isFile(acbr::monitorProgram(station))) {
        return;
    }
    Errand errand{station};
    errand.attendant->status("Aguarde verificando o ACBr Monitor");
    acbr::wake(errand.job, heartbeatLimit, true);
}

void openSenders(common::Station& station) {
    Errand errand{station};
    for (const Model model : {Model::nfe, Model::nfce}) {
        errand.job.withComponents([&] { setUpComponent(errand.job, model); });
    }
    checkWaitingNotes(station);
}

void closeSenders(common::Station& station) {
    Errand errand{station};
    // A monitor's folder that is one of ours was refused where it was used, and is not swept at the end either.
    if (const auto monitor = common::monitorFolder(station, errand.job.config)) {
        acbr::clearHeartbeat(errand.job.files, monitor->path());
    }
    checkWaitingNotes(station);
}

}  // namespace orvak::senders
