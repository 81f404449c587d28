/*
 * Collects products and quantities in a grid and puts them into stock as a single entry.
 * acceptCode() checks a code and confirmQuantity() appends the line to listed_, which the grid
 * shows through rows_. Esc runs post(), which locks the products and passes them on together.
 * Nothing is locked or written while the list is being typed, so products are looked up again at
 * posting.
 */
#include "stock/entries/entry_list.h"

#include "data/tables/estoque.h"
#include "lookups/choice.h"
#include "lookups/products.h"
#include "platform/forms/form.h"
#include "platform/forms/grid.h"
#include "platform/forms/row_source.h"
#include "stock/entries/direct_entries.h"

namespace orvak::stock {
namespace {

namespace estoque = data::estoque;
using forms::Key;
using forms::Verdict;

/// The list keeps whole units in five digits.
constexpr Decimal largestQuantity = 99'999;
// The minus sign takes one of the five places, which leaves four digits.
constexpr Decimal smallestQuantity = -9'999;

struct ListedProduct {
    std::string code;
    std::string description;
    Decimal quantity;
};

class EntryList {
public:
    explicit EntryList(common::Station& station)
        : station_{station},
          form_{station.desktop(), "entrada", "Entrada  de Mercadoria"},
          products_{station.open(estoque::table)},
          rows_{listed_} {
        layOut();
    }

    void run() { form_.run(); }

private:
    void layOut();
    Verdict acceptCode();
    Verdict confirmQuantity();
    void post();

    common::Station& station_;
    /// What the product list was last narrowed to: it stays so while this screen is open.
    lookups::ProductNarrowing productNarrowing_;
    forms::Form form_;
    tables::Table products_;
    // rows_ works on this vector, so lines appended through rows_ are the ones post() reads, and
    // erasing here takes them out of the grid. It must stay declared before rows_.
    std::vector<ListedProduct> listed_;
    forms::VectorRows<ListedProduct> rows_;

    std::string code_;
    std::string description_;
    Decimal quantity_;
    forms::Grid* grid_ = nullptr;
    forms::TextField* codeField_ = nullptr;
};

void EntryList::layOut() {
    grid_ = &form_.grid(rows_).lines(12);
    grid_->text("Código", rows_.field(&ListedProduct::code), estoque::codigo.width).readOnly();
    grid_->text("Descrição", rows_.field(&ListedProduct::description), estoque::desc.width).readOnly().stretch();
    grid_->number("Quant.", rows_.field(&ListedProduct::quantity), "99999").readOnly();
    // Inside the grid Esc leads back to the code field, while elsewhere on the form it posts the
    // list. F7 in the code field is the way in.
    grid_->skip().onKey(Key::escape, [this] { codeField_->focus(); });

    auto& line = form_.row();
    codeField_ = &line.text("Codigo", code_, estoque::codigo.width - 1).named("vcodigo").upper();
    codeField_->lookup(
        [this] { return lookups::fieldOf(lookups::pickProduct(station_, productNarrowing_), estoque::codigo); });
    codeField_->onKey(Key::f7, [this] { grid_->focus(); });
    codeField_->onLeave([this] { return acceptCode(); });
    line.display("Descrição", description_, estoque::desc.width).named("vdesc").stretch();
    line.number("Quant.", quantity_, "9999999.999").named("vquant").onLeave([this] { return confirmQuantity(); });
    form_.onKey(Key::escape, [this] { post(); });
}

Verdict EntryList::acceptCode() {
    if (code_.empty()) return Verdict::stay();
    const std::optional<tables::Row> product = products_.find(estoque::byCodigo, code_);
    if (!product) {
        // What the line showed was of the product before, which this code is not.
        description_.clear();
        quantity_ = 0;
        return form_.refuse("Codigo Inválido");
    }
    description_ = (*product)[estoque::desc];

    // A listed code does not go on to the quantity from here, which keeps a second line for it off
    // the list. To change an amount the user removes the line and types the code again; answering
    // no leaves the line as it is, with its quantity shown.
    const auto listed = std::ranges::find(listed_, code_, &ListedProduct::code);
    if (listed == listed_.end()) return Verdict::goOn();
    quantity_ = listed->quantity;
    if (station_.ask("Código Cadastrado deseja Excluir ", common::Proposed::no)) {
        listed_.erase(listed);
        code_.clear();
        description_.clear();
        quantity_ = 0;
    }
    return Verdict::stay();
}

Verdict EntryList::confirmQuantity() {
    // Rounding comes before the range check, so the limits apply to what is stored: 99,999.4
    // becomes 99,999 and passes, while 99,999.6 becomes 100,000 and is refused.
    const Decimal units = quantity_.rounded(0);
    if (units > largestQuantity || units < smallestQuantity)
        return form_.refuse(std::string{invalidQuantityMessage}, {.icon = forms::Icon::warning});
    // Declining keeps the code and quantity on the line, so that they can be corrected.
    if (!station_.ask("Confirma Quantidade ", common::Proposed::no)) return Verdict::goTo(*codeField_);
    rows_.append({code_, description_, units});
    code_.clear();
    description_.clear();
    quantity_ = 0;
    return Verdict::goTo(*codeField_);
}

/// The list is one entry: every product is held before anything is written, and a crash leaves all of its lines and
/// balances or none, so that a list typed again after a stop never enters a row twice.
void EntryList::post() {
    if (listed_.empty()) {
        form_.close();
        return;
    }
    // An entry that a crash cut short is settled before the products are held.
    recoverStockEntry(station_);
    std::vector<tables::LockedRow> held;
    // The entries below point into this vector. Room for the whole list up front means
    // emplace_back never moves the rows already held; without it those pointers would dangle.
    held.reserve(listed_.size());
    std::vector<ProductEntry> entries;
    for (const ListedProduct& listed : listed_) {
        const std::optional<tables::Row> product = products_.find(estoque::byCodigo, listed.code);
        // A product removed since it was listed is passed over, and the rest of the list still
        // goes in.
        if (!product) continue;
        Result<tables::LockedRow> locked = products_.lock(*product);
        // A product in use elsewhere gets its own message, other failures the general one. Either
        // return destroys held, which lets go of the locks taken so far, and listed_ is kept so
        // that Esc can try again.
        if (!locked && tables::isHeld(locked.error())) {
            station_.desktop().message(std::string{entryRefusedMessage}, {.icon = forms::Icon::information});
            return;
        }
        if (!station_.succeeded(locked)) return;
        entries.push_back({&held.emplace_back(std::move(locked).value()), listed.quantity});
    }
    // The locks in held last until this call is over. If it fails, the list stays on the screen.
    if (!station_.succeeded(enterDirectly(station_, entries, station_.day(), EntryDating::datesToday))) return;
    listed_.clear();
    station_.tell("Produto lancado em estoque com sucesso");
    form_.close();
}

}  // namespace

void showEntryList(common::Station& station) {
    EntryList{station}.run();
}

}  // namespace orvak::stock
