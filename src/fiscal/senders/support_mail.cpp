#include "fiscal/senders/support_mail.h"

#include "fiscal/senders/acbr/services.h"
#include "fiscal/senders/components/mail.h"
#include "fiscal/senders/exchange/errand.h"

namespace orvak::senders {

void mailErrorReport(common::Station& station, std::string_view report) {
    Errand errand{station};
    if (station.files().isFile(station.folders().program / "nfce.pdf")) {
        components::mailError(errand.job, report);
    } else {
        acbr::mailError(errand.job, report);
    }
}

void mailBackup(common::Station& station) {
    Errand errand{station};
    acbr::mailBackup(errand.job);
}

}  // namespace orvak::senders
