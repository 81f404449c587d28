/*
 * Shows the log of suppliers' notes in a grid, with buttons to download more and to draw the DANFE
 * of the note under the cursor. Both entry points run the same SupplierScreen; the Purpose they
 * pass picks the columns, the first focus and whether a download that recorded notes closes the
 * form. The line below the grid follows the cursor with the note's folder, and shows the key in
 * hand while a download runs.
 */
#include "events/supplier_screens.h"

#include "data/tables/nfexml.h"
#include "events/fields.h"
#include "events/supplier_notes.h"
#include "fiscal/senders/distribution.h"
#include "lookups/engine/table_rows.h"
#include "platform/base/text.h"
#include "platform/os/shell.h"

namespace orvak::events {
namespace {

namespace log = data::nfexml;
using common::Station;
using senders::Distribution;

constexpr const char* folderPrefix = "Pasta do xml->";

enum class Purpose { download, browse };

class SupplierScreen {
public:
    SupplierScreen(Station& station, Purpose purpose, std::string id, std::string title)
        : station_{station},
          purpose_{purpose},
          rows_{Distribution{station}.openLog()},
          form_{station.desktop(), std::move(id), std::move(title)} {
        rows_.last();
        addGrid();
        place_ = &form_.label("").named("clxml").tone(forms::Tone::muted);
        // The key of the document being handled. Kept out of sight: notes are only ever fetched in turn.
        form_.text("Informe Chave da Nota", key_, keyLength).named("chave").hide().disable();
        auto& buttons = form_.buttons();
        auto& fetch = buttons.button("Baixar XML de Fornecedor", forms::Icon::download, [this] { download(); });
        buttons.button("Gerar Danfe", forms::Icon::print, [this] { showDanfe(); });
        form_.closeButton("Encerrar");
        if (purpose == Purpose::download) fetch.primary().focus();
    }

    void run() { form_.run(); }

private:
    void addGrid() {
        // Where the note under the cursor lies, whatever put it there: a move, a download, another station.
        auto& grid = form_.grid(rows_).lines(12).onCurrentRow([this] { showFolder(); });
        const auto add = [&](std::string header, const tables::TextField& field) -> forms::TextField& {
            return grid.text(std::move(header), rows_.field(field), field.width);
        };
        add("Chave", log::infnfe_id).width(keyLength);
        add("Razao Social", log::em_xnome).width(28);
        // One heading stands for two fields: the download screen shows the `cNF` code, the
        // browsing screen the note's number `nNF`.
        add("Nota", purpose_ == Purpose::download ? log::ide_cnf : log::ide_nnf);
        add("Dt. Emissao", log::ide_demi);
        add("Mod", log::ide_mod);
        add("Operacao", log::ide_natop).width(16);
        if (purpose_ == Purpose::browse) grid.number("Valor", rows_.field(log::unit), "9,999,999.99");
    }

    void showFolder() {
        // With no note under the cursor, as when the log emptied meanwhile, none is named.
        if (!rows_.hasRow()) {
            place_->set("");
            return;
        }
        const std::string filed = trim(rows_.current()[log::inf_infcpl]);
        // A row that names no folder of its own is shown with the distribution folder.
        place_->set(folderPrefix + (filed.empty() ? Distribution::folder().text() : filed));
    }

    void download() {
        const auto result = downloadSupplierNotes(station_, [this](const std::string& key) {
            // The cursor moves first, because its move can set the line below to the row's folder,
            // which the key then replaces.
            rows_.last();
            key_ = key;
            place_->set(folderPrefix + key);
            // The download runs inside the button's handler, so the repaint is what shows the key
            // while it is under way.
            station_.desktop().repaint();
        });
        // Done before the result is looked at, so that notes logged ahead of a failure are on show
        // too.
        rows_.last();
        if (!station_.succeeded(result)) return;
        if (result->awaited > 0) {
            station_.tell(format("{} nota(s) ainda sem o XML completo. Tente baixar mais tarde.", result->awaited));
        }
        if (result->recorded > 0 && purpose_ == Purpose::download) form_.close();
    }

    void showDanfe() {
        // With an empty log the row has no key, and exportSupplierDanfe refuses it.
        const auto pdf = exportSupplierDanfe(station_, rows_.current());
        // succeeded also tells the operator of a failure, so the answer of the outer call is not
        // needed.
        if (station_.succeeded(pdf)) station_.succeeded(station_.shell().openDocument(*pdf));
    }

    Station& station_;
    Purpose purpose_;
    lookups::TableRows rows_;
    forms::Form form_;
    // Null until the constructor has added the label; showFolder and download use it without a
    // test.
    forms::Label* place_ = nullptr;
    std::string key_;
};

}  // namespace

void showSupplierDownload(Station& station) {
    SupplierScreen{station, Purpose::download, "baixaxml", "Baixar XML Forncedor "}.run();
}

void showSupplierNotes(Station& station) {
    SupplierScreen{station, Purpose::browse, "bx1", "Notas dos Fornecedores"}.run();
}

}  // namespace orvak::events
