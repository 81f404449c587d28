/*
 * Runs a small screen with three buttons over the NFe_Util component: reading the certificate's
 * name, drawing a PDF from a chosen XML and cancelling an authorised NF-e. The buttons share one
 * errand and its job, and the work of each runs inside `withComponents`. A cancellation looks the
 * note up as the operator leaves the number field, then needs a long enough justification and a
 * confirmation before the component is called.
 */
#include "data/tables/notasaid.h"
#include "fiscal/senders/exchange/errand.h"
#include "fiscal/senders/justification.h"
#include "fiscal/senders/nfeutil/library.h"
#include "fiscal/senders/nfeutil/operations.h"
#include "fiscal/senders/screens.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/forms/file_dialog.h"
#include "platform/forms/form.h"

namespace orvak::senders {
namespace {

namespace nt = data::notasaid;
using forms::Icon;

std::optional<Note> findAuthorisedNfe(const common::Station& station, std::string_view number) {
    // The typed number is brought to the seven digits of the index key: "123" is looked up as
    // "0000123".
    const std::string wanted = zeroPadded(leadingInteger(number), 7);
    for (const tables::Row& header : station.open(nt::table).matching(nt::byNfFiscal, wanted)) {
        const Note note{header, Model::nfe};
        // A row of another model, or one not authorised, is passed over and the search goes on, as
        // the same number may occur in several rows.
        if (header[nt::modelo] == "55" && note.isAuthorised()) return note;
    }
    return {};
}

void cancelChosenNote(Job& job) {
    std::string number;
    std::string justification;
    // Filled when the number field is left and read again after the form closes; a number that is
    // not found leaves it empty.
    std::optional<Note> note;
    forms::Form form{job.station.desktop(), "flexdoccancela", "Cancelamento"};
    form.masked("Nota Fiscal", number, "9999999").onLeave([&] {
        note = findAuthorisedNfe(job.station, number);
        return note ? forms::Verdict::goOn() : form.refuse("Nota nao Encontrada");
    });
    form.text("Justificativa", justification, 200).width(70).onLeave([&] {
        if (isLongEnough(justification)) return form.accept();
        return form.refuse(std::string{shortJustificationMessage});
    });
    form.closeButton();
    if (form.run() && note && job.attendant.confirm("Confirmar cancelamento?", Preset::no)) {
        nfeutil::cancel(job, *note, justification);
    }
}

void drawChosenFile(Job& job) {
    const forms::FileDialog dialog{.title = "Favor Escolher o xml a gerar PDF",
                                   .patterns = "*.xml",
                                   .nameCaption = "Browse arquivo XML:",
                                   .acceptCaption = "Arquivo"};
    if (const auto xml = forms::chooseFile(job.station.desktop(), job.station.files(), dialog)) {
        nfeutil::drawDanfe(job, *xml, "C:\\VRD");
    }
}

}  // namespace

void showNfeUtilScreen(common::Station& station) {
    Errand errand{station};
    Job& job = errand.job;
    // Shows the name saved by the last reading, so that the screen can open without calling the
    // component.
    std::string subject = job.files.peek(nfeutil::certificateFile(station));
    const auto readCertificate = [&](Job&) {
        // `subject` is the variable that the form displays, so assigning it here is what changes
        // the screen.
        subject = nfeutil::Library{job}.certificateName();
        job.save(nfeutil::certificateFile(station), toWindows1252(subject));
    };
    // `work` is copied into the handler, which outlives this call; `job` is held by reference and
    // lives until the form has closed.
    const auto guarded = [&](std::function<void(Job&)> work) {
        return [&job, work] { job.withComponents([&] { work(job); }); };
    };

    forms::Form form{station.desktop(), "flexdoc", ""};
    form.display("", subject, 250).named("certificado").width(80);
    form.buttons().button("Ler Dados do Certificado", Icon::certificate, guarded(readCertificate));
    form.buttons().button("Gerar PDF", Icon::document, guarded(drawChosenFile));
    form.buttons().button("Cancelamento", Icon::cancel, guarded(cancelChosenNote));
    form.run();
}

}  // namespace orvak::senders
