#include "platform/print/printer_dialog.h"

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::print {
namespace {

constexpr char pdfDestination[] = "Arquivo PDF";
constexpr int longestPath = 254;
constexpr int mostCopies = 99;
constexpr int pageDigits = 4;

/// Empty when the choice can be printed.
std::string problemWith(const PrintChoice& choice, bool toPdf, int pageCount) {
    if (toPdf && isBlank(choice.pdfFile)) return "Informe o arquivo PDF";
    if (choice.copies < 1 || choice.copies > mostCopies) return "Número de cópias inválido";
    if (choice.firstPage < 1 || choice.firstPage > choice.lastPage || choice.lastPage > pageCount) {
        return format("Informe páginas de 1 a {}", pageCount);
    }
    return {};
}

}  // namespace

std::optional<PrintChoice> askHowToPrint(forms::Desktop& desktop, const std::vector<std::string>& printers,
                                         int pageCount) {
    std::vector<std::string> destinations = printers;
    destinations.emplace_back(pdfDestination);
    const int pdf = static_cast<int>(destinations.size()) - 1;
    int destination = 0;
    PrintChoice choice{.lastPage = pageCount};

    forms::Form form{desktop, "imprimir", "Imprimir"};
    form.dropDown("Impressora", destination, destinations).named("impressora");
    form.text("Arquivo PDF", choice.pdfFile, longestPath).named("arquivo").visibleWhen([&] {
        return destination == pdf;
    });
    form.integer("Cópias", choice.copies, 2).named("copias");
    auto& range = form.row();
    range.integer("Da página", choice.firstPage, pageDigits).named("de");
    range.integer("Até a página", choice.lastPage, pageDigits).named("ate");
    range.label(format("de {}", pageCount)).tone(forms::Tone::muted);
    const auto print = [&] {
        const std::string problem = problemWith(choice, destination == pdf, pageCount);
        if (problem.empty()) {
            form.accept();
        } else {
            desktop.message(problem, {.icon = forms::Icon::warning});
        }
    };
    form.buttons().button("Imprimir", forms::Icon::print, print).primary();
    form.closeButton("Cancelar");
    if (!form.run()) return std::nullopt;

    if (destination != pdf) choice.printer = destinations[static_cast<std::size_t>(destination)];
    return choice;
}

}  // namespace orvak::print
