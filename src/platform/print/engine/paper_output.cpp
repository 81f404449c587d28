/*
 * Brings a report out on the screen, on a printer or as a PDF held in memory. Each entry point
 * cuts the report into one Pages object, which the steps after it share by reference, so it has to
 * outlive them. The preview's print button and direct printing meet in chooseAndPrint, where the
 * user's choice leads either to a PDF file or to a printer. Where there is a desktop, zooming, PDF
 * writing and the printer calls run inside withWidgets.
 */
#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/base/format.h"
#include "platform/forms/embedding.h"
#include "platform/forms/form.h"
#include "platform/os/file_system.h"
#include "platform/print/engine/page_view.h"
#include "platform/print/engine/pages.h"
#include "platform/print/output.h"
#include "platform/print/printer_dialog.h"

namespace orvak::print {

namespace {

// The application has to exist first, since Qt needs one for the fonts that Pages measures with.
// Pages holds a mutex and can be neither copied nor moved, so it is built directly in the return
// statement.
Pages paginate(const Report& report) {
    forms::ensureApplication();
    return Pages{report};
}

// Puts the default printer first and skips it in the list that follows, so that it is not named
// twice. An empty default name is left out.
std::vector<std::string> printersOfTheComputer(forms::Desktop& desktop) {
    std::vector<std::string> names;
    forms::withWidgets(desktop, [&] {
        const QString proposed = QPrinterInfo::defaultPrinterName();
        if (!proposed.isEmpty()) names.push_back(proposed.toStdString());
        for (const QString& name : QPrinterInfo::availablePrinterNames()) {
            if (name != proposed) names.push_back(name.toStdString());
        }
    });
    return names;
}

/// The pages from `first` to `last`, counted from 0, as a PDF in memory.
std::string pdfOf(const Pages& pages, const std::string& title, int first, int last) {
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer{&file};
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator("ORVAK-e");
    pages.choosePaper(writer);
    pages.print(writer, first, last);
    return file.data().toStdString();
}

bool chooseAndPrint(forms::Desktop& desktop, const os::FileSystem& files, const Pages& pages,
                    const std::string& title) {
    // Asking for the count lays out the whole report before the dialog opens.
    const auto choice = askHowToPrint(desktop, files, printersOfTheComputer(desktop), pages.count());
    if (!choice) return false;
    if (choice->toPdf()) {
        // Made in memory, so that the file is judged and written in one step after the pages are laid out.
        std::string pdf;
        // The choice counts pages from 1 and Pages from 0, so the pages 2 to 3 are asked for as 1
        // and 2.
        forms::withWidgets(desktop, [&] { pdf = pdfOf(pages, title, choice->firstPage - 1, choice->lastPage - 1); });
        return savePdf(desktop, files, choice->pdfFile, pdf);
    }
    bool printed = false;
    forms::withWidgets(desktop, [&] {
        QPrinter printer{QPrinter::HighResolution};
        printer.setDocName(QString::fromStdString(title));
        printer.setPrinterName(QString::fromStdString(choice->printer));
        printer.setCopyCount(choice->copies);
        pages.choosePaper(printer);
        // Moves the painter's origin from the printable area to the corner of the sheet, so that
        // positions do not depend on the printer's own margins.
        printer.setFullPage(true);
        // Nothing is painted on an invalid printer; it ends in the same warning as a failed print.
        printed = printer.isValid() && pages.print(printer, choice->firstPage - 1, choice->lastPage - 1);
    });
    if (!printed) desktop.message("A impressora não aceitou o documento", {.icon = forms::Icon::warning});
    return printed;
}

/// The count of pages once it is known: until then the rest are laid out behind the first.
std::string countOf(const Pages& pages) {
    const std::optional<int> count = pages.knownCount();
    if (!count) return "… páginas";
    return format("{} página{}", *count, *count == 1 ? "" : "s");
}

enum class PdfPages { all, first };

// For the first page alone count() is not called, as it would lay out the whole report.
std::string pdfOf(const Report& report, PdfPages wanted) {
    const Pages pages = paginate(report);
    return pdfOf(pages, report.name, 0, wanted == PdfPages::first ? 0 : pages.count() - 1);
}

}  // namespace

void preview(forms::Desktop& desktop, const os::FileSystem& files, const Report& report) {
    using forms::Icon;
    constexpr double zoomStep = 1.25;
    // Short reports are laid out whole before they show, so that their count is there from the start.
    constexpr int pagesBeforeShowing = 5;
    const Pages pages = paginate(report);
    pages.layOutMore(pagesBeforeShowing);
    // Null until the function given to embed has made the view; zoom needs it set. Like pages, it
    // is declared before the form, whose callbacks hold both by reference.
    PageView* view = nullptr;
    const auto zoom = [&](double factor) { forms::withWidgets(desktop, [&] { view->zoom(factor); }); };
    const auto print = [&] { chooseAndPrint(desktop, files, pages, report.name); };

    forms::Form form{desktop, "preview", report.name};
    form.fullScreen();
    forms::embed(
        form, [&] { return view = new PageView{pages}; }, [&] { return pages.text(); })
        .onKey(forms::Key::enter, print);
    auto& buttons = form.buttons();
    buttons.label([&] { return countOf(pages); }).tone(forms::Tone::muted);
    // The factor 1 / 1.25 = 0.8 exactly undoes one step of enlarging.
    buttons.button("&Reduzir", Icon::zoomOut, [&] { zoom(1 / zoomStep); }).shortcut(forms::keyOf('-')).unchecked();
    buttons.button("&Ampliar", Icon::zoomIn, [&] { zoom(zoomStep); }).shortcut(forms::keyOf('+')).unchecked();
    buttons.button("&Imprimir", Icon::print, print).shortcut(forms::ctrl('P')).unchecked().primary();
    form.closeButton();
    form.run();
}

bool sendToPrinter(forms::Desktop& desktop, const os::FileSystem& files, const Report& report) {
    // The temporary Pages lives until the whole call has returned, so the reference to it holds
    // throughout.
    return chooseAndPrint(desktop, files, paginate(report), report.name);
}

std::string toPdf(const Report& report) {
    return pdfOf(report, PdfPages::all);
}

std::string firstPageToPdf(const Report& report) {
    return pdfOf(report, PdfPages::first);
}

}  // namespace orvak::print
