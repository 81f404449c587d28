#include "platform/print/engine/paper_output.h"

#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/print/output.h"

namespace orvak::print {

std::string pdfOf(const Pages& pages, const std::string& title) {
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    QPdfWriter writer{&file};
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator("ORVAK-e");
    pages.choosePaper(writer);
    pages.print(writer, 0, pages.count() - 1);
    return file.data().toStdString();
}

bool chooseAndPrint(const Pages& pages, const std::string& title, QWidget* parent) {
    QPrinter printer{QPrinter::HighResolution};
    printer.setDocName(QString::fromStdString(title));
    pages.choosePaper(printer);
    QPrintDialog dialog{&printer, parent};
    dialog.setMinMax(1, pages.count());
    if (dialog.exec() != QDialog::Accepted) return false;

    printer.setFullPage(true);
    const int first = std::clamp(printer.fromPage(), 1, pages.count());
    const int last = printer.toPage() == 0 ? pages.count() : std::clamp(printer.toPage(), first, pages.count());
    return pages.print(printer, first - 1, last - 1);
}

std::string toPdf(const Report& report) {
    return pdfOf(Pages{report}, report.name);
}

bool sendToPrinter(forms::Desktop&, const Report& report) {
    return chooseAndPrint(Pages{report}, report.name, QApplication::activeWindow());
}

}  // namespace orvak::print
