/*
 * Takes an item from its code through editing until it is stored or deleted. Leaving the code
 * field either locks and loads the stored row or begins a blank draft. The fields then work on the
 * draft, which `store` applies to the held row or to a new one. After that the draft is emptied,
 * the row released and the focus returned to the code. The cost sheet does not wait for `store`:
 * it can write a price or cost to the held row at once.
 */
#include "registers/products/items/item_screen.h"

#include "common/access/permissions.h"
#include "common/day/day_guards.h"
#include "common/numbering/next_codes.h"
#include "common/settings/switches.h"
#include "data/tables/estoque.h"
#include "platform/base/text.h"
#include "registers/products/costs/cost_sheet_screen.h"
#include "registers/products/fields.h"
#include "registers/products/profile_traits.h"
#include "registers/records/record_fields.h"

namespace orvak::registers {

namespace estoque = data::estoque;
using common::Proposed;
using forms::Key;
using forms::Verdict;
using tables::Row;

ItemScreen::ItemScreen(common::Station& station, const ItemKind& kind, std::string id, std::string title)
    : station_{station},
      form_{station.desktop(), std::move(id), std::move(title)},
      table_{station.open(kind.items.table)},
      kind_{kind} {
    clear();
}

// The draft gets its type here, so a new item has the right one from the start. Raising the
// counter tells a list beside the screen that the item on show has changed.
void ItemScreen::clear(const std::string& keptCode) {
    draft_ = table_.blank().set(estoque::codigo, keptCode).set(estoque::tipo, kind_.type);
    ++itemsTaken_;
    held_.reset();
    loadedDescription_.clear();
    minimumStock_ = 0;
}

void ItemScreen::lookupBeside(forms::TextField& field, lookups::ListBeside::Maker make, const tables::TextField& key) {
    lookupBesideRecord(field, std::move(make), {.key = key}, [this] { return itemsTaken_; });
}

// An empty code passes only where codes are assigned automatically, and the new item then has no
// code until it is stored. If the user does not begin a new item, the draft is cleared and the
// focus stays on the code.
Verdict ItemScreen::leaveCode() {
    const std::string code = draft_[estoque::codigo];
    const bool automatic = station_.switches().codauto;
    if (code.empty() && !automatic) return form_.refuse(blankCodeMessage, exclamation);
    if (!admitsCode(code)) return Verdict::stay();

    // The previous item is released before another is locked, so two are not held at once.
    held_.reset();
    if (const auto found = table_.find(kind_.items.byCodigo, code)) return load(*found);

    if (automatic && !code.empty()) station_.desktop().message(unknownCodeMessage, exclamation);
    const bool begun = station_.ask("Confirma novo cadastrado de mercadoria?", Proposed::no);
    clear(begun ? code : "");
    return begun ? Verdict::goOn() : Verdict::stay();
}

// The row is locked before it is copied, so the draft starts from data that this screen holds. If
// the lock fails, the previous draft stays and so does the focus.
Verdict ItemScreen::load(const Row& found) {
    held_ = station_.locked(table_.lock(found));
    if (!held_) return Verdict::stay();

    draft_ = *held_;
    ++itemsTaken_;
    draft_.set(estoque::compl_, trim(draft_[estoque::compl_]));
    loadedDescription_ = draft_[estoque::desc];
    minimumStock_ = draft_[estoque::estmin];
    // A stored row without a description counts as a registration still to be made, and declining
    // it closes the screen.
    if (loadedDescription_.empty() && !station_.ask("Confirma novo cadastro de mercadoria ?", Proposed::no)) {
        return form_.close();
    }
    return Verdict::goOn();
}

Verdict ItemScreen::leaveDescription(Key key) {
    if (draft_[estoque::desc].empty()) {
        const bool loaded = !loadedDescription_.empty();
        // A blanked description falls back to the loaded one. For a new item that is empty too, so
        // a description still has to be typed.
        draft_.set(estoque::desc, loadedDescription_);
        const Verdict refused = form_.refuse(
            loaded ? "Descrição em branco não é válido." : "Descrição em branco não e válido.", exclamation);
        if (key != Key::up) return refused;
    }
    return Verdict::goOn();
}

Verdict ItemScreen::leaveMinimumStock() {
    if (!draft_.fits(estoque::estmin, minimumStock_))
        return form_.refuse("Estoque mínimo alto demais para ser gravado");
    draft_.set(estoque::estmin, minimumStock_);
    return Verdict::goOn();
}

Verdict ItemScreen::store() {
    // The minimum stock is copied to the draft by its check, so the check runs once more before
    // anything is written. Screens without the field skip it.
    if (minimumStockField_ && leaveMinimumStock().way == Verdict::Way::stay) return Verdict::goTo(*minimumStockField_);

    // Looked up again: another terminal may have added this code since it was typed.
    const auto found = table_.find(kind_.items.byCodigo, draft_[estoque::codigo]);
    return found ? storeChange(*found) : storeNew();
}

// The tables are compared by address, so a kind for products must refer to `estoque::table`
// itself. A copy of the definition would pass without the day guard.
bool ItemScreen::mayWrite() const {
    // The screen holds its table open, so a day in place now stays so until the product is written.
    return &kind_.items.table != &estoque::table || station_.succeeded(common::requireDayInPlace(station_));
}

Verdict ItemScreen::storeChange(const Row& found) {
    if (found[estoque::codigo].empty()) {
        station_.tell("Atenção Codigo em Branco informações não serão salva, Favor contactar suporte tecnico");
        return form_.close();
    }
    if (!station_.ask("Salvar Alterações?" + spaces(22))) return changeDeclined();
    if (!mayWrite()) return Verdict::stay();

    // Nothing is held if the item was begun as new and its code has been added elsewhere
    // meanwhile. The row is then locked now, and the draft is applied over it.
    if (!held_) {
        auto locked = table_.lock(found);
        if (!locked) {
            return form_.refuse("Registro em uso em outro Terminal. Não foi possível fazer alteração.", exclamation);
        }
        held_ = *std::move(locked);
    }
    applyDraft(kind_, draft_, station_.day(), *held_);
    held_->commit();
    clear();
    // The code field may have been disabled by a declined inclusion, so it is enabled again for
    // the next item.
    return Verdict::goTo(code_->enable());
}

Verdict ItemScreen::storeNew() {
    if (!station_.ask("Confirma Inclusão?\t\t\t" + spaces(16))) {
        // The draft is kept for further editing. With the code disabled, Up in the description no
        // longer gives the item up.
        code_->disable();
        return Verdict::goTo(*description_);
    }
    if (!mayWrite()) return Verdict::stay();

    std::string code = draft_[estoque::codigo];
    // The number is requested after the question and the day guard, so a declined inclusion does
    // not ask for one.
    const bool assigned = code.empty() && station_.switches().codauto;
    if (assigned) {
        const auto next = common::nextProductCode(station_, kind_.items.table);
        if (!station_.succeeded(next)) return Verdict::stay();
        code = *next;
    }
    if (code.empty()) {
        station_.tell("Codigo invalido");
        return form_.close();
    }

    Row added = table_.blank();
    // The code is set from the local variable, because the draft's own is still empty when the
    // code was assigned.
    added.set(estoque::codigo, code).set(estoque::emp, station_.emp()).set(estoque::tipo, kind_.type);
    applyDraft(kind_, draft_, station_.day(), added);
    table_.append(added);
    if (assigned) station_.desktop().notice("Cadastrado com o código " + code);
    clear();
    return Verdict::goTo(code_->enable());
}

void ItemScreen::remove() {
    if (!station_.ask("Confirma Excluir Produto?" + spaces(38), Proposed::no)) return;
    if (!mayWrite()) return;
    // Only a held item without movements is removed. The screen closes whether or not the removal
    // succeeds, but stays open if the question is declined or the day guard refuses.
    if (station_.succeeded(checkNeverMoved(station_, kind_, draft_[estoque::codigo])) && held_) {
        station_.succeeded(removeItem(station_, kind_, *held_));
    }
    form_.close();
}

// By markup, the sheet starts from the stored purchase price, or zero for a new item. Otherwise it
// starts from the one in the draft, which may not be saved yet.
void ItemScreen::openCostSheet() {
    const bool byMarkup = station_.has(pricesByMarkup);
    const Decimal stored = held_ ? held_->get(estoque::compra) : Decimal{};
    const auto accepted = runCostSheet(station_, byMarkup ? SheetKind::productMarkup : SheetKind::product,
                                       draft_[estoque::codigo], byMarkup ? stored : draft_[estoque::compra]);
    draft_.set(estoque::desc, loadedDescription_);
    // A price of zero is ignored by markup, but accepted otherwise.
    if (!accepted || (byMarkup && accepted->price.isZero())) return;

    // The price that the sheet proposes is one that the user sets, which he must have the right to.
    const bool retail = maySetRetailPrice();
    if (retail) {
        // Kept unrounded for `bindPrice`. With two decimals, a proposed 10.126 is held in the
        // draft as 10.13 and still shown as 10.126.
        proposedPrice_ = accepted->price;
        draft_.set(estoque::venda, accepted->price);
    }
    if (byMarkup && maySetTermPrice()) draft_.set(estoque::prazo, accepted->price);
    // By markup, the sale price is what gets written, so without the right to set it nothing is.
    // Otherwise the cost is written, which does not depend on that right.
    if (!held_ || (byMarkup && !retail) || !mayWrite()) return;
    held_->set(byMarkup ? estoque::venda : estoque::custoc, byMarkup ? accepted->price : accepted->cost);
    // This takes effect at once, so declining to save the other changes later does not undo it.
    held_->commit();
}

bool ItemScreen::maySetRetailPrice() const {
    // The profile's lock outweighs the user's own permission, here and for the term price.
    return !station_.has(locksSalePrices) && station_.permissions().mayChangeSalePrice();
}

bool ItemScreen::maySetTermPrice() const {
    return !station_.has(locksSalePrices) && station_.permissions().mayChangeTermPrice();
}

}  // namespace orvak::registers
