/*
 * Runs the grid on which clothing references are edited, with an entry area below it for new ones.
 * Edits in the grid go to the row under the cursor through change. Escape starts an entry:
 * leaveCode finds or appends the row, leaveDescription fills in a new row's description, and the
 * detail memo then writes to that same row. The code and description fields double as a display of
 * the current row, filled by showCurrent while neither is enabled. After the screen ends,
 * makeProductsOfReferences carries the changes over to the products.
 */
#include <algorithm>
#include <array>

#include "common/access/price_rights.h"
#include "data/tables/familia.h"
#include "lookups/engine/columns.h"
#include "lookups/engine/table_rows.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "registers/products/costs/cost_sheet_screen.h"
#include "registers/products/references/closing.h"
#include "registers/products/screens.h"

namespace orvak::registers {
namespace {

namespace familia = data::familia;
using forms::Key;
using forms::Verdict;
using lookups::Column;
using tables::Row;

/// The sizes that belong in each slot.
constexpr std::array<std::string_view, 16> usualSizes{
    "2 1 PP 36", "4 2 P 38", "6 3 M 40", "8 4 G 42", "10 5 GG U 44", "12 46  XG", "14 48  EG", "16 50",
    "52",        "54",       "56",       "58",       "60",           "62",        "64",        "66"};
// Slots 1 to 11 warn of an unusual size and take F4; the later ones accept their text without a
// check.
constexpr int checkedSlots = 11;
// The mask has 17 codes with a separator and a last one without, 53 characters in all, in the
// layout that coloursOf reads.
constexpr std::size_t colourSlots = 18;
constexpr int typedDescriptionLength = 30;

// Slots count from 1 and the array from 0; `at` throws for a slot outside 1 to 16.
std::string_view sizesOf(int slot) {
    return usualSizes.at(static_cast<std::size_t>(slot - 1));
}

// Compares the first two characters: in slot 3, `M` and `40` are usual and `G` is not. A wholly
// blank size passes, as an unused slot. One that starts with a blank, such as ` M`, matches
// nothing, because the trimming is on the right side alone.
bool isUsualSize(int slot, const std::string& size) {
    return isBlank(size) ||
           (!isBlank(left(size, 2)) && std::ranges::count(split(sizesOf(slot), ' '), trimRight(left(size, 2))) > 0);
}

class ReferenceScreen {
public:
    explicit ReferenceScreen(common::Station& station)
        : station_{station},
          rows_{station.open(familia::table), &familia::byCodigo},
          form_{station.desktop(), "refgra", "Referência Grade"} {
        if (rows_.table().empty()) rows_.append();
        // The grid comes first, because addEntry places the memo beside `grid_`.
        addGrid();
        auto& below = form_.row();
        addEntry(below.column());
        addSizeLegend(below.group("Tamanho  aceitavel na grade").row());

        escapeHint_ = &form_.legend(Key::escape, "Esc - PARA INCLUIR UMA NOVA REFERÊNCIA", [this] { beginEntry(); });
        form_.legend(Key::f7, "F7 - NAVEGAR INTEM DA GRADE");
        form_.legend(Key::f4, "F4 - CANCELAR ITENS");
        form_.legend(Key::f9, "F9 - CUSTO (NO VAREJO)");
    }

    /// The first row, added to an empty table, goes if it is left without a code; the products are made of the rest.
    void run() {
        form_.run();
        rows_.dropAddedRows([](const Row& reference) { return reference[familia::codigo].empty(); });
    }

private:
    void change(const std::function<void(Row&)>& edit) { station_.succeeded(rows_.change(edit)); }

    // The field is captured by value, as the two functions outlive this call. Both look up the
    // current row each time they run, so the control follows the cursor.
    forms::Binding<std::string> bind(const tables::TextField& field) {
        return {[this, field] { return rows_.current()[field]; },
                [this, field](const std::string& text) { change([&](Row& row) { row.set(field, text); }); }};
    }

    forms::Control& add(const Column& column) {
        return column.addTo(
            *grid_, {[this]() -> const Row& { return rows_.current(); }, [this](const auto& edit) { change(edit); }});
    }

    forms::Control& addDeleting(Column column) {
        return add(column.onKey(Key::f4, [this] { remove(); }));
    }

    // The user's right is looked up once, as the column is built.
    Column priced(std::string header, const tables::FieldSpec& field) const {
        return std::move(
            Column{std::move(header), field}.readOnly(!common::mayChange(station_, familia::table, field)));
    }

    void addGrid() {
        grid_ = &form_.grid(rows_).lines(9).editable();
        // The first columns scroll out of sight, so the fields below say which reference this is, whatever moved the
        // cursor; while a new reference is being typed there, they hold what is typed.
        grid_->onCurrentRow([this] { showCurrent(); });
        // New codes are typed in the field below, where leaveCode checks them against the table.
        add(Column{"Ref.", familia::codigo}.skip());
        descriptionCell_ = &addDeleting(Column{"Descrição", familia::desc}.width(typedDescriptionLength));
        // A price whose right the user lacks shows, and takes no typing; the cost sheet still opens from the retail
        // one.
        retailCell_ = &addDeleting(priced("Varejo", familia::preco1).onKey(Key::f9, [this] { openCostSheet(); }));
        addDeleting(priced("Atacado", familia::preco));
        add(priced("Pr. Custo", familia::preco2));
        addDeleting(Column{"Grupo", familia::grupo}.width(8));
        add(Column{"Sub Grupo", familia::subgrupo}.width(8));
        for (int slot = familia::tamN.first(); slot <= familia::tamN.last(); ++slot) addSize(slot);
        grid_->masked("Cores", bind(familia::cores), repeat("!!-", colourSlots - 1) + "!!").onKey(Key::f4, [this] {
            remove();
        });
        addDeleting({"Forncedor", familia::codfor});
        add({"CF.", familia::cf});
        add({"Composição", familia::composicao});
        add({"Tecido", familia::tecido});
        add({"Unidade", familia::und});
        add({"CST", familia::clf});
        add({"NCM", familia::ncm});
        add({"CSOSN", familia::csosn});
    }

    void showCurrent() {
        if (codeField_->isEnabled() || descriptionField_->isEnabled()) return;
        code_ = rows_.current()[familia::codigo];
        description_ = rows_.current()[familia::desc];
    }

    void addSize(int slot) {
        Column column{format("Tm{}", slot), familia::tamN[slot]};
        if (slot > checkedSlots) {
            add(column);
            return;
        }
        addDeleting(column.checked([this, slot](const std::string& size) {
            // This is a warning and not a refusal: the check returns true, so the size is kept.
            if (!isUsualSize(slot, size)) station_.tell("Tamanho Invalido");
            return true;
        }));
    }

    void addEntry(forms::Panel& panel) {
        auto& row = panel.row();
        codeField_ = &row.text("Refer.", code_, familia::codigo.width).upper().disable();
        // In the grid Escape starts an entry, and here it closes the form, so pressing it twice
        // from the grid leaves the screen.
        codeField_->onLeave([this] { return leaveCode(); }).onKey(Key::escape, [this] { form_.close(); });
        codeField_->onKey(Key::f7, [this] { backToGrid(*descriptionCell_); });

        descriptionField_ = &row.text("Descrição", description_, typedDescriptionLength).named("nova descricao");
        descriptionField_->upper().disable().onLeave([this] { return leaveDescription(); });
        descriptionField_->onKey(Key::escape, [this] { backToGrid(*descriptionCell_); });

        // Enabled by leaveCode and leaveDescription once the cursor stands on the entry's row,
        // because the binding writes to whatever row is current.
        detail_ = &panel.memo("Detalhamento da Referência", bind(familia::dtexto), 40, 3).beside(*grid_).disable();
        detail_->onEnter([this] { escapeHint_->set("Esc - VOLTAR PARA A GRADE"); });
        detail_->onKey(Key::escape, [this] { backToGrid(*retailCell_); }).onLeft([this](Key) { endEntry(); });
    }

    void addSizeLegend(forms::Panel& row) {
        // The loop counts on 16 slots being a multiple of four, as sizesOf throws beyond the last
        // one.
        constexpr int slotsInAColumn = 4;
        // `Tm9` and `T10` are both three characters long, which keeps the lines even.
        constexpr int lastShortName = 9;
        for (int first = 1; first <= std::ssize(usualSizes); first += slotsInAColumn) {
            std::vector<std::string> lines;
            for (int slot = first; slot < first + slotsInAColumn; ++slot) {
                lines.push_back(format("{}{}:  {}", slot <= lastShortName ? "Tm" : "T", slot, sizesOf(slot)));
            }
            row.label(join(lines, "\n"));
        }
    }

    void beginEntry() {
        code_.clear();
        description_.clear();
        escapeHint_->set("Esc - ENCERRAR FORMULARIO");
        codeField_->enable().focus();
    }

    void endEntry() {
        codeField_->disable();
        descriptionField_->disable();
        escapeHint_->set("Esc - INCLUIR UMA NOVA REFERÊNCIA");
    }

    /// A code typed and given up leaves the fields to the reference under the cursor again.
    void backToGrid(forms::Control& cell) {
        // The fields are disabled first, because showCurrent does nothing while either is enabled.
        endEntry();
        detail_->disable();
        showCurrent();
        cell.focus();
    }

    Verdict leaveCode() {
        // An empty code keeps the cursor here; F7 leads back to the grid and Escape closes the
        // form.
        if (code_.empty()) return Verdict::stay();
        // Disabled before the cursor moves, so that showCurrent can fill the fields from the row
        // moved to.
        codeField_->disable();
        tables::Table& table = rows_.table();
        // A known code leads to the stored reference instead of adding a second one, and goes
        // straight to the details.
        if (const auto found = table.find(familia::byCodigo, code_)) {
            rows_.moveTo(found->number());
            description_ = found->get(familia::desc);
            station_.tell("Referencia Cadastrada");
            return Verdict::goTo(detail_->enable());
        }
        // The row is stored with company and code before its description is asked, so Escape there
        // leaves it without one. The bookmark lets leaveDescription recognise the row.
        newReference_ = table.append(table.blank().set(familia::emp, station_.emp()).set(familia::codigo, code_));
        rows_.moveTo(newReference_);
        return Verdict::goTo(descriptionField_->enable());
    }

    Verdict leaveDescription() {
        if (description_.empty()) return form_.refuse("Descrição em Branco Invalida");
        // Into the reference just added for the code, or nowhere: where another station took it out meanwhile, the
        // grid stands on a neighbour, which keeps its own description.
        const Result<void> written = rows_.position() == newReference_
                                         ? rows_.change([this](Row& row) { row.set(familia::desc, description_); })
                                         : Result<void>{tables::removedSinceRead()};
        if (!station_.succeeded(written)) {
            endEntry();
            showCurrent();
            return Verdict::goTo(*descriptionCell_);
        }
        descriptionField_->disable();
        return Verdict::goTo(detail_->enable());
    }

    /// The reference goes only as it is on show: what another terminal saved meanwhile is told and kept.
    void remove() {
        // Read before the question is asked, so the deletion is compared with what the user saw
        // when answering.
        const std::optional<Row> shown = rows_.shownRow();
        if (station_.ask("Confirma excluir registro", common::Proposed::no)) station_.succeeded(rows_.remove(shown));
    }

    void openCostSheet() {
        // Held while the sheet is open, so that the price is written to the same row the sheet was
        // opened for. Without the lock no sheet opens.
        auto reference = station_.locked(rows_.table().lock(rows_.current()));
        if (!reference) return;
        // The code and cost come from the locked row and not from the grid's copy, which may be
        // older.
        const auto accepted = runCostSheet(station_, SheetKind::reference, reference->get(familia::codigo),
                                           reference->get(familia::preco2));
        // As in the product form, the price that the sheet proposes is taken only by a user who may set it.
        if (accepted && !accepted->price.isZero() && common::mayChange(station_, familia::table, familia::preco1)) {
            reference->set(familia::preco1, accepted->price);
            reference->commit();
            rows_.moveTo(reference->number());
        }
        // Passes an Enter to the form as if typed, whether or not a price was taken.
        form_.press(Key::enter);
    }

    common::Station& station_;
    lookups::TableRows rows_;
    std::string code_;
    std::string description_;
    /// The row added for a new code, whose description is being typed.
    std::optional<forms::RowSource::Bookmark> newReference_;
    // Declared after the rows and texts that its controls are bound to, so it is destroyed before
    // them.
    forms::Form form_;
    // These point to controls of the form and own nothing; they are set while the constructor
    // builds the screen.
    forms::Grid* grid_ = nullptr;
    forms::Control* descriptionCell_ = nullptr;
    forms::Control* retailCell_ = nullptr;
    forms::TextField* codeField_ = nullptr;
    forms::TextField* descriptionField_ = nullptr;
    forms::TextField* detail_ = nullptr;
    forms::Label* escapeHint_ = nullptr;
};

}  // namespace

void editReferences(common::Station& station) {
    // The screen is a temporary that ends with this statement, so its form and table are gone
    // before the products are made.
    ReferenceScreen{station}.run();
    makeProductsOfReferences(station);
}

}  // namespace orvak::registers
