/*
 * Sends finished reports to the preview, a spreadsheet, the browser, WordPad or a PDF. Most roads
 * first write their file to the company folder and then have a program open it, so the order of
 * the two steps matters. Text arrives as UTF-8 and is turned into Windows-1252 where this code
 * writes it itself. Printing comes last on the text road, and only after the user agrees.
 */
#include "reports/frame/roads.h"

#include "common/printer/hand_off.h"
#include "common/printer/html_page.h"
#include "platform/base/encoding.h"
#include "platform/forms/desktop.h"
#include "platform/os/shell.h"
#include "platform/print/output.h"
#include "platform/print/text_pdf.h"

namespace orvak::reports {
namespace {

constexpr std::string_view printProgram = "IMPR.EXE";
constexpr std::string_view printBatch = "IMPRESSAO1.BAT";

// Looks for the program before anything tries to start it, so that a missing one gives an error
// that names it. Both the road that waits for the program and the one that does not begin here.
Result<os::Path> printProgramOf(const common::Station& station) {
    const os::Path program = station.folders().company / printProgram;
    if (!station.files().exists(program)) {
        return Error{ErrorNumber::fileNotFound, "Programa de impressão não encontrado: " + std::string{printProgram}};
    }
    return program;
}

Result<void> startPrintProgram(const common::Station& station) {
    const Result<os::Path> program = printProgramOf(station);
    if (!program) return program.error();
    return station.shell().start({*program, {}, station.folders().company, true});
}

void print(const common::Station& station, ThenPrint how) {
    // With `ThenPrint::no` the left side already decides, so no question is shown. Past this line
    // `how` is either `program` or `batch`.
    if (how == ThenPrint::no || !station.desktop().confirm("Confirma Impressao")) return;
    const Result<void> started =
        how == ThenPrint::program ? startPrintProgram(station) : common::startCompanyBatch(station, printBatch);
    station.succeeded(started);
}

}  // namespace

void preview(const common::Station& station, const print::Report& report) {
    print::preview(station.desktop(), station.files(), report);
}

void openSpreadsheet(const common::Station& station, std::string_view fileName, const print::Rows& rows) {
    const os::Path file = station.folders().company / fileName;
    station.files().write(file, print::toSpreadsheet(rows, print::Spreadsheet::xls));
    station.succeeded(station.shell().openDocument(file));
}

void showHtml(const common::Station& station, const print::Report& report) {
    common::showHtmlPage(station, report, station.folders().company);
}

void saveSpreadsheet(const common::Station& station, const os::Path& file, const print::Rows& rows) {
    station.files().replace(file, print::toSpreadsheet(rows, print::Spreadsheet::xls));
}

void showInWordPad(const common::Station& station, std::string_view fileName, std::string_view text) {
    const os::Path file = station.folders().company / fileName;
    station.files().write(file, toWindows1252(text));
    common::openInWordPad(station, fileName);
}

// Hands a missing program or a failed run back to the caller, unlike `print`, which passes its
// result to the station. The number that a completed run gives is dropped.
Result<void> runPrintProgram(const common::Station& station) {
    const Result<os::Path> program = printProgramOf(station);
    if (!program) return program.error();
    const Result<int> ended = station.shell().run({*program, {}, station.folders().company});
    if (!ended) return ended.error();
    return {};
}

void sendTextReport(const common::Station& station, std::string_view text, const PdfRoad& road) {
    // For a `pdfName` of "x.pdf" and no notice of its own, the road shows " GERANDO  x.pdf".
    const std::string notice = road.notice.empty() ? " GERANDO  " + road.pdfName : road.notice;
    // Without a text file of its own, the report goes through the common print file, and the PDF
    // is converted from that. Otherwise the text file and the PDF are both made here from the same
    // text, and the print file is left alone.
    if (road.textFile.empty()) {
        common::savePrintFile(station, text);
        common::convertToPdf(station, road.pdfName, road.fontSize);
    } else {
        station.files().write(station.folders().company / road.textFile, toWindows1252(text));
        station.files().write(station.folders().company / road.pdfName,
                              print::textToPdf(toWindows1252(text), road.fontSize));
    }
    common::openPdf(station, road.pdfName, notice);
    if (road.wordPad && road.textFile.empty()) common::openInWordPad(station);
    if (road.wordPad && !road.textFile.empty()) {
        // Only the name differs here: the path handed over beside it is still that of `textFile`,
        // the file just written.
        const std::string& named = road.wordPadName.empty() ? road.textFile : road.wordPadName;
        common::openInWordPad(station, named, station.folders().company / road.textFile);
    }
    print(station, road.print);
}

}  // namespace orvak::reports
