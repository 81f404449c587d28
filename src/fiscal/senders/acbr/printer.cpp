#include "fiscal/senders/acbr/printer.h"

#include "data/tables/config.h"
#include "data/tables/filial.h"
#include "platform/base/text.h"

namespace orvak::senders::acbr {
namespace {

using namespace std::chrono_literals;

constexpr auto nfceLimit = 5s;
constexpr auto pickUpLimit = 2s;
constexpr auto mailLimit = 2s;
constexpr const char* noSuchNote = "Nota fiscal nao existe ";

}  // namespace

Channel channelFor(Job& job, FilePair pair) {
    return {job.station.files(), job.attendant, std::move(pair), job.station.kept<OwedReplies>()};
}

os::Path monitorProgram(const common::Station& station) {
    return common::monitorFolderNamed(station.config()[data::config::monitor]) / "ACBrMonitor.exe";
}

Printer::Printer(Job& job) : Printer{job, notePair(job.monitor().path())} {}

Printer::Printer(Job& job, FilePair pair) : job_{job}, channel_{channelFor(job, std::move(pair))} {}

std::optional<os::Path> Printer::makePdf(const PdfOrder& order, bool show) {
    if (!channel_.post(order.command, order.limit)) return {};
    // The monitor may answer before the PDF is all on disk; one still torn at the end of the pause is none.
    const auto whole = [&]() -> std::optional<os::Path> {
        const auto found = job_.files.firstOf(order.places);
        return found && isWholePdf(job_.files.peek(*found)) ? found : std::nullopt;
    };
    job_.attendant.wait([&] { return whole().has_value(); }, pickUpLimit);

    const auto made = whole();
    if (!made && !order.whenMissing.empty()) job_.tell(order.whenMissing, order.missingTitle);
    if (made && !(order.keepsFirst && job_.files.has(order.archived))) {
        job_.succeeded(job_.files.copy(*made, order.archived));
    }
    if (show) job_.open(order.archived);
    return made;
}

void Printer::printNote(const Note& note, const os::Path& xml) {
    makePdf(startNote(note, xml));
}

PdfOrder Printer::startNote(const Note& note, const os::Path& xml) {
    const std::string name = note.key + "-nfe.pdf";
    PdfOrder order{.command = Command{"NFe.ImprimirDANFEPDF"}.path(xml),
                   .places = {os::Path{common::defaultMonitorFolder} / "PDF" / name, job_.month.origempdf1 / name},
                   .archived = job_.archived(name),
                   .whenMissing = noSuchNote};
    if (!note.isNfce()) return order;

    if (job_.config[data::config::imprnfce] != "N") channel_.post(Command{"NFE.IMPRIMIRDANFE"}.path(xml), nfceLimit);
    order.places = {job_.monitor().path() / "PDF" / name, job_.month.pdfnfce / name};
    order.keepsFirst = true;
    order.limit = nfceLimit;
    return order;
}

PdfOrder Printer::eventOrder(const std::string& stem, const os::Path& eventXml, const os::Path& noteXml) const {
    const std::string name = stem + "-procEventoNFe.PDF";
    const os::Path monitor = job_.monitor().path();
    return {.command = Command{"NFe.ImprimirEventoPDF"}.path(eventXml).path(noteXml),
            .places = {monitor / "PDF" / name, monitor / name, job_.month.origempdf / name},
            .archived = job_.archived(name),
            .whenMissing = "Arquivo não gerou pdf",
            .missingTitle = attention};
}

void Printer::mail(const std::string& address, const os::Path& xml) {
    channel_.post(Command{"NFE.ENVIAREMAIL"}.quoted(address).path(xml).quoted("1"), mailLimit);
}

void Printer::mailToCustomerAndBranch(const Note& note, const os::Path& xml) {
    mail(job_.addressOf(note), xml);
    const std::string branch = job_.station.filial()[data::filial::email];
    if (!isBlank(branch)) mail(branch, xml);
}

void printMdfe(Job& job, const os::Path& xml, const std::string& pdfName) {
    Printer{job, generalPair(job.monitor().path())}.makePdf({
        .command = Command{"MDFe.ImprimirdaMDFePDF"}.path(xml),
        .places = {job.month.pdfmdfe / pdfName},
        .archived = job.archived(pdfName),
    });
}

void printMdfeEvent(Job& job, const os::Path& xml, const std::string& pdfName) {
    Printer{job, generalPair(job.monitor().path())}.makePdf({
        .command = Command{"MDFe.ImprimirEvENTOPDF"}.path(xml),
        .places = {job.monitor().path() / "PDF" / pdfName},
        .archived = job.archived(pdfName),
        .whenMissing = noSuchNote,
    });
}

}  // namespace orvak::senders::acbr
