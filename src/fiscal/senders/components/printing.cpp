/*
 * Prints, exports, previews and archives notes through the kept automation objects. printNfce and
 * exportNfe both start from authorisedXml, hand the file to exportAndArchive and then offer the
 * mail. The order matters because the mail takes the archived PDF and XML, which must exist by
 * then. When no XML is found, an NFC-e falls back on its archived PDF, while an NF-e goes to
 * recoverNfe.
 */
#include "fiscal/senders/components/printing.h"

#include "data/tables/email.h"
#include "fiscal/senders/components/mail.h"
#include "fiscal/senders/components/objects.h"
#include "fiscal/senders/components/recovery.h"
#include "fiscal/senders/uninfe/printing.h"
#include "platform/base/text.h"

namespace orvak::senders::components {
namespace {

constexpr const char* mailQuestion = "Deseja enviar esta nota para o cliente?";

// The source differs by model: an NFC-e passes the path of its XML, an NF-e the text read from it.
// Archiving the XML comes last, under the same base name as the PDF.
void exportAndArchive(Job& job, const Note& note, const os::Path& xml) {
    const os::Path pdf = job.archived(fileName(note, ".pdf"));
    exportPdf(job, note.model, note.isNfce() ? xml.text() : job.files.peek(xml), pdf);
    if (showsDocuments(job)) job.open(pdf);
    job.succeeded(job.files.copy(xml, job.archived(fileName(note, ".xml"))));
}

}  // namespace

void printDanfce(Job& job, const os::Path& xml) {
    const std::string printer = trim(job.mailSettings()[data::email::impressora]);
    objectFor(job, Model::nfce).call("ImprimirDanfce", {"0001", xml.text(), "", printer});
}

void printDanfe(Job& job, const std::string& xmlText) {
    const bool asks = job.mailSettings()[data::email::exigirc] == "S";
    // A No skips the paper alone: the caller goes on to export and archive. No is also the preset
    // answer.
    if (asks && !job.attendant.confirm("Imprimir NF-e?", Preset::no)) return;
    objectFor(job, Model::nfe).call("ImprimirDANFE", {"1", xmlText, "", ""});
}

void exportPdf(Job& job, Model model, const std::string& source, const os::Path& pdf) {
    job.station.files().makeFolder(pdf.parent());
    objectFor(job, model)
        .call(model == Model::nfce ? "ExportarDanfce" : "ExportarDanfe", {"1", source, "", 1, pdf.text()});
}

void preview(Job& job, Model model, const std::string& source) {
    if (model == Model::nfce) {
        objectFor(job, model).call("VisualizarDanfce", {"0001", source, ""});
    } else {
        objectFor(job, model).call("VisualizarDanfe", {"1", source, ""});
    }
}

bool showsDocuments(const Job& job) {
    return job.mailSettings()[data::email::exibirn] == "S";
}

std::optional<os::Path> authorisedXml(const Job& job, const Note& note) {
    return job.files.firstOf(std::array{filed(fileName(note, ".xml")), uninfe::authorisedXml(job, note)});
}

void printNfce(Job& job, const Note& note, Print print) {
    const auto xml = authorisedXml(job, note);
    if (!xml) {
        // An unattended run gets no message here, but the archived PDF is still opened if
        // documents are shown.
        if (print == Print::withMailOffer) job.tell("Arquivo de impressao nao encontrado", plainAttention);
        if (showsDocuments(job)) job.open(job.archived(fileName(note, ".pdf")));
        return;
    }
    printDanfce(job, *xml);
    exportAndArchive(job, note, *xml);
    if (print == Print::withMailOffer) offerMail(job, note, mailQuestion);
}

void exportNfe(Job& job, Note& note) {
    const auto xml = authorisedXml(job, note);
    if (!xml) {
        job.tell("Problema ao tentar imprimir, o sistema vai verificar se a nota foi autorizada ", attention);
        // recoverNfe does its own exporting and archiving, so nothing is left to do here
        // afterwards.
        recoverNfe(job, note);
        return;
    }
    exportAndArchive(job, note, *xml);
    offerMail(job, note, mailQuestion);
}

}  // namespace orvak::senders::components
