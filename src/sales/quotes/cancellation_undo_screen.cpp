/*
 * Shows the archive of cancelled notes in an upper grid and the lines of the note under the cursor
 * in a lower one, and lets the user find a note by its number and undo its cancellation. The
 * constructor lays out both grids and the search, then fills the lower grid. After that, a move of
 * the note cursor or a search leads to `showItems`, which reads the lines anew. The rules and the
 * writes of the undo lie in `whyNotRestorable` and `restoreCancelledNote`; the screen asks, calls
 * them and tells the outcome.
 */
#include "sales/quotes/cancellation_undo_screen.h"

#include "data/tables/ntexclui.h"
#include "data/tables/sdexclui.h"
#include "lookups/engine/table_rows.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"
#include "sales/quotes/cancellation_undo.h"

namespace orvak::quotes {
namespace {

namespace ntexclui = data::ntexclui;
namespace sdexclui = data::sdexclui;
using common::Station;
using tables::Row;

// The callbacks given to the form capture `this`, so the object must stay where it is until `run`
// returns.
class CancelledNotes {
public:
    explicit CancelledNotes(Station& station);
    void run() { form_.run(); }

private:
    void layOutNotes();
    void layOutItems();
    void layOutSearch();
    void showItems();
    void go(const std::optional<Row>& found);
    void search();
    void undo();

    Station& station_;
    forms::Form form_;
    lookups::TableRows notes_;
    // `itemRows_` is built on this vector and must stay declared after it, because members are
    // initialized in the order of their declaration.
    std::vector<Row> items_;
    forms::VectorRows<Row> itemRows_;
    forms::Grid* notesGrid_ = nullptr;
    forms::Grid* itemsGrid_ = nullptr;
    // Kept as typed; the lookups add the leading zeros, so that "457" finds the note "0000457".
    std::string invoice_;
    std::string consumerNote_;
};

CancelledNotes::CancelledNotes(Station& station)
    : station_{station},
      form_{station.desktop(), "rntexcl", "Notas Cancelada"},
      notes_{station.open(ntexclui::table), &ntexclui::byNfFiscal},
      // Another station's undo of the note takes its archived lines away.
      itemRows_{items_, forms::copiedFrom(station.open(sdexclui::table))} {
    layOutNotes();
    layOutItems();
    layOutSearch();
    showItems();
}

void CancelledNotes::layOutNotes() {
    form_.label("Ordenado por  Pedido");
    notesGrid_ = &form_.grid(notes_).named("Grid1").lines(8);
    // The items are those of the note under the cursor, whatever put it there: a move, a search, another station's
    // undo.
    notesGrid_->onCurrentRow([this] { showItems(); });
    notesGrid_->text("Nota", notes_.field(ntexclui::nota), ntexclui::nota.width);
    notesGrid_->text("NF-E", notes_.field(ntexclui::nf_fiscal), ntexclui::nf_fiscal.width);
    notesGrid_->text("NFC-e", notes_.field(ntexclui::nnfce), ntexclui::nnfce.width);
    notesGrid_->date("Data", notes_.field(ntexclui::data));
    notesGrid_->text("Cliente", notes_.field(ntexclui::cliente), ntexclui::cliente.width);
    notesGrid_->text("Hora", notes_.field(ntexclui::hora), ntexclui::hora.width);
    notesGrid_->text("Nome", notes_.field(ntexclui::nome), ntexclui::nome.width).stretch();
    notesGrid_->text("Vendedor", notes_.field(ntexclui::vendedor), ntexclui::vendedor.width);
    notesGrid_->number("Total", notes_.field(ntexclui::total), "9,999,999.99");
    notesGrid_->text("Tipo", notes_.field(ntexclui::tipont), 4);
    auto& legend = form_.row();
    for (const char* kind : {"Tipo=S <Cancelada>", "Tipo=2 <Denegada>", "Tipo=4 <Inutilizada>"}) legend.label(kind);
}

void CancelledNotes::layOutItems() {
    form_.label("Itens da Nota");
    itemsGrid_ = &form_.grid(itemRows_).named("Grid2").lines(5);
    // Reads the field from the current item at each call, so that a cell follows the cursor of
    // `itemRows_`. The field definition is captured by reference: only one that outlives the form
    // may be passed.
    const auto cell = [this](const auto& field) { return [this, &field] { return itemRows_.current()[field]; }; };
    itemsGrid_->text("Nota", cell(sdexclui::nota), sdexclui::nota.width);
    itemsGrid_->text("Cliente", cell(sdexclui::cliente), sdexclui::cliente.width);
    itemsGrid_->text("Desc", cell(sdexclui::desc), sdexclui::desc.width).width(30).stretch();
    itemsGrid_->number("Quantidade", cell(sdexclui::quantidade), "9999999.999");
    itemsGrid_->text("Vendedor", cell(sdexclui::vendedor), sdexclui::vendedor.width);
    itemsGrid_->text("Cd. Fiscal", cell(sdexclui::codfisc), sdexclui::codfisc.width);
    itemsGrid_->text("CST", cell(sdexclui::st), sdexclui::st.width);
    itemsGrid_->date("Data", cell(sdexclui::datal));
}

void CancelledNotes::layOutSearch() {
    auto& row = form_.group("Localizar Nota/Cupom").row();
    auto& invoice = row.masked("NF-E", invoice_, "9999999").named("vcJ2");
    // The note is sought by its number first.
    form_.onOpen([&invoice] { invoice.focus(); });
    invoice.onLeave([this] {
        if (!isBlank(invoice_)) go(findArchivedByInvoice(station_, invoice_));
    });
    auto& consumer = row.masked("NFC-e", consumerNote_, "999999999").named("vcJ3");
    consumer.onLeave([this] {
        if (!isBlank(consumerNote_)) go(findArchivedByCoupon(station_, consumerNote_));
    });
    form_.buttons().button("Localizar nota fiscal", forms::Icon::search, [this] { search(); });
    form_.buttons().button("Desfazer cancelamento", forms::Icon::back, [this] { undo(); });
}

// The list is emptied before the row is asked for: with no note under the cursor, as after a
// search without a result, the lower grid must not keep the lines of the note before.
void CancelledNotes::showItems() {
    items_.clear();
    if (notes_.hasRow()) {
        items_ = station_.open(sdexclui::table).matching(sdexclui::byNota, notes_.current()[ntexclui::nota]).toVector();
    }
    // The vector has just been refilled, so the cursor returns to the first item before the grid
    // is drawn. A position kept from a note of five lines would lie past the end of one with two.
    itemRows_.first();
    itemsGrid_->refresh();
}

// `found` comes from a separate read of the archive, so its record number is what locates the same
// note in the list.
void CancelledNotes::go(const std::optional<Row>& found) {
    if (!found || !notes_.findFirst([&](const Row& note) { return note.number() == found->number(); })) {
        // A condition that no row meets leaves the list without a current note. The undo then
        // refuses; otherwise, after a search for an unknown number such as 999, it would act on
        // the note where the cursor stood before.
        notes_.findFirst([](const Row&) { return false; });
    }
    showItems();
    notesGrid_->refresh();
}

// The NF-E number wins when both fields are filled.
void CancelledNotes::search() {
    if (!isBlank(invoice_)) {
        go(findArchivedByInvoice(station_, invoice_));
    } else if (!isBlank(consumerNote_)) {
        go(findArchivedByConsumerNote(station_, consumerNote_));
    } else {
        return station_.tell("Favor Digitar o numero da NF-E/NFC-e Válida", "");
    }
    notesGrid_->focus();
}

// Works on its own copy of the row, so that the note checked, named in the question and restored
// is one and the same. The form closes after a refusal, a "no" and a restoration alike.
void CancelledNotes::undo() {
    const Row note = notes_.current();
    const auto why = whyNotRestorable(station_, note);
    // Decides only the title of the message: none when the note lacks an NF-e number or carries a
    // coupon, the version title for other refusals, such as a number that a sale has taken.
    const bool refusedPlainly = why && (isBlank(note[ntexclui::nf_fiscal]) || !isBlank(note[ntexclui::cupomf]));
    if (why) {
        station_.tell(*why, refusedPlainly ? "" : common::versionTitle);
    } else if (station_.ask("Confirma desfazer cancelamento de nota fiscal <" + note.get(ntexclui::nf_fiscal) + ">?",
                            common::Proposed::yes)) {
        station_.succeeded(restoreCancelledNote(station_, note));
    }
    form_.close();
}

}  // namespace

void showCancelledNotes(Station& station) {
    CancelledNotes{station}.run();
}

}  // namespace orvak::quotes
