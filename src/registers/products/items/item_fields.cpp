// The fields that an ItemScreen offers to the screens built on it.

#include "common/settings/switches.h"
#include "data/tables/estoque.h"
#include "data/tables/forneced.h"
#include "lookups/engine/list_beside.h"
#include "lookups/parties.h"
#include "registers/products/fields.h"
#include "registers/products/items/history.h"
#include "registers/products/items/item_screen.h"

namespace orvak::registers {

namespace estoque = data::estoque;
namespace forneced = data::forneced;
using forms::Key;
using forms::Panel;
using forms::Verdict;

forms::TextField& ItemScreen::addCode(Panel& row, int length, std::function<std::optional<std::string>()> pick) {
    code_ = &row.text("CódIgo ou <F2>", bind(estoque::codigo), length).named("codigo").width(18);
    code_->keys(confirmedOnly).onLeave([this] { return leaveCode(); });
    return code_->lookup([this, pick = std::move(pick)] {
        // The item held so far is given up before the list opens. If nothing is chosen, the draft
        // is emptied as well, so that it does not show an item that is no longer held.
        held_.reset();
        const auto chosen = pick();
        if (!chosen) clear();
        return chosen;
    });
}

void ItemScreen::addLastCode(Panel& row, std::string caption) {
    // Read whenever the display asks for it, so it follows newly stored items. An empty table
    // gives an empty code.
    const auto lastCode = [this] { return table_.rows().last().value_or(tables::Row{})[estoque::codigo]; };
    row.display(std::move(caption), lastCode, estoque::codigo.width);
}

forms::TextField& ItemScreen::addDescription(Panel& row, std::string caption, int length) {
    description_ = &row.text(std::move(caption), bind(estoque::desc), length).named("descricao").upper().stretch();
    description_->keys(confirmedOrUp).onLeave([this](Key key) { return leaveDescription(key); });
    // Going up to the code gives the item up: the typed description is undone and the row is
    // released. While the code field is disabled, as after a declined inclusion, there is no code
    // to go back to, so the draft is kept.
    description_->onLeft([this](Key key) {
        if (key != Key::up || !code_->isEnabled()) return;
        draft_.set(estoque::desc, loadedDescription_);
        held_.reset();
    });
    description_->onKey(Key::f7, [this] {
        station_.desktop().discardTypeAhead();
        // A new item is not held, so the history gets null and reports no movements. The
        // description typed so far is then replaced by the loaded one.
        showHistory(station_, kind_, held_ ? &*held_ : nullptr);
        draft_.set(estoque::desc, loadedDescription_);
    });
    return description_->onKey(Key::f8, [this] { remove(); }).onKey(Key::f9, [this] { openCostSheet(); });
}

void ItemScreen::addPacking(Panel& row) {
    row.number("Unid. p/ Cx.", bind(estoque::ucaixa), "999").keys(confirmedOrUp);
    row.number("Peso", bind(estoque::peso), "999.999").keys(confirmedOrUp);
    // Since the flag is turned to upper case, a typed "s" opens the box too.
    row.text("Detalhamento S/N :", bind(estoque::dessn), 1).upper().onLeft([this](Key key) {
        if (draft_[estoque::dessn] == "S") editTextAfter(key, estoque::compl_, "DETALHAMENTO DA MERCADORIA");
    });
}

forms::NumberField& ItemScreen::addMinimumStock(Panel& row) {
    // The field is remembered because `store` repeats its check and sends the focus back to it on
    // failure. The typed number reaches the draft through `leaveMinimumStock`, not through the
    // binding.
    minimumStockField_ = &row.number("Est. Mínimo", minimumStock_, "999999.999").keeps(estoque::estmin);
    return minimumStockField_->onLeave([this] { return leaveMinimumStock(); });
}

void ItemScreen::addBalance(Panel& row) {
    // The switch decides whether the balance shows three decimals or whole units.
    row.display("  Saldo  ", bind(estoque::quant), station_.switches().decimalq ? "9999999.999" : "9999999999");
}

void ItemScreen::addSupplier(Panel& row, std::string caption) {
    auto& code = row.masked(std::move(caption), bind(estoque::codfor), "99999").width(9);
    // Left goes back unchecked, just as Up does.
    code.keys([](Key key) { return key == Key::left ? forms::Passage::pass : confirmedOrUp(key); });
    lookupBeside(
        code, [this] { return lookups::supplierList(station_); }, forneced::codigo);
    code.onLeave([this] {
        // An item may have no supplier, so an empty code is not looked up.
        if (draft_[estoque::codfor].empty()) return Verdict::goOn();
        const auto supplier = station_.open(forneced::table).find(forneced::byCodigo, draft_[estoque::codfor]);
        if (!supplier) return form_.refuse("Fornecedor Inválido");
        // The name is copied into the draft, from which the display beside the code reads it.
        draft_.set(estoque::fornec, supplier->get(forneced::nm_for));
        return Verdict::goOn();
    });
    row.display("Fornecedor", bind(estoque::fornec), estoque::fornec.width).stretch();
}

void ItemScreen::addDates(Panel& row) {
    row.spacer();
    row.date("Data do Cadastro", bind(estoque::data)).readOnly();
    row.date("Dt. Alteração", bind(estoque::dt_alt)).readOnly();
}

void ItemScreen::addLegends() {
    form_.legend(Key::escape, "ESC-Sair");
    form_.legend(Key::f2, "F2-Consulta");
    form_.legend(Key::f7, "F7-Histórico");
    form_.legend(Key::f8, "F8-Exclui");
    form_.legend(Key::f9, "F9-Plan. Custo");
}

void ItemScreen::editTextAfter(Key leftBy, const tables::TextField& text, const std::string& title) {
    // Passing backwards over the field must not open the box, or the user could not go back
    // without closing it first.
    if (leftBy == Key::none || forms::isBackward(leftBy)) return;
    constexpr int columns = 70;
    constexpr int lines = 12;

    forms::Form box{station_.desktop(), std::string{text.name}, title};
    // The memo is bound to the draft itself, so closing the box, by Esc too, does not undo the
    // text. It reaches the table with the rest of the item.
    box.memo("", bind(text), columns, lines).named("texto").upper().onLeave([&] { return box.close(); });
    box.legend(Key::escape, "Esc - Concluir", [&] { box.close(); });
    box.run();
}

}  // namespace orvak::registers
