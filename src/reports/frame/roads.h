#pragma once

#include <string>
#include <string_view>

#include "common/station/station.h"
#include "platform/print/report.h"

// The roads by which a report leaves its screen. Each takes what the report's query made and sends it on; none of
// them waits for the outside programs it starts, and a program that cannot be started is reported to the user.
namespace orvak::reports {

/// The banded road: the report in the preview, from which the user may print (the printer is asked for then).
void preview(const common::Station& station, const print::Report& report);

/// The spreadsheet road: the rows as an Excel 2 worksheet of that name in the company folder, field names first,
/// which then opens in the user's program for it.
void openSpreadsheet(const common::Station& station, std::string_view fileName, const print::Rows& rows);

/// The HTML road: the report as the page html.htm of the company folder, which opens in the browser.
void showHtml(const common::Station& station, const print::Report& report);

/// The rows as an Excel 2 worksheet, field names first, in place of any earlier file of that name; nothing opens it.
void saveSpreadsheet(const common::Station& station, const os::Path& file, const print::Rows& rows);

/// The text road: `text` (UTF-8) saved as a file of that name in the company folder, in Windows-1252, and WordPad
/// started on it.
void showInWordPad(const common::Station& station, std::string_view fileName, std::string_view text);

/// What follows the PDF of a text report.
enum class ThenPrint {
    no,
    program,  ///< on "Confirma Impressao", the company folder's IMPR.EXE
    batch,    ///< on "Confirma Impressao", the company folder's IMPRESSAO1.BAT
};

struct PdfRoad {
    std::string pdfName;  ///< in the company folder
    int fontSize = 8;     ///< 6, 7 or 8 points
    bool wordPad = true;  ///< WordPad shows the text file as well
    ThenPrint print = ThenPrint::no;
    std::string textFile;  ///< in the company folder; the print file `teste.txt` when empty
    std::string notice;    ///< shown while the PDF opens; " GERANDO  " and its name when empty
    /// How WordPad's command line names the text file, where its letter case differs from `textFile`.
    std::string wordPadName;
};

/// The text-and-PDF road: `text` (UTF-8) becomes the road's text file, then a PDF in the road's font size with
/// a page for each form feed, which opens in the PDF reader; WordPad may follow, and the print program or batch file
/// after the question. A print program or batch file that is missing is reported, never taken as printed.
void sendTextReport(const common::Station& station, std::string_view text, const PdfRoad& road);

/// Runs the company folder's IMPR.EXE on the print file and waits for it. A missing program is an error.
Result<void> runPrintProgram(const common::Station& station);

}  // namespace orvak::reports
