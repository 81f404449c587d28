/*
 * Runs the form on which an order is opened by its number, filled line by line, and then closed,
 * reprinted or cancelled. The number field loads `order_`; after that the code and the quantity
 * share one place, and `expectingQuantity_` decides which of the two is shown and can be entered.
 * A code that passes its checks leaves the product row, its price and its lock in the members, and
 * storing or dropping the item clears them for the next code. The functions of `materials_order.h`
 * do the storing, closing and printing; `list_` is a display copy that must be brought up to date
 * whenever the order's lines change.
 */
#include "stock/production/materials_order_screen.h"

#include <algorithm>

#include "common/settings/switches.h"
#include "data/tables/estoque.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "lookups/choice.h"
#include "lookups/engine/list_beside.h"
#include "lookups/products.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"
#include "printing/production/production_order.h"
#include "sales/quotes/quote_dialogs.h"
#include "sales/sale/policy.h"
#include "sales/sale/pricing.h"
#include "stock/production/materials_order.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Key;
using forms::Verdict;
using tables::Row;

constexpr int codeWidth = 14;
constexpr std::string_view rawMaterial = "M";
// With up to nine rows F7 does nothing; from the tenth on the list can be entered, and an order
// that is opened stands on its last row.
constexpr std::size_t rowsBeforeBrowsing = 9;
const std::string printedMessage = "Pedido Ja foi Impresso";
// The trailing blanks belong to the message: the tests expect the text with the same 38.
const std::string closeQuestion = "Confirma Fechar Pedido de Producao?" + std::string(38, ' ');

/// A row of the item list, as the grid shows it, and the line that it was read from.
struct ListedItem {
    std::string type;
    int item = 0;
    Decimal quantity;
    std::string code;
    std::string description;
    Row line;
};

// The whole row is kept beside the shown fields, so that `copiedLines` can hand out the row behind
// an entry and rebuild the entry from the row as it stands now.
ListedItem listed(const Row& line) {
    return {line[proposta::tipo_c_d], line[proposta::item].toInt(), line[proposta::quantidade],
            line[proposta::codigo],   line[proposta::desc],         line};
}

/// The order's lines, which another station may cancel or change while the list shows them.
forms::VectorRows<ListedItem>::Origin copiedLines(const common::Station& station) {
    return forms::copiedFrom<ListedItem>(
        station.open(proposta::table), [](const ListedItem& listedItem) -> const Row& { return listedItem.line; },
        [](ListedItem& listedItem, const Row& now) { listedItem = listed(now); });
}

class MaterialsOrderScreen {
public:
    explicit MaterialsOrderScreen(common::Station& station);
    void run() { form_.run(); }

private:
    void layOut();
    Verdict openOrder();
    Verdict checkCode();
    Verdict storeItem();
    void dropItem();
    void finish();
    void cancelItem();
    void cancelOrder();
    void pick(const lookups::Choice& product);
    bool refuseWhenClosed();

    common::Station& station_;
    /// What the product list was last narrowed to: it stays so while this screen is open.
    lookups::ProductNarrowing productNarrowing_;
    forms::Form form_;
    MaterialsOrder order_;
    std::vector<ListedItem> list_;
    // Built from `list_` and `station_`, so both have to stay declared above it.
    forms::VectorRows<ListedItem> listRows_{list_, copiedLines(station_)};
    forms::TextField* codeField_ = nullptr;
    forms::Grid* grid_ = nullptr;

    std::string number_;
    std::string code_;
    std::string description_;
    Decimal quantity_;
    Date day_;
    bool orderOpen_ = false;
    bool expectingQuantity_ = false;
    bool browsing_ = false;         ///< the list has the focus, after F7
    bool droppedByEscape_ = false;  ///< `tquente` 27: a zero quantity then drops the item without a word
    std::optional<Row> product_;
    // Keeps the product's stock row locked from the accepted code until the item is stored or
    // dropped, so each way back to the code has to pass through `dropItem`.
    std::optional<tables::LockedRow> heldProduct_;
    Decimal price_;
};

// The fields are laid out in the body because they refer to members that are declared, and so
// constructed, after `form_`.
MaterialsOrderScreen::MaterialsOrderScreen(common::Station& station)
    : station_{station}, form_{station.desktop(), "ordpe", "Pedido de Produção"}, day_{station.day()} {
    layOut();
}

void MaterialsOrderScreen::layOut() {
    auto& top = form_.row();
    top.text("Pedido", number_, proposta::nota.width)
        .named("vnota")
        .canEnter([this] { return !orderOpen_; })
        .onLeave([this] { return openOrder(); })
        .lookup([this] { return quotes::pickQuote(station_, pnotasai::table); });
    top.date("Data", day_).named("VDATA").skip();

    auto& entry = form_.row();
    // The quantity takes the code's place, each under its own caption.
    codeField_ = &entry.text("Código", code_, codeWidth)
                      .named("vcodigo")
                      .upper()
                      .hint(
                          "Digitar codigo do Produto ou  Apertar <F2> para Visualizar Tabela de Estoque  <Esc>  "
                          "Retorna ao Menu Principal")
                      .visibleWhen([this] { return !expectingQuantity_; })
                      .canEnter([this] { return orderOpen_ && !expectingQuantity_; })
                      .onLeave([this] { return checkCode(); });
    // Esc ends the order from the code field, while in the quantity field it drops just the
    // pending item.
    codeField_->onKey(Key::escape, [this] { finish(); });
    codeField_->onKey(Key::f2, [this] {
        if (!refuseWhenClosed()) pick(lookups::pickProduct(station_, productNarrowing_));
    });
    // The F8 handler holds a share of this list, which keeps it alive after `layOut` has returned.
    const auto byPrice = std::make_shared<lookups::ListBeside>(
        *codeField_, lookups::HandOver{.key = estoque::codigo, .standsOn = [this] { return order_.number; }});
    codeField_->onKey(Key::f8, [this, byPrice] {
        if (!refuseWhenClosed()) byPrice->open([this] { return lookups::productByPriceList(station_); });
    });
    codeField_->onKey(Key::f3, [this] {
        if (!refuseWhenClosed()) cancelItem();
    });
    codeField_->onKey(Key::f4, [this] {
        if (!refuseWhenClosed()) cancelOrder();
    });
    codeField_->onKey(Key::f7, [this] {
        if (list_.size() <= rowsBeforeBrowsing) return;
        // Set before the focus moves, since the grid's `canEnter` asks for it; Esc in the grid
        // clears it again.
        browsing_ = true;
        grid_->focus();
    });
    // The picture has room for ten digits but a line holds at most 9999.999, so the value is also
    // held to the `quantidade` column: 10000 is refused in the field.
    auto& quantity = entry.number("Quantidade", quantity_, "9999999999")
                         .keeps(proposta::quantidade)
                         .named("vquant")
                         .visibleWhen([this] { return expectingQuantity_; })
                         .canEnter([this] { return expectingQuantity_; })
                         .onLeave([this] { return storeItem(); });
    quantity.onKey(Key::escape, [this] {
        // The flag stays set while the screen is open, so after one Esc here a later zero drops
        // its item too, where before it was refused with a message.
        droppedByEscape_ = true;
        dropItem();
    });
    entry.display("", description_, estoque::desc.width).named("vdesc").stretch();

    auto& grid = form_.grid(listRows_).lines(10);
    grid_ = &grid;
    // The list takes the focus only after F7.
    grid.named("Grid1").canEnter([this] { return browsing_; });
    grid.onKey(Key::escape, [this] {
        browsing_ = false;
        codeField_->focus();
    });
    grid.text(
        "TP", [this] { return listRows_.current().type; }, 2);
    grid.integer(
        "Items", [this] { return listRows_.current().item; }, 4);
    // With `decimalq` on, quantities show three decimals, so that one piece reads 1,000; otherwise
    // they show whole numbers.
    const std::string picture = station_.switches().decimalq ? "99,999.999" : "999,999";
    grid.number(
        "Quantidade", [this] { return listRows_.current().quantity; }, picture);
    grid.text(
        "Código", [this] { return listRows_.current().code; }, codeWidth);
    grid.text(
        "Descrição", [this] { return listRows_.current().description; }, proposta::desc.width);

    form_.legend(Key::f2, "F2 - TABELA DE SISTEMA");
    form_.legend(Key::f3, "F3 - CANCELAR ITEM");
    form_.legend(Key::f4, "F4 - EXCLUIR PEDIDO");
    form_.legend(Key::escape, "Esc - FINALIZAR ");
    form_.legend(Key::f7, "F7 - NAVEGAR ITEM");
    form_.legend(Key::none, "Alt  F1 - CALCULADORA");
}

// Loads the order and rebuilds the list from it. It runs when the number is left, and again after
// an item is cancelled, because the stored lines have then changed behind `order_`.
Verdict MaterialsOrderScreen::openOrder() {
    // Its lines would be stored under a number that cannot name the printout that closes it.
    if (Result<void> named = printing::requireOrderFileName(number_); !named)
        return form_.refuse(named.error().message());
    order_ = openMaterialsOrder(station_, number_);
    list_.clear();
    for (const Row& line : order_.lines) list_.push_back(listed(line));
    // The lines are stored by type and code; the list goes by item, as they were typed.
    std::ranges::stable_sort(list_, {}, &ListedItem::item);
    if (list_.size() > rowsBeforeBrowsing) listRows_.select(list_.size() - 1);
    orderOpen_ = true;
    return Verdict::goOn();
}

// True means that the key must do nothing, and the user has been told why. The key handlers ask it
// before they open a list or a dialog.
bool MaterialsOrderScreen::refuseWhenClosed() {
    if (order_.closed) station_.tell(printedMessage);
    return order_.closed;
}

void MaterialsOrderScreen::pick(const lookups::Choice& product) {
    if (product) codeField_->submit((*product)[estoque::codigo]);
}

// Turns a typed code into a pending item. The checks come first and the members are set after the
// last of them, so a refusal leaves no half-prepared item behind.
Verdict MaterialsOrderScreen::checkCode() {
    if (isBlank(code_)) return Verdict::stay();
    if (order_.closed) return form_.refuse(printedMessage);
    // Done once the order is known to be open, so the header of a closed order stays untouched. It
    // comes before the product search, so even a code that is then refused has claimed the header.
    claimQuoteHeader(station_, order_);

    tables::Table products = station_.open(estoque::table);
    std::optional<Row> found = products.find(estoque::byCodigo, code_);
    if (!found) {
        // The second code is tried when the first index has no match, and it counts only if the
        // trimmed codes are equal in full. `code_` then becomes the product's own code: 7890001
        // turns into P in the tests.
        found = products.find(estoque::byCodexp, code_);
        if (found && trim((*found)[estoque::codexp]) != trim(code_)) found.reset();
        if (found) code_ = (*found)[estoque::codigo];
    }
    if (!found) {
        code_.clear();
        return form_.refuse("Codigo Invalido");
    }
    if ((*found)[estoque::tipo] == rawMaterial) return form_.refuse("Item cadastrado como insumo");
    // The lock stays in a local until the price is accepted, so a refusal below gives the row up
    // when the method returns.
    std::optional<tables::LockedRow> held = station_.locked(products.lock(*found));
    if (!held) return Verdict::stay();

    Result<Decimal> price = sale::priceOf(station_, *found, order_.priceMode);
    if (!price) return form_.refuse(price.error().what());
    // A price of zero or less passes only with the `valorvenda` switch on.
    if (*price <= 0 && !station_.switches().valorvenda) return form_.refuse("Valor da mercadoria inválido");
    heldProduct_ = std::move(*held);
    product_ = *found;
    price_ = *price;
    description_ = (*found)[estoque::desc];
    quantity_ = station_.switches().quantdefa;
    expectingQuantity_ = true;
    return Verdict::goOn();
}

// Stores the pending item under the typed quantity. The verdict is to stay even after success,
// because `dropItem` has already moved the focus to the code.
Verdict MaterialsOrderScreen::storeItem() {
    if (quantity_ <= 0) {
        if (droppedByEscape_) {
            dropItem();
            return Verdict::stay();
        }
        quantity_ = 0;
        return form_.refuse("Quantidade zerada ou negativa não é válida!");
    }
    // When storing fails, the product, its price and its lock are kept, so another quantity can be
    // typed for the same item.
    if (!station_.succeeded(storeMaterialsItem(station_, order_, *product_, quantity_, price_))) return Verdict::stay();
    list_.erase(std::remove_if(list_.begin(), list_.end(), [](const ListedItem& row) { return row.code.empty(); }),
                list_.end());
    list_.push_back(listed(order_.lines.back()));
    listRows_.select(list_.size() - 1);
    dropItem();
    return Verdict::stay();
}

// Ends the pending item, stored or not, and frees its stock row for other stations.
void MaterialsOrderScreen::dropItem() {
    heldProduct_.reset();
    product_.reset();
    quantity_ = 0;
    code_.clear();
    description_.clear();
    // Cleared before the focus call, since the code field cannot be entered while a quantity is
    // expected.
    expectingQuantity_ = false;
    codeField_->focus();
}

void MaterialsOrderScreen::cancelItem() {
    sale::Sale quote = sale::Sale::numbered(station_, sale::quotePolicy, order_.number);
    if (!quotes::askToCancelLine(quote)) return;
    // Reloading replaces `order_` whole, with the highest number among the lines that are left. If
    // 3 is cancelled out of 1, 2 and 3, the kept 3 wins over the reloaded 2, and the next item
    // gets 4.
    const int lastItem = order_.lastItem;
    openOrder();
    // A cancelled item's number is not given again in this opening.
    order_.lastItem = std::max(order_.lastItem, lastItem);
}

void MaterialsOrderScreen::cancelOrder() {
    sale::Sale quote = sale::Sale::numbered(station_, sale::quotePolicy, order_.number);
    // The form closes directly and not through `finish`, so a cancelled order is not offered for
    // closing.
    if (quotes::askToCancelQuote(quote)) form_.close();
}

// The form is closed first, whatever follows. A closed order is printed again, one without lines
// is simply left, and any other is closed only on a yes, with no as the proposed answer.
void MaterialsOrderScreen::finish() {
    form_.close();
    if (order_.closed) {
        station_.tell(printedMessage);
        station_.succeeded(reprintMaterialsOrder(station_, order_));
        return;
    }
    if (order_.lines.empty()) return;
    // Whatever screen ran before, the close is always asked for.
    if (!station_.ask(closeQuestion, common::Proposed::no)) return;
    // A failure is told to the user after the form has gone; the order can then be opened again by
    // its number.
    station_.succeeded(closeMaterialsOrder(station_, order_));
}

}  // namespace

void showMaterialsOrder(common::Station& station) {
    MaterialsOrderScreen{station}.run();
}

}  // namespace orvak::stock::production
