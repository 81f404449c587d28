#include "maintenance/purge/maintenance_panel.h"

#include <memory>

#include "common/day/day_guards.h"
#include "common/screens/viewers.h"
#include "common/station/station.h"
#include "data/tables/entra.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "platform/base/local_time.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/os/shell.h"
#include "platform/print/text_pdf.h"

namespace orvak::maintenance {
namespace {

using tables::Row;
namespace entra = data::entra;
namespace saida = data::saida;
namespace notasaid = data::notasaid;

constexpr std::string_view inventoryText = "INVENTA.TXT";
constexpr std::string_view inventoryPdf = "INVETA1.PDF";
/// The inventory printed as text: some hundred thousand lines at the most. A larger file is no such print.
constexpr std::uint64_t largestInventoryText = 64 << 20;
constexpr std::string_view printBatch = "IMPRESSAO1.BAT";
// An entry line read from a remittance archive carries the first seven characters of its name.
constexpr std::size_t remittanceNameLength = 7;
// `tipo1` of a sale left pending.
constexpr std::string_view pendingKind = "P";

/// "PDF CREADORE": the inventory that the inventory screens print, as a PDF on screen.
void showInventoryPdf(const common::Station& station) {
    const os::Path folder = station.folders().company;
    const Result<std::string> text = station.files().tryRead(folder / std::string{inventoryText}, largestInventoryText);
    if (!station.succeeded(text)) return;
    const os::Path pdf = folder / std::string{inventoryPdf};
    station.files().replace(pdf, print::textToPdf(*text));
    common::showPdfFile(station, pdf);
}

}  // namespace

std::vector<RemittanceArchive> remittanceArchives(const common::Station& station) {
    std::vector<RemittanceArchive> found;
    for (const os::Path& archive : station.files().plainFiles(os::Path{remittanceFolder} / "R*.ZIP")) {
        const Date date = localTime(station.files().modified(archive)).date;
        found.push_back({upper(archive.name().substr(0, remittanceNameLength)), date});
    }
    return found;
}

Result<std::vector<RemittanceArchive>> dateRemittanceEntries(const common::Station& station) {
    Result<tables::Table> entries = station.file(entra::table).openExclusive();
    if (!entries) return entries.error();
    // The table in exclusive use holds off a store's closing, whose put-back would undo the dates.
    if (Result<void> inPlace = common::requireDayInPlace(station); !inPlace) return inPlace.error();
    const std::vector<RemittanceArchive> archives = remittanceArchives(station);
    if (archives.empty()) return archives;
    for (const Row& line : entries->rows().toVector()) {
        const std::string number = trim(line[entra::n_fiscal]);
        const auto archive = std::ranges::find(archives, number, &RemittanceArchive::number);
        if (archive == archives.end()) continue;
        entries
            ->update(line, [&](Row& row) { row.set(entra::dataen, archive->date).set(entra::dt_alt, archive->date); })
            .orThrow();
    }
    return archives;
}

Result<void> clearSettledPendingMarks(const common::Station& station) {
    tables::Table items = station.open(saida::table);
    if (Result<void> inPlace = common::requireDayInPlace(station); !inPlace) return inPlace.error();
    for (const Row& header : station.open(notasaid::table).rows()) {
        if (header[notasaid::tipo1] == pendingKind) continue;
        const std::string number = header[notasaid::nota];
        std::vector<Row> marked;
        for (const Row& item : items.from(saida::byNotaCliente, {number, header[notasaid::cliente]})) {
            if (item[saida::nota] != number) break;
            if (!isBlank(item[saida::situacao])) marked.push_back(item);
        }
        for (const Row& item : marked) {
            if (Result<void> cleared = items.update(item, [](Row& row) { row.clear(saida::situacao); }); !cleared) {
                return cleared;
            }
        }
    }
    return {};
}

Result<void> printTextFile(const common::Station& station) {
    return station.shell().startBatch(station.folders().company / std::string{printBatch});
}

void showMaintenancePanel(common::Station& station) {
    // It leaves free the screen that opened it.
    struct Panel {
        explicit Panel(forms::Desktop& desktop) : form{desktop, "pdfcreador", "Form1"} {}
        forms::Form form;
        std::string dated;
    };
    const auto panel = std::make_shared<Panel>(station.desktop());
    Panel* self = panel.get();
    forms::Form& form = panel->form;
    form.label([self] { return self->dated; });
    forms::Panel& buttons = form.row();
    buttons.button("PDF CREADORE", [&station] { showInventoryPdf(station); });
    // Kept out of sight, as it always was; the method stays for those who call it.
    buttons.button("Imprimir Arquivo Texto", [&station] { station.succeeded(printTextFile(station)); }).visibleWhen([] {
        return false;
    });
    // The archives dated stay on show, one a line, until the user closes the panel.
    buttons.button("Acerto de Remessa", [&station, self] {
        const Result<std::vector<RemittanceArchive>> archives = dateRemittanceEntries(station);
        if (!station.succeeded(archives)) return;
        self->dated.clear();
        for (const RemittanceArchive& archive : *archives) {
            self->dated += format("Remessa {} Data {}\n", archive.number, archive.date.toString());
        }
    });
    buttons.button("Acertar  Pendencia", [&station, self] {
        if (station.succeeded(clearSettledPendingMarks(station))) self->form.close();
    });
    form.openAbove(panel);
}

}  // namespace orvak::maintenance
