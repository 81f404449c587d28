/*
 * Works out where UniNFe keeps its files and prints from them. The path functions look at the disk
 * on each call, so their answer can change while UniNFe is filing, and they return a path even
 * when no file exists. Printing goes one of two ways: through the ACBr monitor, which makes a PDF
 * from an XML that is also copied to the archive, or by starting UniDANFE with the path of the
 * XML.
 */
#include "fiscal/senders/uninfe/printing.h"

#include "data/tables/config.h"
#include "fiscal/senders/acbr/printer.h"
#include "fiscal/senders/acbr/services.h"
#include "fiscal/senders/exchange/typed_text.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/shell.h"

namespace orvak::senders::uninfe {
namespace {

using namespace std::chrono_literals;

constexpr const char* danfePrinter = "c:\\unimake\\uninfe\\UniDANFE.exe";
constexpr const char* notFound = "Nao encontrado";
constexpr auto heartbeatLimit = 3s;

os::Path filed(const Job& job, const Note& note, const std::string& name) {
    const Folders folders = foldersOf(job);
    // A note may be filed under the month it was handled in: one dated 31 January and authorised
    // on 1 February is looked for in `202401` and then in `202402`. When neither has it, the first
    // path is returned so that the caller has a name to show.
    const std::array places{folders.authorised(note.date, name), folders.authorised(job.station.day(), name)};
    return job.files.firstOf(places).value_or(places.front());
}

void wakeMonitor(Job& job) {
    acbr::wake(job, heartbeatLimit, false);
    acbr::clearHeartbeat(job.files, job.monitor().path());
}

os::Path archivedForEvent(const Job& job, const Note& note) {
    return job.archived(note.key + "-procnfe.xml");
}

}  // namespace

Result<void> checkFolders(const Job& job) {
    for (const auto* setting :
         {&common::folderSettings::sending, &common::folderSettings::replies, &common::folderSettings::authorised}) {
        // Stops at the first folder that the settings cannot give and returns its error.
        if (auto folder = common::settingFolder(job.station, job.config, *setting); !folder) return folder.error();
    }
    return {};
}

Folders foldersOf(const Job& job) {
    return {.send = job.folder(common::folderSettings::sending),
            .reply = job.folder(common::folderSettings::replies),
            .authorisedPrefix = job.folder(common::folderSettings::authorised),
            .company = companyFolder(job),
            .work = job.station.folders().company};
}

os::Path companyFolder(const Job& job) {
    return os::Path{"C:\\Unimake\\UniNFe"} / job.station.cnpj();
}

Channel channelFor(Job& job) {
    // Each call builds a new channel from the current settings. It keeps a reference to the job's
    // attendant, so it must not outlive the job.
    return {job.station.files(), job.attendant, foldersOf(job)};
}

os::Path authorisedXml(const Job& job, const Note& note) {
    return filed(job, note, note.key + "-procNFe.xml");
}

os::Path cancellationXml(const Job& job, const Note& note) {
    return filed(job, note, note.key + "_110111_01-procEventoNFe.xml");
}

os::Path letterXml(const Job& job, const Note& note, int sequence) {
    // The sequence takes two digits: letter 3 of a note is `<key>_03-procEventoNFe.xml`.
    return filed(job, note, format("{}_{:02}-procEventoNFe.xml", note.key, sequence));
}

void printByMonitor(Job& job, const Note& note, MailTo mailTo) {
    const os::Path xml = authorisedXml(job, note);
    const os::Path archived = job.archived(xml.name());
    // Nothing is archived, printed or mailed without the filed XML.
    if (!job.files.has(xml)) return job.tell(format("Arquivo >{} Nao encontrado", xml), attention);
    job.attendant.status(format("Aguarde imprimindo a {}", note.kind()));
    wakeMonitor(job);
    // A failed copy is reported but does not stop the PDF, which is made from the filed XML. The
    // check for the archived file further down then keeps the mail from going out without it.
    job.succeeded(job.files.copy(xml, archived));

    acbr::Printer printer{job};
    acbr::PdfOrder order = printer.startNote(note, xml);
    if (note.isNfce()) {
        order.whenMissing.clear();
    } else {
        // Has to be read before `makePdf` runs, since the question is whether a PDF was already in
        // the first place.
        order.keepsFirst = job.files.has(order.places.front());
    }
    printer.makePdf(order);

    if (!job.files.has(archived)) return job.tell("ARQUIVO INVALIDO", "ATENCAO");
    if (mailTo == MailTo::customerAndBranch) return printer.mailToCustomerAndBranch(note, archived);
    const std::string address = job.addressOf(note);
    // An NFC-e without an address is not mailed. Any other note is handed to `mail` even when the
    // address is empty.
    if (!address.empty() || !note.isNfce()) printer.mail(address, archived);
}

void printCancellation(Job& job, const Note& note) {
    const os::Path event = cancellationXml(job, note);
    if (!job.files.has(event)) {
        // For an NFC-e the missing event is passed over in silence, and only other notes get the
        // message.
        if (!note.isNfce()) job.tell(notFound, untitled);
        return;
    }
    if (!note.isNfce()) wakeMonitor(job);
    const std::string stem = format("110111{}01", note.key);
    job.succeeded(job.files.copy(event, job.archived(stem + "-procEventoNFe.XML")));

    acbr::Printer printer{job};
    acbr::PdfOrder order = printer.eventOrder(stem, event, archivedForEvent(job, note));
    if (note.isNfce()) {
        // The first place to look for an NFC-e is replaced by the monitor's log folder for the
        // note's month, such as `Logs\<cnpj>\NFCe\202403\NFCe`, under the name the PDF has in the
        // archive.
        order.places.front() = job.monitor().path() / "Logs" / job.station.cnpj() / "NFCe" / left(note.date.ymd(), 6) /
                               "NFCe" / order.archived.name();
        order.whenMissing.clear();
    }
    printer.makePdf(order);
}

void printLetter(Job& job, const Note& note, int sequence) {
    const os::Path event = letterXml(job, note, sequence);
    if (!job.files.has(event)) return job.tell(notFound, untitled);
    job.succeeded(job.files.copy(event, job.archived(event.name())));

    acbr::Printer printer{job};
    acbr::PdfOrder order =
        printer.eventOrder(format("110110{}{:02}", note.key, sequence), event, archivedForEvent(job, note));
    // Only the first place is kept, so a PDF lying in one of the others is not taken for this
    // letter.
    order.places.resize(1);
    // This name has no sequence, so all letters of a note share it.
    order.archived = job.archived(note.key + "-procEventoNFe.PDF");
    order.keepsFirst = true;
    order.whenMissing.clear();
    // The archive has room for a note's first letter only, so the monitor's own PDF is the one shown.
    if (const auto made = printer.makePdf(order, false)) job.open(*made);
}

void printByDanfePrinter(Job& job, const Note& note) {
    // The note's own month, where UniNFe files it; UniDANFE tells for itself when the file is not there.
    const os::Path xml = foldersOf(job).authorised(note.date, note.key + "-procNFe.xml");
    std::vector<std::string> arguments{"Tipo=danfe", "arquivo=" + xml.text(), "pastaconfiguracao=c:\\unimake\\uninfe",
                                       "visualizar=1"};
    // With no number, zero or a negative one in `config.qtdfd`, both arguments are left out. A
    // value of 2 gives `imprimir=2` and `copias=2`.
    if (const std::int64_t copies = leadingInteger(job.config[data::config::qtdfd]); copies > 0) {
        arguments.push_back(format("imprimir={}", copies));
        arguments.push_back(format("copias={}", copies));
    }
    // The address becomes part of a command line, where a line break or a quotation mark would
    // upset how the arguments are split.
    const std::string address = replaceAll(onOneLine(job.addressOf(note)), "\"", "");
    if (!address.empty()) arguments.push_back("email=" + address);
    arguments.insert(arguments.end(),
                     {"PastaPDF=C:\\Unimake\\UniNFe\\pdf\\201301", format("NP={}.pdf", note.key), "EnviaEmail=1"});
    job.succeeded(job.station.shell().start({.program = danfePrinter, .arguments = arguments}));
}

void printSigned(Job& job, const os::Path& xml) {
    job.succeeded(job.station.shell().start({.program = danfePrinter, .arguments = {xml.text()}}));
}

}  // namespace orvak::senders::uninfe
