/*
 * Shows the text report and PDF files in full-screen forms, and starts the calculator. Each viewer
 * reads its whole file, hands the content to a form and stays in `run` until the user leaves. The
 * ways to a PDF share one form and differ in how the file is found and in the screen's name.
 */
#include "common/screens/viewers.h"

#include "common/printer/hand_off.h"
#include "platform/base/encoding.h"
#include "platform/forms/file_dialog.h"
#include "platform/forms/form.h"
#include "platform/os/shell.h"
#include "platform/print/control_codes.h"

namespace orvak::common {
namespace {

constexpr std::string_view pdfTitle = "Abrir arquivo do PDF";

void showPdf(const Station& station, const std::string& screen, const os::Path& file) {
    forms::Form form{station.desktop(), screen, std::string{pdfTitle}};
    form.fullScreen();
    form.viewer().pdf(station.files().read(file));
    form.closeButton("sair");
    form.run();
}

}  // namespace

void showTextReport(const Station& station, std::string_view title) {
    // The report is stored as Windows-1252 bytes, so it is converted before its codes are
    // stripped; the bytes C7 C3, for example, become "ÇÃ".
    const std::string text = fromWindows1252(station.files().read(station.folders().textReport()));

    forms::Form form{station.desktop(), "reltela", std::string{title}};
    form.fullScreen();
    // Only the shown text loses its printer codes; the file itself keeps them.
    form.viewer().named("texto").text(print::control::strip(text));
    form.legend(forms::Key::f2, "F2  -  PARA IMPRESSÃO", [&station] { choosePrinterPort(station); });
    form.run();
}

void showOrderPdf(const Station& station) {
    showPdfFile(station, station.folders().company / "PEDIDO.PDF");
}

void showPdfFile(const Station& station, const os::Path& file) {
    showPdf(station, "formpdf", file);
}

void chooseAndShowPdf(const Station& station) {
    forms::FileDialog dialog;
    dialog.title = "ArQUIVOS de PDF (*.PDF)";
    dialog.folder = station.folders().company;
    dialog.patterns = "*.pdf";
    // Leaving the dialog with Esc gives no file, and then no viewer opens.
    if (const auto file = forms::chooseFile(station.desktop(), station.files(), dialog)) {
        showPdf(station, "formpdf1", *file);
    }
}

void startCalculator(const Station& station) {
    os::Command calculator;
    calculator.program = "calc.EXE";
    station.succeeded(station.shell().start(calculator));
}

}  // namespace orvak::common
