/*
 * Writes the day's unprinted stock entries to a text file and marks them as printed, then turns
 * that text into a PDF and opens it. offerEntryReport() asks the user and calls
 * writeEntryReport(), whose answer decides whether there is anything to convert.
 */
#include "stock/entries/entry_report.h"

#include "common/printer/hand_off.h"
#include "data/tables/entra.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/control_codes.h"
#include "platform/print/line_writer.h"

namespace orvak::stock {
namespace {

namespace entra = data::entra;

/// Lines after which a page is full.
constexpr int linesPerPage = 56;
constexpr int pdfFontSize = 8;
constexpr int trailingEmptyLines = 12;
// Spelt so: the company folder may lie on a disk that tells letter cases apart.
constexpr std::string_view reportFile = "TESTE.txt";
constexpr std::string_view pdfFile = "ENTRADA.PDF";

// The mark "S" is the one writeEntryReport() sets, so a marked line is not listed by a later run.
bool isToBePrinted(const tables::Row& entry, const common::Station& station, Date today) {
    return entry[entra::emp] == station.emp() && !entry[entra::n_fiscal].starts_with("ENCE") &&
           entry[entra::dataen] == today && entry[entra::prn] != "S";
}

}  // namespace

bool writeEntryReport(const common::Station& station) {
    const DateTime now = station.clock().now();
    print::LineWriter out;  // which begins every line with its break, so the file with an empty line
    out.line(print::control::condensed, "ENTRADAS NO ESTOQUE    Em:", now.date.toString(), " Filial ", station.emp(),
             "  ", now.timeText());

    tables::Table entries = station.open(entra::table);
    // The rows are copied out first because they are walked twice: once to print them and again,
    // after the text is saved, to mark them.
    std::vector<tables::Row> listed;
    for (const tables::Row& entry : entries.rows(entra::byNotaCodigo)) {
        if (isToBePrinted(entry, station, now.date)) listed.push_back(entry);
    }
    Decimal total;
    // The count starts at 1 for the title, so the first page takes 56 entries before the form
    // feed. It restarts at 0, so later pages take 57.
    for (int lines = 1; const tables::Row& entry : listed) {
        out.line(entry.padded(entra::codigo), " ", formatFixed(entry[entra::quant_e], 12, 3), " ",
                 padRight(entry[entra::hora], entra::hora.width));
        total += entry[entra::quant_e];
        if (++lines > linesPerPage) {
            out.line(print::control::formFeed);
            lines = 0;
        }
    }
    if (!listed.empty()) {
        out.line("TOTAL    ", formatFixed(total, 10, 4));
        out.line(std::string(47, '-'));
        out.emptyLines(trailingEmptyLines);
    }
    // With nothing to list the file still gets its title line, but the answer is false and no PDF
    // is made.
    common::saveTextFile(station, reportFile, out.text());
    for (const tables::Row& entry : listed) {
        station.succeeded(entries.update(entry, [](tables::Row& row) { row.set(entra::prn, "S"); }));
    }
    return !listed.empty();
}

void offerEntryReport(const common::Station& station) {
    if (station.open(entra::table).empty()) return;
    // No is proposed, so printing has to be chosen.
    if (!station.ask("Confirma imprimir entrada?" + spaces(38), common::Proposed::no)) return;
    if (!writeEntryReport(station)) return;
    common::convertToPdf(station, reportFile, pdfFile, pdfFontSize);
    common::openPdf(station, pdfFile, " GERANDO  ENTRADA.PDF ");
}

}  // namespace orvak::stock
