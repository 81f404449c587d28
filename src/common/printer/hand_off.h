#pragma once

#include <string_view>

#include "common/station/station.h"

// The roads by which a text report leaves the program. A report is first saved as the station's print file,
// `folders().textReport()`; each of the other calls then works on that file. Outside programs are not waited for,
// and one that cannot be started is reported to the user.

namespace orvak::common {

/// A print filed under a document's number gets a name that is a plain entry of its folder, or it is refused, naming
/// the document and its number, before anything is written: a number such as `\..\..\` names no file.
Result<void> requireNumberedFileName(std::string_view document, std::string_view number, std::string_view fileName);

/// Replaces the print file. `text` is UTF-8, as a LineWriter or a PlacedText gives it.
void savePrintFile(const Station& station, std::string_view text);

/// Copies the print file into the folder `\LER`, which is made if need be, and answers the copy's path.
os::Path copyToReadingFolder(const Station& station, std::string_view name);

/// Turns the print file into a PDF of that name in the company folder.
void convertToPdf(const Station& station, std::string_view pdfName, int fontSize);

/// For a report that keeps a text file of its own in the company folder, named as given, letter case included.
void saveTextFile(const Station& station, std::string_view name, std::string_view text);
void convertToPdf(const Station& station, std::string_view textName, std::string_view pdfName, int fontSize);

/// Shows the notice and opens a PDF of the company folder in the user's PDF reader.
void openPdf(const Station& station, std::string_view pdfName, std::string_view notice);

/// Where there is no WordPad, the user's own program for text files opens instead.
void openInWordPad(const Station& station);
/// The same for a text file of the company folder, named as given.
void openInWordPad(const Station& station, std::string_view fileName);
/// The same for `file`, which WordPad's command line names `commandName`.
void openInWordPad(const Station& station, std::string_view commandName, const os::Path& file);

/// Starts the text editor of the settings, `config.editor`, on a file.
void openInEditor(const Station& station, const os::Path& file);

/// Starts the company folder's IMPRESSAO1.BAT, which sends the print file to the printer.
void startPrintBatch(const Station& station);

/// Starts a batch file of the company folder, out of sight. One that is not there fails, and nothing is started.
Result<void> startCompanyBatch(const Station& station, std::string_view name);

enum class LabelRoad {
    batch,  ///< the company folder's IMPRESSAO.BAT prints the copy in the print file
    /// IMPRESSAO.BAT runs as it is, without the copy: the print file keeps what was there, for a batch that sends the
    /// stream file itself
    batchWithoutCopy,
    port,  ///< the bytes go straight to the printer device PRN
};

/// Saves a label printer's stream, `stream` in UTF-8, as CODBARRA of the company folder and sends it on. The batch
/// road first copies it to the print file. Fails, having started nothing, when the batch file is missing.
Result<void> sendLabelStream(const Station& station, std::string_view stream, LabelRoad road);

/// `portaimp`: lets the user send the print file to printer ports, until Esc.
void choosePrinterPort(const Station& station);

}  // namespace orvak::common
