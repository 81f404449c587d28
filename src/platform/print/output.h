#pragma once

#include <string>

#include "platform/print/report.h"

// Every road out of the band engine. A layout that names a value which the report lacks raises an error.

namespace orvak::forms {
class Desktop;
}

namespace orvak::os {
class FileSystem;
}

namespace orvak::print {

/// Shows the pages until the user closes the window. From there they can be printed, or written to a PDF file that
/// `files` finds.
void preview(forms::Desktop& desktop, const os::FileSystem& files, const Report& report);

/// Prints on the printer that the user chooses, or to a PDF file that `files` finds. False when the user gives up or
/// the printer refuses the job.
bool sendToPrinter(forms::Desktop& desktop, const os::FileSystem& files, const Report& report);

/// The bytes of a PDF file.
std::string toPdf(const Report& report);

/// The first page alone, as a PDF: what the preview shows before it has laid out the rest.
std::string firstPageToPdf(const Report& report);

/// Plain UTF-8 text in aligned columns, with CR LF line ends and no page breaks. Pictures are left out.
std::string toText(const Report& report);

/// As `toText`, but page by page as the paper has them, headers and footers included: each page opens with
/// `heading` on a line of its own, and a form feed ends every page but the last.
std::string toPagedText(const Report& report, std::string_view heading);

/// One self-contained HTML page in UTF-8.
std::string toHtml(const Report& report);

enum class Spreadsheet {
    xlsx,
    xls,  ///< the Excel 2 worksheet: at most 65,535 rows, texts cut at 255 characters
};

/// The bytes of a spreadsheet file: the field names, then the rows, with numbers and dates as such.
std::string toSpreadsheet(const Rows& rows, Spreadsheet kind = Spreadsheet::xlsx);

}  // namespace orvak::print
