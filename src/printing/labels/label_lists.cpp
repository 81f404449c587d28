/*
 * Runs the label list screens: one entry form, shaped by a constant ListScreen, over a list in
 * memory that starts from the label queue. Leaving the code field looks the product up and offers
 * to delete a code already listed; confirming the quantity adds or replaces its row. The list
 * reaches the tables only on Esc, when finish drops blank rows, writes the slot table, merges the
 * list into the queue and then calls the screen's print function. That order matters, because the
 * print functions are given no list and work from the stored queue.
 */
#include "printing/labels/label_lists.h"

#include <algorithm>
#include <array>
#include <span>

#include "common/settings/switches.h"
#include "data/shared_lists.h"
#include "data/tables/codbarra.h"
#include "data/tables/estoque.h"
#include "data/tables/tmpeti.h"
#include "lookups/choice.h"
#include "lookups/products.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/row_source.h"
#include "printing/labels/food_entry.h"
#include "printing/labels/layout_dialogs.h"
#include "printing/labels/print_queue.h"
#include "printing/labels/profile_traits.h"
#include "printing/labels/sheet_labels.h"

namespace orvak::printing::labels {
namespace {

using common::Proposed;
using common::Station;
using forms::Key;
using forms::Verdict;
namespace codbarra = data::codbarra;
namespace estoque = data::estoque;
namespace tmpeti = data::tmpeti;

constexpr std::string_view invalidCode = "Codigo Inválido";
constexpr std::string_view deleteQuestion = "Código Cadastrado deseja Excluir ";
constexpr std::string_view quantityQuestion = "Confirma Quantidade ";
constexpr std::size_t queueDescription = 30;

/// A row of the list `barratmp`.
struct Listed {
    // Field order matters: startingList and confirmQuantity fill this struct by position, and
    // swapping two fields of the same type would still compile.
    std::string codigo;
    std::string desc;
    Decimal mquant;
    Decimal prvenda;
    std::string tam;
    std::string codexp;
    std::string cor;
    /// The queue row that it was loaded from, as read; none for one typed here.
    std::optional<tables::Row> queued;
};

/// What sets the four screens apart.
struct ListScreen {
    std::string_view id;
    std::string_view caption;
    int codeLength;
    // Governs the entry field, the grid column and the slot table's colour field together. Where
    // it is false, an entry confirmed here carries a blank colour.
    bool colour = false;
    bool sizeFromCode = true;
    /// The one product kind that the list offers; all when empty.
    std::string_view kind = {};
    /// Prints the queue, for the profile.
    void (*print)(const Station&, const Choices&);
};

void printTags(const Station& station, const Choices& choices) {
    printQueue(station, choices.profile.has(trait::sarveloTags) ? "sarvelo" : "kubanoTag", choices);
}

void printStickers(const Station& station, const Choices& choices) {
    printQueue(station, choices.profile.has(trait::tirvaliaStickers) ? "etqtirvalia" : "kubano33x25", choices);
}

void printJewellery(const Station& station, const Choices& choices) {
    chooseLabelLayout(station, "tag", choices);
}

/// By profile; the others print nothing and keep the queue.
void printProducts(const Station& station, const Choices& choices) {
    using enum trait::ProductLayout;
    const std::optional<trait::ProductLayout> layout = choices.profile.pick(trait::productLayouts);
    if (!layout) return;
    switch (*layout) {
        case wqDialog:
            return chooseLabelLayout(station, "wqform", choices);
        case tolmaren:
            printQueue(station, "TOLMAREN", choices);
            return;
        case persiloSheet:
            printSheet(station, "etqpersilo");
            return;
        case selvanioDialog:
            return chooseLabelLayout(station, "selvanio", choices);
        case sarveloSheet:
            printSheet(station, "etqsarvelo");
            return;
        case general:
            printQueue(station, "etqgeral", choices);
            return;
    }
}

const ListScreen kubanoTags{"telbarra3", "kubano - Etiqueta 3 colunas 33x25", 14, true, true, "L", printTags};
const ListScreen kubanoStickers{"telbarra1", "kubano - Etiqueta 3 colunas 33x22", 13, false, true, {}, printStickers};
const ListScreen jewellery{"telbarra2", "kubano - Etiqueta 3 colunas 33x25", 13, false, false, {}, printJewellery};
const ListScreen products{"telbarra", "Impressão de Codigo de Barra", 13, false, true, {}, printProducts};

/// One blank row, then what the queue still holds.
std::vector<Listed> startingList(const Station& station) {
    // The blank row has no queue row behind it, and finish erases it before anything is stored or
    // printed.
    std::vector<Listed> list(1);
    for (const tables::Row& row : station.open(tmpeti::table).rows()) {
        // The queue's prazo becomes the list's price, and queueList writes it back to the same
        // field.
        list.push_back({row[tmpeti::codigo], row[tmpeti::desc], row[tmpeti::neti], row[tmpeti::prazo],
                        row.padded(tmpeti::tam), row[tmpeti::codexp], row.padded(tmpeti::cor), row});
    }
    return list;
}

/// The size that a clothing code carries, where the settings say that codes carry one.
std::optional<std::string> sizeInCode(const Station& station, std::string_view code) {
    const common::Switches& switches = station.switches();
    if (!switches.fazerestoqueporreferenciagrade || switches.migualref) return std::nullopt;
    // The code is padded to its full table width first, so that a short one still has characters
    // at these positions and gives blanks.
    return mid(padRight(code, estoque::codigo.width), switches.referenciacom5digito ? 5 : 4, 2);
}

// The first slot uses the plain fields of codbarra and the other four the numbered ones, so a
// larger count needs more numbered fields in the table.
constexpr std::size_t slotsInRow = 5;

/// Lays the list's copies out five across in the slot table `codbarra`, which is made anew; only the list with colours
/// gives it a colour.
void writeSlots(const Station& station, const std::vector<Listed>& list, bool colour) {
    std::vector<QueuedLabel> copies;
    copies.reserve(list.size());
    for (const Listed& listed : list) {
        copies.push_back({.neti = listed.mquant,
                          .codigo = listed.codigo,
                          .desc = listed.desc,
                          .tam = listed.tam,
                          .cor = listed.cor,
                          .prazo = listed.prvenda,
                          .product = {.codexp = listed.codexp}});
    }
    std::vector<tables::FieldSpec> fields{codbarra::table.fields.begin(), codbarra::table.fields.end()};
    if (!colour) std::erase_if(fields, [](const tables::FieldSpec& field) { return field.name == codbarra::cor.name; });
    tables::Table slots = station.file(codbarra::table).create(fields);

    // Each listing takes as many places as its quantity, and blank copies fill out the last row.
    // Quantities of 3 and 4 make 7 labels: the first row holds three of the first product and two
    // of the second, the next row two more and three blanks.
    const auto rows = fillPlaces(
        copies, slotsInRow, [](const QueuedLabel& copy) { return copy; }, QueuedLabel{});
    for (const std::vector<QueuedLabel>& row : rows) {
        tables::Row slotRow = slots.blank();
        const auto fill = [&](std::size_t slot, const auto& codigo, const auto& desc, const auto& codexp,
                              const auto& tam, const auto& prv) {
            const QueuedLabel& copy = row[slot];
            slotRow.set(codigo, copy.codigo).set(desc, copy.desc).set(codexp, copy.product.codexp);
            slotRow.set(tam, copy.tam).set(prv, copy.prazo);
            // One colour field serves all five slots, so each filled slot overwrites it and the
            // last one filled decides. Blank places are skipped, or they would wipe the colour.
            if (colour && !trim(copy.codigo).empty()) slotRow.set(codbarra::cor, copy.cor);
        };
        fill(0, codbarra::codigo, codbarra::desc, codbarra::codexp, codbarra::tam, codbarra::prv);
        for (std::size_t slot = 1; slot < slotsInRow; ++slot) {
            fill(slot, codbarra::codigoN[slot], codbarra::descN[slot], codbarra::codexpN[slot], codbarra::tamN[slot],
                 codbarra::prvN[slot]);
        }
        slots.append(slotRow);
    }
    if (rows.empty()) slots.append(slots.blank());
}

/// Writes the list back into the queue over the rows as they were read: what the user removed, changed or added, and
/// nothing else, so that labels that other terminals queued, changed or removed meanwhile stay as they left them.
void queueList(const Station& station, std::span<const tables::Row> read, const std::vector<Listed>& list) {
    tables::Table queue = station.open(tmpeti::table);
    std::vector<data::ListedRow> written;
    for (const Listed& listed : list) {
        // A loaded row is edited on a copy of what was read, so queue fields that the list does
        // not show, such as the manufacture date, keep their values; a typed one starts blank.
        tables::Row row = listed.queued.value_or(queue.blank());
        row.set(tmpeti::codigo, listed.codigo).set(tmpeti::neti, listed.mquant).set(tmpeti::prazo, listed.prvenda);
        // A product's description can have 60 characters, the queue's own copy 30.
        row.set(tmpeti::desc, left(listed.desc, queueDescription)).set(tmpeti::tam, listed.tam);
        row.set(tmpeti::cor, listed.cor).set(tmpeti::codexp, listed.codexp);
        // Pairing each new row with the one it came from lets the write-back tell a change from an
        // addition; a row in read that no pair mentions is one the user removed.
        written.push_back({listed.queued, std::move(row)});
    }
    // A refused row is reported and the loop goes on. Nothing is returned, so printing follows
    // even when some rows were not written.
    for (Error& refused : data::writeBackList(queue, read, written))
        station.succeeded(Result<void>{std::move(refused)});
}

class ListEntry {
public:
    ListEntry(Station& station, const ListScreen& screen)
        : station_{station}, screen_{screen}, list_{startingList(station)}, rows_{list_} {
        // A separate copy is needed because deleting a listing also drops its queued row, and
        // queueList must still know that the row was there.
        for (const Listed& listed : list_)
            if (listed.queued) queueAsRead_.push_back(*listed.queued);
    }

    void run() {
        forms::Form form{station_.desktop(), std::string{screen_.id}, std::string{screen_.caption}};
        // form_ and codeField_ point to objects that live inside this call. The field handlers use
        // them, so both must be set before form.run starts the input.
        form_ = &form;
        auto& code = form.text("Código", code_, screen_.codeLength).named("vcodigo").upper();
        code.lookup([&] { return lookups::fieldOf(pick(), estoque::codigo); });
        code.onLeave([&](Key key) { return leaveCode(key); });
        auto& shown = form.row();
        shown.display("Descrição", desc_, 50).named("vdesc");
        shown.display("Preço", price_, "999.99").named("vprvenda");
        shown.display("Cod.Barra", codexp_, 13).named("vcodexp");
        auto& entries = form.row();
        auto& size = entries.text("Tamanho", size_, 2).named("vtam");
        if (screen_.id == jewellery.id) size.enable(station_.has(trait::jewelleryTermPrice));
        if (screen_.colour) entries.text("Cor", colour_, 2).named("vcor");
        entries.number("Quantidade", quantity_, "99999").keeps(tmpeti::neti).named("vquant").onLeave([&] {
            return confirmQuantity();
        });
        auto& grid = listGrid(form);
        // The flag goes up before the focus moves, since the grid's canEnter refuses entry while
        // it is false; leaving the grid lowers it again.
        code.onKey(Key::f7, [&] {
            browsing_ = true;
            grid.focus();
        });
        grid.onKey(Key::escape, [&code] { code.focus(); });
        grid.onLeft([this](Key) { browsing_ = false; });
        codeField_ = &code;
        form.onKey(Key::escape, [&] {
            finish();
            form.close();
        });
        form.run();
    }

private:
    forms::Grid& listGrid(forms::Form& form) {
        // The list is entered only by F7 from the code field, and left by Esc.
        auto& grid = form.grid(rows_).named("lista").lines(8).canEnter([this] { return browsing_; });
        grid.text("Código", rows_.field(&Listed::codigo), 14).readOnly();
        grid.text("Descrição", rows_.field(&Listed::desc), 50).readOnly();
        grid.number("Quant.", rows_.field(&Listed::mquant), "99999").keeps(tmpeti::neti).readOnly();
        grid.number("Preço", rows_.field(&Listed::prvenda), "999.99").keeps(tmpeti::prazo).readOnly();
        grid.text("Tam", rows_.field(&Listed::tam), 2).readOnly();
        if (screen_.colour) grid.text("Cor", rows_.field(&Listed::cor), 2).readOnly();
        return grid;
    }

    lookups::Choice pick() { return lookups::pickProduct(station_, productNarrowing_, std::string{screen_.kind}); }

    // Compares trimmed codes, so padding makes no difference. The queue may bring in a product
    // several times, and then the first of its rows is the one found.
    std::vector<Listed>::iterator listed(std::string_view code) {
        return std::ranges::find_if(list_, [&](const Listed& row) { return trim(row.codigo) == trim(code); });
    }

    Verdict leaveCode(Key key) {
        // A blank code holds the cursor here, except for F7, which has to get past to reach the
        // grid.
        if (trim(code_).empty()) return key == Key::f7 ? Verdict::goOn() : Verdict::stay();
        const std::optional<tables::Row> product = station_.open(estoque::table).find(estoque::byCodigo, code_);
        if (!product || (!screen_.kind.empty() && (*product)[estoque::tipo] != screen_.kind)) {
            return form_->refuse(std::string{invalidCode});
        }
        desc_ = (*product)[estoque::desc];
        codexp_ = (*product)[estoque::codexp];
        price_ = (*product)[estoque::venda];
        // Replaces the size on show only when the settings yield one and the screen allows it;
        // otherwise the field is left alone.
        if (const auto size = sizeInCode(station_, code_); size && screen_.sizeFromCode) size_ = *size;
        const auto row = listed(code_);
        if (row == list_.end()) return Verdict::goOn();
        // Set before the question, so that the listed quantity is in the field's value by then,
        // and before the erase, which invalidates the iterator.
        quantity_ = row->mquant;
        if (station_.ask(deleteQuestion, Proposed::no)) {
            // Removes it from the list only; its queue row goes when finish compares the list with
            // queueAsRead_.
            list_.erase(row);
            blank();
        }
        return Verdict::stay();
    }

    Verdict confirmQuantity() {
        if (!station_.ask(quantityQuestion, Proposed::no)) return Verdict::stay();
        Listed entry{code_, desc_, quantity_, price_, padRight(size_, 2), codexp_, padRight(colour_, 2), {}};
        if (const auto row = listed(code_); row != list_.end()) {
            // The replacement inherits the queue row of the listing it takes over; without it the
            // write-back would see one row removed and another added. It has to be moved out
            // before the assignment below overwrites it.
            entry.queued = std::move(row->queued);
            *row = std::move(entry);
        } else {
            list_.push_back(std::move(entry));
        }
        blank();
        return Verdict::goTo(*codeField_);
    }

    void blank() {
        code_.clear();
        desc_.clear();
        codexp_.clear();
        size_ = "  ";
        colour_ = "  ";
        quantity_ = 0;
        price_ = 0;
    }

    void finish() {
        // Besides the starting row, this drops loaded queue rows with a blank code. These remain
        // in queueAsRead_, so the write-back counts them as removed.
        std::erase_if(list_, [](const Listed& row) { return trim(row.codigo).empty(); });
        writeSlots(station_, list_, screen_.colour);
        queueList(station_, queueAsRead_, list_);
        Choices choices = choicesFromSettings(station_);
        screen_.print(station_, choices);
    }

    Station& station_;
    /// What the product list was last narrowed to: it stays so while this screen is open.
    lookups::ProductNarrowing productNarrowing_;
    const ListScreen& screen_;
    std::vector<Listed> list_;
    /// The queue as the list was loaded from it: the rows that leaving may remove or change.
    std::vector<tables::Row> queueAsRead_;
    forms::VectorRows<Listed> rows_;
    forms::Form* form_ = nullptr;
    forms::TextField* codeField_ = nullptr;
    bool browsing_ = false;
    std::string code_;
    std::string desc_;
    std::string codexp_;
    std::string size_ = "  ";
    std::string colour_ = "  ";
    Decimal quantity_;
    Decimal price_;
};

void openList(Station& station, const ListScreen& screen) {
    ListEntry{station, screen}.run();
}

}  // namespace

void listKubanoTags(Station& station) {
    openList(station, kubanoTags);
}

void listKubanoStickers(Station& station) {
    openList(station, kubanoStickers);
}

void listJewelleryTags(Station& station) {
    openList(station, jewellery);
}

void listProductLabels(Station& station) {
    if (station.has(trait::foodLabels)) return enterFoodLabels(station);
    openList(station, products);
}

void listProductLabelsByProfile(Station& station) {
    // Unlike listProductLabels, this entry does not test the food-label trait, so a profile with
    // both traits gets the general list here.
    if (station.has(trait::productLabelList)) return openList(station, products);
    showProductLabelReport(station);
}

}  // namespace orvak::printing::labels
