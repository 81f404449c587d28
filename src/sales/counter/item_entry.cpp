/*
 * Takes a sale's items one after another, switching between a code field and a quantity field. A
 * code is looked up, held as an item and priced; it then waits in `item_` until the quantity is
 * accepted and the line is added to the sale, after which the next code is awaited. The counter's
 * stage decides which of the two fields shows and takes the focus. Before the first code come the
 * questions put once a sale, and the counter's own `admit` checks can stop the flow along the way.
 */
#include "sales/counter/item_entry.h"

#include "common/access/permissions.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "lookups/payments.h"
#include "lookups/products.h"
#include "platform/base/format.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "sales/counter/item_dialogs.h"
#include "sales/counter/pictures.h"
#include "sales/counter/profile_traits.h"
#include "sales/counter/sale_dialogs.h"

namespace orvak::counter {
namespace {

namespace config = data::config;
namespace estoque = data::estoque;
namespace nt = data::notasaid;
using forms::Key;
using forms::Size;
using forms::Verdict;

constexpr int lastServiceCode = 10;

/// The code field's caption once a line is written, and once a product waiting for its quantity is given up.
constexpr std::string_view nextCodeCaption = "Codigo";
constexpr std::string_view givenUpCaption = "Código";

// Holds for "0001" to "0010", written with exactly four digits. "0005" reads as 5 and pads back to
// itself; "5" pads to "0005" and differs, "0000" is below the range and "0011" above it.
bool isServiceCode(const std::string& code) {
    const auto number = leadingInteger(code);
    return code == zeroPadded(number, 4) && number >= 1 && number <= lastServiceCode;
}

/// A failure that has been talked over with the operator already.
Error declined() {
    return {ErrorNumber::cancelled, {}};
}

}  // namespace

ItemEntry::ItemEntry(Counter& counter, forms::Panel& row) : counter_{counter}, station_{counter.station()} {
    // Relies on the order of the `Stage` values: stages that come before `discount` show the row.
    row.visibleWhen([this] { return counter_.stage() < Stage::discount; });
    codeField_ = &row.text(counter.setup().codeCaption, code_, estoque::codigo.width).named("vcodigo");
    // Where this is put off, letters stay as typed until `capitalise` is called.
    if (!counter.setup().capitalisesFromSecondSale) codeField_->upper();
    codeField_->size(Size::large)
        .keys(forms::keys::noArrows)
        .hint(
            "Digitar codigo do Produto ou  Apertar <F2> para Visualizar Tabela de Estoque  <Esc>  Retorna ao Menu "
            "Principal");
    codeField_->visibleWhen([this] { return counter_.stage() != Stage::quantity; });
    codeField_->canEnter([this] { return counter_.stage() == Stage::code; });
    codeField_->lookup([this] { return counter_.pickProductCode(); });
    // Shared, because the F8 handler keeps its own copy and so keeps the list alive after the
    // constructor ends.
    const auto byPrice = std::make_shared<lookups::ListBeside>(
        *codeField_, lookups::HandOver{.key = estoque::codigo, .standsOn = [this] { return counter_.saleInHand(); }});
    codeField_->onKey(Key::f8, [this, byPrice] { counter_.openProductsByPrice(*byPrice); });
    codeField_->onKey(Key::escape, [this] { counter_.closeItems(); });
    codeField_->onLeave([this] {
        acceptCode();
        return Verdict::stay();
    });

    quantityField_ =
        &row.number("Quantidade", quantity_, quantityPicture(station_)).keeps(data::saida::quantidade).named("vquant");
    // As wide as the code field, whose place it takes.
    quantityField_->size(Size::large).width(estoque::codigo.width).keys(forms::keys::noArrows);
    quantityField_->visibleWhen([this] { return counter_.stage() == Stage::quantity; });
    // The banner goes on showing the product that was given up.
    quantityField_->onKey(Key::escape, [this] {
        codeField_->caption(std::string{givenUpCaption});
        awaitCode();
    });
    quantityField_->onLeave([this] {
        acceptQuantity();
        return Verdict::stay();
    });

    row.label("DEVOLUÇÃO").size(Size::large).tone(forms::Tone::danger).visibleWhen([this] {
        return counter_.sale().isReturning();
    });
    row.spacer();
    if (counter.setup().showsCounts) layOutCounts(row);
}

void ItemEntry::layOutCounts(forms::Panel& row) {
    const std::string picture = quantityPicture(station_);
    row.display(
           "Itens  Vendido", [this] { return counter_.sale().tally().sold; }, picture)
        .named("vitem");
    row.display(
           "Itens Devolvido", [this] { return counter_.sale().tally().returned; }, picture)
        .named("vvolume");
    // Taken once, when the row is laid out, while the counts and the series are read from the sale
    // in hand.
    row.display("Oper:", std::string{station_.user().name}, 16);
    row.display(
        "Serie:", [this] { return counter_.sale().recalled()[nt::serie]; }, nt::serie.width);
}

void ItemEntry::reset() {
    codeField_->caption(counter_.setup().codeCaption);
}

void ItemEntry::capitalise() {
    codeField_->upper();
}

void ItemEntry::bind(Key key, forms::Action action) {
    codeField_->onKey(key, std::move(action));
}

void ItemEntry::begin(bool typedParties) {
    sale::Sale& sale = counter_.sale();
    const Setup& setup = counter_.setup();
    // What the dialogs propose from the item before must not carry over from one sale to the next.
    lastTypedPrice_ = 0;
    extraText_.clear();
    patient_.clear();

    // For typed parties the delivery list is asked before `admitItems` has its say; for a stored
    // sale it comes last, after the buyer's questions.
    if (typedParties) askDeliveryList();
    if (!counter_.admitItems()) return counter_.leave();
    askAboutBuyer();
    // A recalled sale, or one that has lines, keeps the price mode it has. The answer fills both
    // `modality` and `priceMode`.
    if (setup.choosesPriceMode && !sale.isRecalled() && sale.lines().empty()) {
        sale.terms.modality = sale.terms.priceMode = lookups::choosePriceMode(station_);
        sale.terms.movesFiscalStock =
            station_.switches().controlarestoquefiscal && confirms(station_, "Pedido com Emissão de nota Fiscal ?");
    }
    if (!typedParties) askDeliveryList();
    awaitCode();
}

void ItemEntry::askAboutBuyer() {
    sale::Sale& sale = counter_.sale();
    const BuyerQuestions questions = counter_.setup().buyerQuestions;
    if (questions == BuyerQuestions::never) return;
    // `onRequest` leaves the decision to the sale's settings; the remaining choice asks without
    // looking at them.
    if (questions == BuyerQuestions::onRequest && sale.settings()[config::clav] != "S") return;
    if (sale.isWalkIn()) askWalkInBuyer(station_, sale.terms);
    if (station_.has(sellsToPatients)) askPatient(station_, patient_);
}

void ItemEntry::askDeliveryList() {
    sale::Sale& sale = counter_.sale();
    if (!station_.switches().emvendausarromaneio) return;
    // Without this question the lines still receive the list number already in the terms.
    if (counter_.setup().asksDeliveryList) askRomaneio(station_, sale.terms.romaneio);
    (void)sale.changeLines([&](tables::Row& line) { line.set(data::saida::romaneio, sale.terms.romaneio); });
}

void ItemEntry::awaitCode() {
    // Destroys the item in hand, so references into `item_` end here.
    item_.reset();
    code_.clear();
    quantity_ = 0;
    counter_.stage_ = Stage::code;
    codeField_->focus();
}

void ItemEntry::warn(const std::string& text) {
    station_.desktop().message(text, {.title = std::string{common::versionTitle}, .icon = forms::Icon::warning});
}

// Checks what could bar a new line before the product is looked up. A frozen sale is told even for
// a blank code, whereas a blank code on an open sale just leaves the operator in the field.
bool ItemEntry::mayAddItems() {
    sale::Sale& sale = counter_.sale();
    if (sale.isFrozen()) {
        station_.tell("Ususario nao tem permissao de Alterar pedido Fechado");
        return false;
    }
    if (isBlank(code_)) return false;

    // Under a policy with return lines, the print mark that counts is `dvimp`, and just while
    // goods are being returned; under other policies it is `cpimp`. The permission lifts either
    // bar.
    const bool hasReturns = sale.policy().hasReturnLines;
    const bool printed = hasReturns ? sale.isReturning() && sale.recalled()[nt::dvimp] == "S"  //
                                    : sale.recalled()[nt::cpimp] == "S";
    if (printed && !station_.permissions().mayChangePrintedSale()) {
        station_.tell(hasReturns ? "Não é permitido devolucao <nota ja foi impressa>"
                                 : "Não é permitido incluir venda <nota ja foi impressa>");
        code_.clear();
        return false;
    }
    return station_.succeeded(sale::checkLinesMayChange(station_));
}

// Works on a local item and moves it into `item_` once it is admitted and priced, so a refusal on
// the way leaves no product waiting for a quantity.
void ItemEntry::acceptCode() {
    if (!mayAddItems()) return;
    sale::Sale& sale = counter_.sale();
    const auto found = sale::findProduct(sale, code_);
    if (!found) {
        for (int beep = 0; beep < 3; ++beep) station_.desktop().beep();
        warn("Codigo Invalido");
        code_.clear();
        return;
    }
    // From here on `code_` is the product's own code, whatever was typed or scanned; the history
    // and the price dialogs depend on it.
    code_ = found->product[estoque::codigo];
    auto item = sale::holdItem(sale, found->product);
    if (!item)
        return tables::isHeld(item.error()) ? warn(item.error().message()) : station_.tell(item.error().message());
    if (!counter_.admitItem(*item)) return;

    if (sale.settings()[config::avmpro] == "S") {
        const sale::ProductHistory history = sale::historyOf(sale, code_);
        if (history.price || history.returned != 0) station_.tell("Produto ja Cadastrado na nota");
    }
    if (!settlePrice(*item)) return;

    quantity_ = found->scanned && counter_.setup().scansOnePiece ? 1 : station_.switches().quantdefa;
    // Needs the price just settled, and overrides the default quantity: the label gives an amount,
    // from which the weight is worked out.
    if (found->labelAmount) quantity_ = sale::weightOf(*found->labelAmount, item->price);
    show(item_.emplace(std::move(*item)));
    counter_.stage_ = Stage::quantity;
    quantityField_->focus();
    // A scanned product is accepted without a key. Stage and focus are already on the quantity, so
    // if it is refused the operator can correct it there.
    if (found->scanned) acceptQuantity();
}

bool ItemEntry::settlePrice(sale::Item& item) {
    const sale::Sale& sale = counter_.sale();
    const auto price = item.returned ? returnPrice(item) : sale::listPrice(sale, item);
    if (!station_.succeeded(price)) return false;

    item.price = *price;
    if (station_.switches().alterarprecodoitemnanota) {
        // Shown first, so the banner names the product while its price is being asked.
        show(item);
        askPrice(station_, code_, item.price, item.unit);
        lastTypedPrice_ = item.price;
    }
    if (sale.settings()[config::exibserv] == "S" && isServiceCode(code_)) {
        // Proposes the last typed price and not the list price: with 80 typed before and a list
        // price of 50, the dialog opens at 80 if the price dialog above was not shown. What it
        // leaves becomes the item's price.
        askService(station_, item.description, item.unit, lastTypedPrice_);
        item.price = lastTypedPrice_;
    }
    return true;
}

Result<Decimal> ItemEntry::returnPrice(const sale::Item& item) {
    const sale::Sale& sale = counter_.sale();
    const common::Switches& switches = station_.switches();
    const std::optional<Decimal> soldAt = sale::historyOf(sale, code_).price;
    const bool wasPaid = !isBlank(sale.recalled()[nt::tipo1]);
    const auto notInPendingSale = refusal("Nota é de Pendência  Produto Inválido");
    // Goods sold at 10 and now listed at 12 come back at 10 if `devonota` is on or `tipo1` is
    // filled in. With neither, they come back at 12, although the sold price is known.
    if (soldAt && (switches.devonota || wasPaid)) return *soldAt;

    if (switches.devonota && !switches.aceitadev) {
        const bool included = confirms(station_, "Mercadoria não pertence a nota <Confirma Inclusão?");
        if (sale.isPending()) return notInPendingSale;
        if (!included) return declined();
    }
    const auto price =
        switches.devonota ? sale::listPrice(sale, item, "Valor da mercadoria Inválido") : sale::listPrice(sale, item);
    // An unpaid sale takes the list price without the question below.
    if (!price || !wasPaid) return price;

    if (!confirms(station_, "Mercadoria não pertence a nota confirma inclusão")) {
        code_.clear();
        return declined();
    }
    return sale.isPending() ? Result<Decimal>{notInPendingSale} : price;
}

// Needs a waiting item, for `value()` throws on an empty `item_`. A refusal returns before
// `awaitCode`, so the item stays in hand and the operator stays at the quantity.
void ItemEntry::acceptQuantity() {
    sale::Sale& sale = counter_.sale();
    sale::Item& item = item_.value();
    item.quantity = quantity_;
    if (!counter_.admitQuantity(item)) return;
    if (const auto valid = sale::checkQuantity(sale, item); !valid) {
        if (quantity_ > 0 && !item.returned) station_.desktop().beep();
        station_.succeeded(valid);
        // A refused quantity goes back to zero, except a positive one on a return, which stays to
        // be corrected.
        if (quantity_ <= 0 || !item.returned) quantity_ = 0;
        return;
    }
    if (sale::exceedsSubtotal(sale, item) && (!sale.terms.returnNote || counter_.setup().warnsOnReturnNotes)) {
        station_.tell("Nota com valor negativo não é aceita no sistema!");
    }
    if (counter_.setup().alwaysAsksIpi || (counter_.setup().asksIpi && station_.switches().alteraripinavenda)) {
        // Comes after the quantity because the tax is worked out on the line's total: 3 pieces at
        // 10.00 give 30.00, and a rate of 5 proposes 1.50.
        askIpi(station_, item.quantity * item.price, item.ipiRate, item.ipiValue);
    }
    if (sale.settings()[config::imcupom1] == "S") askCouponText(station_, extraText_);
    // The text is kept for the next item, where the dialog proposes it again.
    item.extraText = extraText_;

    if (const auto added = sale.add(item); !added)
        return station_.tell(added.error().message(), common::attentionTitle);
    show(item);
    // The customer's credit notice stands until a line has been added.
    counter_.creditNotice_.clear();
    counter_.rows_.last();
    codeField_->caption(std::string{nextCodeCaption});
    // Must come last: `item` refers into `item_`, which this empties.
    awaitCode();
}

void ItemEntry::show(const sale::Item& item) {
    counter_.headline_ = item.description;
    counter_.unit_ = item.unit;
    counter_.price_ = trim(formatNumber(item.price, pricePicture(station_)));
}

}  // namespace orvak::counter
