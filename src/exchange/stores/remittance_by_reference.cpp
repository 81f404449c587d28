/*
 * Enters goods for a store by reference, colour and size, and packs them as a remittance.
 * SizeGridEditor runs the typing and calls back through rules(): acceptReference and acceptColour
 * prepare the line, checkSize looks for the product, and post stores the line. grid_ is the
 * working copy of the workstation's grid table, and save writes it back whole after each change,
 * so an unfinished remittance survives closing the screen. finish turns the grid into lines under
 * product codes and packs them, and empties the grid only when the pack has succeeded.
 */
#include "exchange/stores/remittance_by_reference.h"

#include <algorithm>
#include <array>

#include "common/settings/switches.h"
#include "common/stock/garment_code.h"
#include "data/tables/config.h"
#include "data/tables/envio.h"
#include "data/tables/estoque.h"
#include "data/tables/familia.h"
#include "data/tables/remessa.h"
#include "data/tables/tmpeti.h"
#include "exchange/stores/remittance.h"
#include "exchange/table_moves.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/forms/row_source.h"
#include "stock/production/garment_check.h"
#include "stock/production/order_lines.h"
#include "stock/production/size_grid_editor.h"

namespace orvak::exchange {
namespace {

using common::Station;
using forms::Key;
using tables::Row;
using namespace stock::production;
namespace envio = data::envio;
namespace estoque = data::estoque;
namespace familia = data::familia;

/// A remittance keeps eleven sizes.
constexpr int remittanceSizes = 11;
/// The sizes whose quantity cells in the grid take the focus.
constexpr std::array focusedQuantities{3, 8, 11};

/// The keys that go back from a size, storing the line: none from the first; Left and Up from the second and the
/// third; Left and F6 from the others.
bool stepsBack(int slot, Key key) {
    // Slots count from 0 while the fields on the screen count from 1. Up in Q3 (slot 2) therefore
    // goes back to Q2, but in Q4 (slot 3) it does not, and F6 is the key that returns to Q3.
    constexpr int firstOfLeftAndF6 = 3;
    if (slot == 0) return false;
    if (slot < firstOfLeftAndF6) return key == Key::left || key == Key::up;
    return key == Key::left || key == Key::f6;
}

/// `<computador>ENVIOX.dbf`: the grid of this workstation, which outlives the screen.
tables::TableFile gridFile(const Station& station) {
    std::string workstation = trim(station.config()[data::config::computador]);
    if (workstation.empty()) workstation = "00";
    // The workstation's number is a setting: `.\` would make the grid another table.
    const tables::TableFile grid{station.files(),
                                 os::entryIn(station.folders().company, workstation + "ENVIOX.dbf").value()};
    // The table is made on first use, so callers can open what this returns without testing for
    // it. Workstation 01 gets 01ENVIOX.dbf.
    if (!grid.exists()) grid.create(envio::table.fields);
    return grid;
}

// The callbacks given to the form and the editor capture this, so the object has to stay where it
// was built for as long as the form is in use.
class RemittanceByReference {
public:
    explicit RemittanceByReference(Station& station)
        : station_{station},
          form_{station.desktop(), "lancaen", "Lançar Entrada por Referência  do  Servidor para a Loja "},
          grid_{rowsWhere(gridFile(station).open())},
          store_{station.terminal()},
          reference_{station.open(familia::table).blank()} {
        auto& banner = form_.banner();
        banner.label("Lançar Entrada");
        banner.label("Por Referência");
        form_.row().masked("Terminal", store_, "99");
        // The editor is built here and not in the initialiser list, so that its fields come after
        // the banner and the terminal row.
        editor_.emplace(station_, form_, form_.group(), rules());
        editor_->escapeHint() = "Esc - ENCERRAR LANÇAMENTO";
        // Before a line's sizes, Esc finishes the remittance from the colour as from the reference.
        editor_->referenceField().onKey(Key::escape, [this] { finish(); });
        editor_->colourField().onKey(Key::escape, [this] { finish(); });
        // lines_ is still null when this handler is made; it is read when F7 is pressed, after the
        // constructor has set it.
        editor_->referenceField().onKey(Key::f7, [this] {
            if (isBlank(editor_->line().reference)) return lines_->focus();
            station_.tell("Para navegar grade o campo ref tem que estar em branco");
        });
        auto& lines = form_.grid(gridRows_).lines(6);
        lines_ = &lines;
        // Browsing only looks: the next key, whichever it is, gives the reference field back.
        lines.named("Grid1").canEnter([this] { return isBlank(editor_->line().reference); });
        lines.onEnter([this] { editor_->escapeHint() = "Esc - Sair da Grade"; });
        lines.onAnyKey([this](Key) {
            leaveGrid();
            return true;
        });
        lines.onKey(Key::escape, [this] { leaveGrid(); });
        addColumns(lines);
        form_.legend(Key::f2, "F2 - TABELA DE SISTEMA");
        form_.legend(Key::f4, "F4 - CANCELAR ITEM DA GRADE");
        form_.legend(Key::f7, "F7 - NAVEGAR NOS ITENS DA GRADE");
    }

    void run() {
        // The grid has at least one row while the screen is open. A blank row stands for an empty
        // grid, and post fills it with the first line.
        if (grid_.empty()) grid_.push_back(Row{envio::table});
        form_.run();
    }

private:
    /// Reference, colour, description and price, then each size's label and quantity; only some cells take the focus.
    void addColumns(forms::Grid& lines) {
        addLineHead(lines, gridRows_, {envio::ref, envio::cor, envio::tipo, envio::prazo});
        // The table's columns count sizes from 1, so slot here is one more than the slot in
        // SizeLine and in the editor's callbacks.
        for (int slot = 1; slot <= remittanceSizes; ++slot) {
            lines.text(format("Ta.{}", slot), lineText(gridRows_, envio::tamN[slot]), envio::tamN[slot].width).skip();
            auto& quantity = lines.number(slot == 4 ? "Qu. 4" : format("Qu.{}", slot),
                                          lineNumber(gridRows_, envio::qtdN[slot]), "9999");
            if (std::ranges::find(focusedQuantities, slot) == focusedQuantities.end()) quantity.skip();
        }
    }

    void leaveGrid() {
        editor_->escapeHint() = "Esc - ENCERRAR LANÇAMENTO";
        editor_->referenceField().focus();
    }

    // Fits the shared size editor to a remittance. Sizes and totals stop at eleven, a stored line
    // goes to the grid table through post, and quantityColumn turns the editor's slot 0 into
    // column 1 of envio.
    SizeGridRules rules() {
        return {
            .acceptReference = [this](SizeLine& line) { return acceptReference(line); },
            .acceptColour = [this](SizeLine& line) { return acceptColour(line); },
            .checkSize = [this](const SizeLine& line, int slot) { return checkSize(line, slot); },
            .post = [this](const SizeLine& line) { return post(line); },
            .cancel = [this](const SizeLine& line) { cancel(line); },
            .totals = [this] { return totalsOf(grid_); },
            .colourList = [this] { return reference_[familia::cores]; },
            // A line given up keeps what its sizes left with Enter stored: a quantity refused stays out of it.
            .stepsBack = [](int slot, Key key) { return stepsBack(slot, key); },
            .escape = EscapeInSize::dropsLine,
            .hintAfterEscape = "Esc - ENCERRAR LANÇAMENTO",
            .totalPicture = "9999",
            .totalSlots = remittanceSizes,
            .quantityColumn = [](int slot) -> const tables::NumberField& { return envio::qtdN[slot + 1]; },
        };
    }

    std::optional<std::string> acceptReference(SizeLine& line) {
        if (isBlank(line.reference)) return "Referencia Invalida";
        const std::optional<Row> found = station_.open(familia::table).find(familia::byCodigo, line.reference);
        if (!found) return "Referencia não Cadastrada";
        SizeLabels labels = labelsOf(*found);
        // Sizes past the eleventh are blanked before firstSize looks, so a reference whose sizes
        // all lie beyond it is refused as having none.
        for (std::size_t slot = remittanceSizes; slot < labels.size(); ++slot) labels[slot].clear();
        if (!firstSize(labels)) return "Referencia sem tamanho invalida";
        if (isBlank(left(found->padded(familia::cores), 1))) return "Referencia sem cor invalida";
        // reference_ and the line change only after the checks have passed, so a refused reference
        // leaves both as they were. acceptColour and the colour list read reference_ afterwards.
        reference_ = *found;
        line.description = (*found)[familia::desc];
        line.price = (*found)[familia::preco];
        line.labels = labels;
        // The quantities start from nothing here, and acceptColour brings them back when the grid
        // already has this reference and colour.
        line.quantities = {};
        return std::nullopt;
    }

    std::optional<std::string> acceptColour(SizeLine& line) {
        const std::string colour = trim(line.colour);
        if (colour.empty() || !contains(reference_[familia::cores], colour)) return "Cor Invalida";
        if (Row* kept = findLine(grid_, line.reference, line.colour)) {
            station_.tell("Referência e cor ja cadastrada sistema liberando para alteração");
            // Only the quantities come from the grid; price, description and labels stay as just
            // read from the reference, and the next post writes them over the older ones.
            line.quantities = lineOf(*kept).quantities;
            return std::nullopt;
        }
        // A new line is in the grid from its colour on, with no pieces until a size is stored.
        (void)post(line);
        return std::nullopt;
    }

    // Builds the product code from reference, size and colour, and finds the product under it. The
    // msemcor switch goes into the code, so this lookup and the list of missing products in
    // remittanceLines must pass the same one.
    std::optional<Row> productOf(const SizeLine& line, int slot) const {
        const std::string code =
            common::garmentCode(line.reference, line.labels[slot], line.colour, station_.switches().msemcor);
        return station_.open(estoque::table).find(estoque::byCodigo, code);
    }

    // Returns the text to show when the garment is refused, or nothing when the size may be
    // stored. Stepping back stores a line without passing here, so remittanceLines has to look
    // each product up again.
    std::optional<std::string> checkSize(const SizeLine& line, int slot) const {
        const Result<Row> product = pricedGarment(station_, line, slot, unstockedGarmentMessageAt(slot));
        if (!product) return product.error().what();
        return std::nullopt;
    }

    // Looks first for the row with this reference and colour, then for a blank row, and adds a row
    // when there is neither. Storing the same line again therefore changes its row and makes no
    // second one.
    bool post(const SizeLine& line) {
        Row* row = findLine(grid_, line.reference, line.colour);
        if (row == nullptr) row = findLine(grid_, "", "");
        // Adding a row may move the others in memory, so a pointer obtained from findLine must not
        // be kept across a call to post.
        if (row == nullptr) row = &grid_.emplace_back(envio::table);
        // The dates are set on each store, so a line begun on an earlier day and changed today
        // carries today's date.
        row->set(envio::emp, station_.emp()).set(envio::data, station_.day()).set(envio::dt_alt, station_.day());
        writeLine(*row, line);
        save();
        return true;
    }

    void cancel(const SizeLine& line) {
        if (!station_.ask("Confirma excluir registro", common::Proposed::no)) return;
        std::erase_if(grid_, [&](const Row& row) {
            return row[envio::ref] == trim(line.reference) && row[envio::cor] == trim(line.colour);
        });
        // Puts the blank row back after the last line is cancelled, as run does on opening.
        if (grid_.empty()) grid_.push_back(Row{envio::table});
        save();
    }

    // Rewrites the whole table from grid_, so the file follows the cancelled rows as well as the
    // changed ones.
    void save() {
        tables::Table kept = gridFile(station_).openExclusive().value();
        replaceRows(kept, grid_);
    }

    /// The lines of the grid, under the products' own codes; those that have vanished are named to the user.
    std::vector<Row> remittanceLines(const tables::Table& lines) const {
        std::vector<Row> made;
        std::string missing;
        for (const Row& row : grid_) {
            const SizeLine line = lineOf(row);
            for (int slot = 0; slot < remittanceSizes; ++slot) {
                // Quantities of zero or less make no line, nor does a quantity under a size
                // without a label. A line with 5 in P and 0 in M gives one remittance line.
                if (line.quantities[slot] <= 0 || !hasSize(line.labels, slot)) continue;
                const std::optional<Row> product = productOf(line, slot);
                // A vanished product doesn't stop the remittance: its code is collected, the other
                // sizes go on, and the user is told once at the end.
                if (!product) {
                    missing += " " + common::garmentCode(line.reference, line.labels[slot], line.colour,
                                                         station_.switches().msemcor);
                    continue;
                }
                made.push_back(remittanceLine(station_, lines, *product, line.quantities[slot]));
            }
        }
        if (!missing.empty()) station_.tell("Produtos que não existem mais no estoque e não vão na remessa:" + missing);
        return made;
    }

    /// Older installations may keep `remessa` or the line table with codes too short for a size and colour.
    std::optional<std::string> narrowTable() const {
        const auto narrow = [](const tables::Table& table) {
            const tables::Column* code = table.layout().find(data::remessa::codigo);
            // A table without the column counts as too narrow, and so does one of width 13, since
            // the declared column is wider.
            return code == nullptr || code->width < data::remessa::codigo.width;
        };
        if (narrow(station_.open(data::remessa::table))) return "Arquivo Remessa Invalido";
        // The exchange:: is needed: inside this class the plain name finds the member
        // remittanceLines, not the function that gives the line table.
        if (narrow(exchange::remittanceLines(station_).open())) return "Arquivo entrada Invalido";
        return std::nullopt;
    }

    void finish() {
        // While a line is open Esc does not finish the remittance.
        if (editor_->lineOpen()) return;
        // A single row without pieces, blank or not, closes the screen with no question. Two rows
        // without pieces still bring the question, and a Yes then ends at the message that there
        // is nothing to transfer.
        if (totalsOf(grid_).pieces.isZero() && grid_.size() <= 1) {
            form_.close();
            return;
        }
        // A No loses nothing, because post has already saved the grid, and the next opening shows
        // it again.
        if (!station_.ask("Confirma gerar arquivo de transferencia para loja.", common::Proposed::no)) {
            form_.close();
            return;
        }
        if (const std::optional<std::string> narrow = narrowTable()) {
            form_.close();
            return station_.tell(*narrow);
        }
        bool any = false;
        {
            tables::Table lines = exchange::remittanceLines(station_).openExclusive().value();
            const std::vector<Row> made = remittanceLines(lines);
            lines.appendAll(made);
            // Taken from the lines made and not from the grid, since products that no longer exist
            // may leave none to send.
            any = !made.empty();
        }
        form_.close();
        if (!any) return station_.tell("Não existe produto a ser transferido");
        // Once the lines carry their number, the label queue is emptied and the report printed; then the archive.
        const auto emptyLabels = [this]() -> Result<void> {
            Result<tables::Table> labels = station_.file(data::tmpeti::table).openExclusive();
            if (!labels) return labels.error();
            labels->clear();
            return {};
        };
        const Result<PackedRemittance> packed =
            packAndReportRemittance(station_, store_, RemittanceKind::byReference, emptyLabels);
        // After a failed pack the grid stays in memory and on disk, so the same goods can be sent
        // again without typing them.
        if (!station_.succeeded(packed)) return;
        // Saving the emptied grid is what keeps goods already sent from appearing at the next
        // opening.
        grid_.clear();
        save();
        station_.tell("Arquivo " + packed->archive + " copiado para pasta c:\\ler com sucesso");
    }

    Station& station_;
    forms::Form form_;
    std::vector<Row> grid_;
    // Shows grid_ itself in the form, so changes made by post and cancel appear without copying
    // rows.
    forms::VectorRows<Row> gridRows_{grid_};
    forms::Grid* lines_ = nullptr;
    std::optional<SizeGridEditor> editor_;
    // Begins as the workstation's own terminal and can be typed over. The pack gets this value, so
    // 05 gives an archive named R050001.zip when the number is 1.
    std::string store_;
    // The reference last accepted, and a blank row before that. Its colours are what acceptColour
    // checks against.
    Row reference_;
};

}  // namespace

void showRemittanceByReference(Station& station) {
    // The screen is built only when startWithoutLines agrees; otherwise neither the form nor the
    // workstation's grid table is touched.
    if (startWithoutLines(station)) RemittanceByReference{station}.run();
}

}  // namespace orvak::exchange
