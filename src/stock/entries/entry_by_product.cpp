/*
 * Runs the screen that takes one product at a time into stock, and the small form that edits its
 * prices and description first. Leaving the code field calls acceptCode(), which locks the product
 * and fills the line; leaving the quantity calls confirmLine(), which may open the price form,
 * asks, and hands the line to enter(). The lock in product_ spans these steps, until clearLine()
 * or the next acceptCode() drops it. Closing the screen offers the entry report.
 */
#include "stock/entries/entry_by_product.h"

#include "common/access/price_rights.h"
#include "common/settings/switches.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/tmpeti.h"
#include "lookups/choice.h"
#include "lookups/products.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "stock/entries/direct_entries.h"
#include "stock/entries/entry_report.h"
#include "stock/profile_traits.h"

namespace orvak::stock {
namespace {

using namespace data;
using forms::Key;
using forms::Verdict;

const std::string invalidQuantity{invalidQuantityMessage};
constexpr std::string_view changedDateMessage =
    "Data do Sistema foi alterado favor entrar no sistema novamente entrada não concluida";

// The fields are bound to the members below and the handlers capture this, so the object must stay
// where it was built. showEntryByProduct() keeps it alive for the whole of run().
class EntryByProduct {
public:
    explicit EntryByProduct(common::Station& station)
        : station_{station},
          form_{station.desktop(), "entraest", "Entrada de Produto"},
          products_{station.open(estoque::table)},
          stopsAtQuantity_{station.config()[config::embarra] == "S"},
          day_{station.day()} {
        // Done in the body because the fields bind to code_, quantity_ and other members declared
        // after form_, which exist only by now.
        layOut();
    }

    void run() { form_.run(); }

private:
    void layOut();
    Verdict acceptCode();
    Verdict confirmLine();
    void leaveQuantity();
    bool enter();
    void clearLine();
    void close();

    common::Station& station_;
    /// What the product list was last narrowed to: it stays so while this screen is open.
    lookups::ProductNarrowing productNarrowing_;
    forms::Form form_;
    tables::Table products_;
    const bool stopsAtQuantity_;  ///< `embarra`: after a scan the cursor waits in the quantity
    // Starts as the station's day. A date typed by a user who may date entries freely holds for
    // the next lines too, as clearLine() leaves it alone.
    Date day_;

    std::string code_;
    std::string description_;
    Decimal quantity_ = 1;
    Decimal balance_;
    Decimal wholesale_;
    Decimal retail_;
    bool armed_ = false;      ///< `fechafor`: Esc in the code field closes
    bool byBarcode_ = false;  ///< `barra`
    // Resetting this lets go of the row. It also enables the quantity field, so it must be set
    // before the cursor is sent there.
    std::optional<tables::LockedRow> product_;
    forms::TextField* codeField_ = nullptr;
    forms::NumberField* quantityField_ = nullptr;
};

void EntryByProduct::layOut() {
    // Where entries may be dated freely, the date is typed first, for the lines that follow.
    form_.date("", day_).named("vdatadia").visibleWhen([this] { return station_.has(datesEntriesFreely); });
    auto& line = form_.row();
    codeField_ = &line.text("Código", code_, estoque::codigo.width).named("vcodigo").upper();
    codeField_->lookup(
        [this] { return lookups::fieldOf(lookups::pickProduct(station_, productNarrowing_), estoque::codigo); });
    codeField_->onAnyKey([this](Key) {
        armed_ = true;
        return false;
    });
    codeField_->onKey(Key::escape, [this] {
        if (armed_) return close();
        armed_ = true;
    });
    codeField_->onLeave([this] { return acceptCode(); });
    line.display("", description_, estoque::desc.width).named("vdesc").stretch();

    const std::string picture = station_.switches().decimalq ? "999999.999" : "999999999";
    auto& figures = form_.row();
    quantityField_ = &figures.number("Quantidade", quantity_, picture).keeps(entra::quant_e).named("vquant");
    quantityField_->keys(forms::keys::enterOnly).enabledWhen([this] { return product_.has_value(); });
    // Coming into the quantity disarms the code field's Esc. Without `embarra` it also puts the
    // amount back to 1, whatever an earlier visit left in it.
    quantityField_->onEnter([this] {
        armed_ = false;
        if (!stopsAtQuantity_) quantity_ = 1;
    });
    quantityField_->onKey(Key::escape, [this] { leaveQuantity(); });
    quantityField_->onLeave([this] { return confirmLine(); });
    figures.display("Saldo Atual", balance_, "99,999,999.999").named("vsaldo_at");
    figures.display("Atacado ( $ )", wholesale_, "9,999,999.99").named("vprazo");
    figures.display("Varejo ( $ )", retail_, "9,999,999.99").named("vvenda");

    form_.legend(Key::escape, " ESC - Sair");
    // The list serves the code alone.
    form_.legend(Key::f2, " F2 - Consulta").enabledWhen([this] { return !quantityField_->hasFocus(); });
}

Verdict EntryByProduct::acceptCode() {
    if (code_.empty()) return form_.refuse("Codigo inválido");
    const std::optional<FoundProduct> found = findByCodeOrBarcode(products_, code_);
    if (!found) return form_.refuse(std::string{unknownProductMessage}, {.icon = forms::Icon::warning});

    // After Esc in the quantity the earlier product is still held, so it is let go before another
    // one is locked.
    product_.reset();
    // An entry that a crash cut short is settled before its product can be held again.
    recoverStockEntry(station_);
    std::optional<tables::LockedRow> locked = station_.locked(products_.lock(found->row));
    // product_ is empty at this point, so a failed lock leaves the quantity field disabled.
    if (!locked) return Verdict::stay();
    product_ = std::move(locked);
    byBarcode_ = found->byBarcode;
    // A scanned barcode gives way to the product's own code in the field.
    code_ = (*product_)[estoque::codigo];
    description_ = (*product_)[estoque::desc];
    balance_ = (*product_)[estoque::quant];
    wholesale_ = (*product_)[estoque::prazo];
    retail_ = (*product_)[estoque::venda];
    // With `embarra` the amount starts at 0 and has to be typed, since confirmLine() turns 0 away.
    // Otherwise 1 is proposed.
    quantity_ = stopsAtQuantity_ ? 0 : 1;
    return Verdict::goTo(*quantityField_);
}

// After a scan with `embarra` the first Esc just clears byBarcode_; the next one goes back to the
// code. The product remains locked on the way back.
void EntryByProduct::leaveQuantity() {
    if (byBarcode_ && stopsAtQuantity_) {
        byBarcode_ = false;
        return;
    }
    codeField_->focus();
}

Verdict EntryByProduct::confirmLine() {
    // Without `embarra` an emptied quantity counts as one unit, so the zero check further down
    // concerns `embarra` alone.
    if (quantity_.isZero() && !stopsAtQuantity_) quantity_ = 1;
    if (quantity_ < 0) return form_.refuse(invalidQuantity, {.icon = forms::Icon::warning});
    // The first attempt to leave after a scan is used up here, which keeps the cursor in the
    // quantity; the second one goes on to the question.
    if (byBarcode_ && stopsAtQuantity_) {
        byBarcode_ = false;
        return Verdict::stay();
    }
    if (quantity_.isZero()) {
        station_.desktop().message(invalidQuantity, {.icon = forms::Icon::warning});
        return Verdict::goTo(*codeField_);
    }
    // The price form commits its changes itself, before the question below is asked, so answering
    // no does not take them back.
    if (station_.has(repricesOnEntry)) changePriceAndDescription(station_, *product_, quantity_);

    const std::string question = "Confirma entrada  " + trim((*product_)[estoque::desc]) + "  ?";
    // Declining clears the line just as a finished entry does. A failed entry stays instead, with
    // the product held and the quantity kept for another try.
    if (station_.ask(question) && !enter()) return Verdict::stay();
    if (!station_.file(tmpeti::table, station_.folders().network).exists())
        station_.file(tmpeti::table, station_.folders().network).create();
    clearLine();
    return Verdict::goTo(*codeField_);
}

bool EntryByProduct::enter() {
    // Whoever cannot choose the date enters on the station's day, so a clock that has moved past
    // that day, as after midnight, stops the entry before anything is written.
    if (!station_.has(datesEntriesFreely) && station_.clock().today() != station_.day()) {
        station_.tell(changedDateMessage);
        station_.endProgram();
    }
    return station_.succeeded(enterDirectly(station_, *product_, quantity_, day_, EntryDating::keepsDate));
}

void EntryByProduct::clearLine() {
    product_.reset();
    code_.clear();
    description_.clear();
    quantity_ = 0;
    balance_ = wholesale_ = retail_ = 0;
    byBarcode_ = false;
}

void EntryByProduct::close() {
    // Clearing comes first so that no product stays locked while the report question waits for its
    // answer.
    clearLine();
    offerEntryReport(station_);
    form_.close();
}

}  // namespace

void showEntryByProduct(common::Station& station) {
    EntryByProduct{station}.run();
}

// The form edits copies of the three values. They reach the product in one commit inside
// storeOnLeave, so closing the form any other way changes nothing and answers false.
bool changePriceAndDescription(common::Station& station, tables::LockedRow& product, Decimal quantity) {
    std::string description = product[estoque::desc];
    Decimal wholesale = product[estoque::prazo];
    Decimal retail = product[estoque::venda];
    bool stored = false;

    forms::Form form{station.desktop(), "altent", "Alteração  Preco/Descrição"};
    // A price whose right the user lacks takes no input, and the change is stored on leaving the last field that does.
    const bool mayRetail = common::mayChange(station, estoque::table, estoque::venda);
    const bool mayTerm = common::mayChange(station, estoque::table, estoque::prazo);
    const auto storeOnLeave = [&](Key key) {
        // Going back to an earlier field is not the end of the form, so up and left pass without
        // storing.
        if (key == Key::up || key == Key::left) return Verdict::goOn();
        product.set(estoque::prazo, wholesale).set(estoque::venda, retail).set(estoque::desc, description);
        product.commit();
        stored = true;
        return form.close();
    };
    auto& descriptionField = form.text("Descrição", description, estoque::desc.width).named("vdesc").upper();
    // With neither price right the description stores; with the retail right alone, the retail
    // price does; with the wholesale right, the wholesale price does, being the last field.
    if (!mayRetail && !mayTerm) descriptionField.onLeave(storeOnLeave);
    form.display("Saldo Atual", product[estoque::quant], "99,999,999.999");
    auto& prices = form.row();
    auto& retailField = prices.number("Varejo ( $ )", retail, "9,999,999.99").keeps(estoque::venda).named("vvenda");
    retailField.canEnter([mayRetail] { return mayRetail; });
    if (mayRetail && !mayTerm) retailField.onLeave(storeOnLeave);
    auto& wholesaleField = prices.number("Atacado ( $ )", wholesale, "9,999,999.99").keeps(estoque::prazo);
    wholesaleField.named("vprazo").canEnter([mayTerm] { return mayTerm; });
    if (mayTerm) wholesaleField.onLeave(storeOnLeave);
    form.display("Quantidade", quantity, "999,999.999");
    form.run();
    return stored;
}

}  // namespace orvak::stock
