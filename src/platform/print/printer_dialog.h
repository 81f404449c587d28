#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvak::forms {
class Desktop;
}

namespace orvak::os {
class FileSystem;
}

namespace orvak::print {

/// How the user wants a report printed.
struct PrintChoice {
    /// Empty for a PDF file.
    std::string printer;
    /// As the program names paths (`C:\\relatorios\\estoque.pdf`); only for a PDF.
    std::string pdfFile;
    int copies = 1;
    /// Counted from 1.
    int firstPage = 1;
    int lastPage = 1;

    bool toPdf() const { return printer.empty(); }
};

/// `imprimir`: asks for the printer or a PDF file, the copies and the pages, as every other screen asks, so that keys
/// typed ahead and scripts work it too. `printers` are the computer's; the first is proposed. Nothing when given up.
/// A PDF file's name gets ".pdf" when it lacks it; a device, a file of the program's kinds or one in the program's data
/// folders is refused, and an existing file is replaced only when the user says so.
std::optional<PrintChoice> askHowToPrint(forms::Desktop& desktop, const os::FileSystem& files,
                                         const std::vector<std::string>& printers, int pageCount);

/// Empty when a PDF may be written under the name typed; else what the user is told. A file that the program keeps,
/// reached by its name, a symbolic link or a hard link, is refused, as is any file in its data folders.
std::string problemWithPdf(const os::FileSystem& files, const std::string& typed);

/// Writes the PDF under the name chosen, judged once more as it is written: the bytes go aside and take the name by a
/// rename, so a link that took the name after the question is replaced itself, and the file it names keeps its bytes.
/// The user is told where it was written; false, with the user told why, when it is not written.
bool savePdf(forms::Desktop& desktop, const os::FileSystem& files, const std::string& file, std::string_view pdf);

}  // namespace orvak::print
