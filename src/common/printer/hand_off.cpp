/*
 * Passes reports and label streams to files, programs and printers. Text arrives as UTF-8 and is
 * saved in Windows-1252, and later steps read those bytes back from disk, so a report must be
 * saved before it is converted, opened or printed. Some functions show a failure to the user
 * themselves, while those that return a Result leave that to the caller.
 */
#include "common/printer/hand_off.h"

#include "data/tables/config.h"
#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/os/shell.h"
#include "platform/print/text_pdf.h"

namespace orvak::common {
namespace {

constexpr std::string_view labelStreamFile = "CODBARRA";
constexpr std::string_view labelBatch = "IMPRESSAO.BAT";

/// WordPad on a file of the company folder, or else the user's own program for the file.
void startWordPad(const Station& station, std::string_view fileName, const os::Path& file) {
    // The first failure is dropped on purpose, since the user's own program may still open the
    // file; only a failure of that second attempt is shown.
    if (station.shell().start({"WORDPAD.EXE", {std::string{fileName}}, station.folders().company})) return;
    station.succeeded(station.shell().openDocument(file));
}

}  // namespace

Result<void> requireNumberedFileName(std::string_view document, std::string_view number, std::string_view fileName) {
    if (os::isPlainName(fileName)) return {};
    return refusal(format("{} {} não serve para nome de arquivo: {}", document, trim(number), fileName));
}

void savePrintFile(const Station& station, std::string_view text) {
    station.files().write(station.folders().textReport(), toWindows1252(text));
}

os::Path copyToReadingFolder(const Station& station, std::string_view name) {
    // Checked before the folder is made, so a name such as "..\x" throws with nothing created or
    // copied.
    if (!os::isPlainName(name)) throw Error{ErrorNumber::pathRefused, "Nome de arquivo inválido: " + std::string{name}};
    const os::Path folder = station.files().absolute("\\LER");
    station.files().makeFolder(folder);
    station.files().copy(station.folders().textReport(), folder / name);
    return folder / name;
}

void convertToPdf(const Station& station, std::string_view pdfName, int fontSize) {
    const std::string text = station.files().read(station.folders().textReport());
    // The text goes on in the encoding of the print file, without being turned back into UTF-8.
    station.files().write(station.folders().company / pdfName, print::textToPdf(text, fontSize));
}

void saveTextFile(const Station& station, std::string_view name, std::string_view text) {
    station.files().write(station.folders().company / name, toWindows1252(text));
}

void convertToPdf(const Station& station, std::string_view textName, std::string_view pdfName, int fontSize) {
    const std::string text = station.files().read(station.folders().company / textName);
    station.files().write(station.folders().company / pdfName, print::textToPdf(text, fontSize));
}

void openPdf(const Station& station, std::string_view pdfName, std::string_view notice) {
    station.desktop().passingNotice(std::string{notice});
    station.succeeded(station.shell().openDocument(station.folders().company / pdfName));
}

void openInWordPad(const Station& station) {
    startWordPad(station, "TESTE.TXT", station.folders().textReport());
}

void openInWordPad(const Station& station, std::string_view fileName) {
    startWordPad(station, fileName, station.folders().company / fileName);
}

void openInWordPad(const Station& station, std::string_view commandName, const os::Path& file) {
    startWordPad(station, commandName, file);
}

void openInEditor(const Station& station, const os::Path& file) {
    const os::Path editor = station.config()[data::config::editor];
    os::Shell& shell = station.shell();
    // With no editor in the settings the system picks the program for the file. A failure of
    // either way is shown here.
    station.succeeded(editor.empty()
                          ? shell.openDocument(file)
                          : shell.start({editor, {station.files().nativePath(file)}, station.folders().company}));
}

void startPrintBatch(const Station& station) {
    // Only a notice: many installations have no dot-matrix printer, and the sale must not wait for an answer.
    const Result<void> started = station.shell().startBatch(station.folders().company / "IMPRESSAO1.BAT");
    if (!started) station.desktop().notice(started.error().message());
}

Result<void> startCompanyBatch(const Station& station, std::string_view name) {
    const os::Path batch = station.folders().company / name;
    // Looked for first, so that the user reads which file is missing from the company folder.
    if (!station.files().exists(batch)) {
        return Error{ErrorNumber::fileNotFound,
                     "Impressão não enviada: falta o arquivo " + std::string{name} + " na pasta da empresa"};
    }
    return station.shell().startBatch(batch);
}

Result<void> sendLabelStream(const Station& station, std::string_view stream, LabelRoad road) {
    // Converted once: the stream file, the print file and the port all get the same bytes.
    const std::string bytes = toWindows1252(stream);
    station.files().write(station.folders().company / labelStreamFile, bytes);
    // The port road ends here, so it needs no batch file and leaves the print file as it was.
    if (road == LabelRoad::port) return station.shell().sendToPrinter("PRN", bytes);
    // Must come before the start of the batch, which is not waited for and would otherwise find
    // the previous print in the file.
    if (road == LabelRoad::batch) station.files().write(station.folders().textReport(), bytes);
    return startCompanyBatch(station, labelBatch);
}

void choosePrinterPort(const Station& station) {
    const auto printByBatch = [&] { startPrintBatch(station); };
    const auto copyTo = [&](const char* port) {
        // Read anew at each click, and with tryRead, so an unreadable print file gives a message
        // and the dialog stays open.
        const Result<std::string> bytes = station.files().tryRead(station.folders().textReport());
        if (station.succeeded(bytes)) station.succeeded(station.shell().sendToPrinter(port, *bytes));
    };

    forms::Form form{station.desktop(), "portaimp", "Impressora"};
    auto& ports = form.group("Porta de Impressão").row();
    ports.button("LPT1", printByBatch);
    // LPT1 goes through the batch file, while these three get the bytes directly. The port is
    // captured by value because the loop variable changes with each turn.
    for (const char* port : {"LPT2", "COM1", "COM2"}) ports.button(port, [&copyTo, port] { copyTo(port); });
    form.buttons().button("Click para Impressao", forms::Icon::print, printByBatch).primary();
    // The buttons refer to the local lambdas above, so those must live until the dialog closes.
    form.run();
}

}  // namespace orvak::common
