#include "demo/print_batches.h"

#include <filesystem>

#include "platform/base/format.h"

namespace orvak::demo {
namespace {

/// Each copies the print file of the folder that it is started in, as a real one sends it to the printer.
constexpr const char* standIns[] = {"IMPRESSAO.BAT", "IMPRESSAO1.BAT", "IMPR.EXE"};

/// The script of the stand-in `name`, started in the company folder; `printed` is the folder of prints from there.
/// The program writes a text print into teste.txt and a label printer's stream into CODBARRA, and starts the batch
/// right after: the newer of the two is the one it was handed.
std::string scriptOf(std::string_view name, const std::string& printed) {
    const std::string_view stem = name.substr(0, name.find('.'));
    return format(R"(#!/bin/sh
# Stands in for the printer of the demonstration: keeps the print file of this folder that the program wrote last,
# teste.txt or CODBARRA, as the next numbered file of the folder {1}.
folder='{1}'
file=$(ls -t teste.txt CODBARRA 2>/dev/null | head -n 1)
if [ -z "$file" ]; then
    echo "{0}: nada para imprimir: a pasta não tem teste.txt nem CODBARRA" >&2
    exit 1
fi
mkdir -p "$folder"
number=$(($(ls "$folder" | wc -l) + 1))
cp "$file" "$folder/$(printf %04d "$number")-{0}.txt"
)",
                  stem, printed);
}

}  // namespace

void installPrintStandIns(const common::Station& station) {
    namespace fs = std::filesystem;
    const os::Path printed{printedFolder};
    station.files().makeFolder(printed);
    const fs::path company = station.files().nativePath(station.folders().company);
    // Relative, so that the installation's folder may be moved.
    const std::string fromCompany = fs::relative(station.files().nativePath(printed), company).string();
    for (const char* name : standIns) {
        const os::Path batch = station.folders().company / name;
        station.files().write(batch, scriptOf(name, fromCompany));
        fs::permissions(station.files().nativePath(batch), fs::perms::owner_exec, fs::perm_options::add);
    }
}

}  // namespace orvak::demo
