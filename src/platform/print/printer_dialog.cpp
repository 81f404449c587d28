#include "platform/print/printer_dialog.h"

#include <random>
#include <tuple>

#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/os/file_system.h"

namespace orvak::print {
namespace {

constexpr char pdfDestination[] = "Arquivo PDF";
constexpr int longestPath = 254;
constexpr int mostCopies = 99;
constexpr int pageDigits = 4;

constexpr std::string_view pdfExtension = ".pdf";

/// The file that the typed name means: one that does not end in ".pdf" gets it.
os::Path pdfNamed(const std::string& typed) {
    const os::Path file{typed};
    if (lower(file.extension()) == pdfExtension) return file;
    return os::Path{file.text() + std::string{pdfExtension}};
}

/// Empty when the choice can be printed.
std::string problemWith(const os::FileSystem& files, const PrintChoice& choice, bool toPdf, int pageCount) {
    if (toPdf) {
        if (std::string problem = problemWithPdf(files, choice.pdfFile); !problem.empty()) return problem;
    }
    if (choice.copies < 1 || choice.copies > mostCopies) return "Número de cópias inválido";
    if (choice.firstPage < 1 || choice.firstPage > choice.lastPage || choice.lastPage > pageCount) {
        return format("Informe páginas de 1 a {}", pageCount);
    }
    return {};
}

}  // namespace

// What is judged is the file that would be written, wherever the links on the way lead.
std::string problemWithPdf(const os::FileSystem& files, const std::string& typed) {
    if (isBlank(typed)) return "Informe o arquivo PDF";
    const os::Path file = pdfNamed(typed);
    for (const std::string& name : file.names()) {
        if (os::isDeviceName(name)) {
            return format("{} é o nome de um dispositivo do Windows, não de um arquivo: informe outro nome",
                          upper(trimRight(name.substr(0, name.find('.')))));
        }
        if (!os::holdsOnlyWindowsCharacters(name)) {
            return format(
                "{} tem caracteres que o Windows não aceita em nomes de arquivo (* ? \" < > |): informe "
                "outro nome",
                name);
        }
    }
    const os::Path target = files.resolved(file);
    for (const os::Path& named : {os::Path{typed}, target}) {
        if (os::isProgramFileName(named)) {
            return format("{} é um arquivo de dados ou de configuração do sistema: informe outro nome", named.name());
        }
    }
    if (files.inDataFolder(file)) {
        return format("A pasta {} guarda os dados do sistema: grave o PDF em outra pasta", target.parent());
    }
    // A link, hard or symbolic, is the file itself under another name, wherever it lies.
    if (const std::optional<os::Path> kept = files.keptFileReachedAs(file)) {
        return format("{} é um arquivo de dados ou de configuração do sistema: informe outro nome", kept->name());
    }
    if (files.isFolder(file)) return format("{} é uma pasta: informe o nome do arquivo", file);
    // The PDF is built beside its place under a name of its own, which a failure there would name instead.
    if (const os::Path folder = files.absolute(file).parent(); !files.isFolder(folder)) {
        if (files.exists(folder)) return format("{} não é uma pasta: grave o PDF em outra pasta", folder);
        return format("A pasta {} não existe: grave o PDF em outra pasta", folder);
    }
    return {};
}

bool savePdf(forms::Desktop& desktop, const os::FileSystem& files, const std::string& file, std::string_view pdf) {
    // The name was judged before the question; a link may have taken it since.
    if (std::string problem = problemWithPdf(files, file); !problem.empty()) {
        desktop.message(problem, {.icon = forms::Icon::warning});
        return false;
    }
    const os::Path target = files.resolved(pdfNamed(file));
    // A short new name beside it, since the name typed may be as long as the folder allows.
    const os::Path aside = target.parent() / format("~{:08x}.pdf", std::random_device{}());
    try {
        {
            os::File written = files.open(aside, os::OpenMode::createNew);
            written.write(0, pdf);
            written.sync();
        }
        files.rename(aside, target);
    } catch (const Error& failure) {
        std::ignore = files.tryRemove(aside);
        desktop.message(failure.message(), {.icon = forms::Icon::warning});
        return false;
    }
    // Where it went, as the backup says where its archive went: the name typed may have been short of its folder.
    desktop.message(format("PDF gravado em {}", target));
    return true;
}

std::optional<PrintChoice> askHowToPrint(forms::Desktop& desktop, const os::FileSystem& files,
                                         const std::vector<std::string>& printers, int pageCount) {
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
        const std::string problem = problemWith(files, choice, destination == pdf, pageCount);
        if (!problem.empty()) return desktop.message(problem, {.icon = forms::Icon::warning});
        if (destination == pdf) {
            const os::Path file = pdfNamed(choice.pdfFile);
            // Where the name is a link, the question names the file that would be replaced; Enter alone keeps it.
            const os::Path target = files.resolved(file);
            const os::Path& replaced = target == files.absolute(file) ? file : target;
            if (files.exists(file) && !desktop.confirm(format("O arquivo {} já existe. Deseja substituí-lo?", replaced),
                                                       {.preset = forms::Answer::no})) {
                return;
            }
            choice.pdfFile = file.text();
        }
        form.accept();
    };
    form.buttons().button("Imprimir", forms::Icon::print, print).primary();
    form.closeButton("Cancelar");
    if (!form.run()) return std::nullopt;

    if (destination != pdf) choice.printer = destinations[static_cast<std::size_t>(destination)];
    return choice;
}

}  // namespace orvak::print
