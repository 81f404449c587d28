/*
 * Sets a price, group and subgroup on the products that share a `codesp`. The user names them by a
 * `codexp` or a `codesp`; leaveReference turns either into the `codesp` and loads starting values
 * from the product found. The kind then picks which prices are meant, and going forward from the
 * value runs apply, which writes them and returns to the reference field for the next round.
 */
#include "common/access/price_rights.h"
#include "common/day/day_guards.h"
#include "data/tables/estoque.h"
#include "lookups/groups.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "registers/products/fields.h"
#include "registers/products/screens.h"

namespace orvak::registers {
namespace {

namespace estoque = data::estoque;
using forms::Key;
using forms::Verdict;
using tables::Row;

/// The reference here is the products' alternative reference, `codesp`.
class RepricingScreen {
public:
    explicit RepricingScreen(common::Station& station)
        : station_{station},
          products_{station.open(estoque::table)},
          form_{station.desktop(), "almpre", "Aumento de Preço"} {
        auto& head = form_.row();
        referenceField_ = &head.text("Referência", reference_, estoque::codesp.width).keys(forms::keys::backUnchecked);
        // The cost shown belongs to the product last found, so it is cleared when another
        // reference is about to be typed.
        referenceField_->onEnter([this] { cost_.clear(); }).onLeave([this] { return leaveReference(); });
        head.display("Preço de Custo", cost_, 14).align(forms::Align::right);
        addGroupField(station, form_.row(), "Grupo", group_);
        addSubgroupField(station, form_.row(), "SubGrupo", subgroup_, lookups::pickSubgroup);

        auto& price = form_.row();
        price.text("V-Varejo  P-Prazo  T-Todos", priceKind_, 1).named("tipo").upper().onLeave([this] {
            return isOneOf(priceKind_, {"V", "P", "T"}) ? Verdict::goOn() : form_.refuse("Preço Inválido");
        });
        price.number("Valor", price_, "9,999,999.99")
            .keeps(estoque::venda)
            .canEnter([this] { return mayChangeChosenPrices(); })
            .hint("Enter grava o preço em todos os produtos da referência")
            .keys([](Key key) {
                // A forward key saves; going back or clicking away leaves the field without
                // writing.
                const bool goesBack = forms::isBackward(key) || key == Key::click;
                return goesBack ? forms::Passage::pass : forms::Passage::check;
            })
            .onLeave([this] { return apply(); });
        form_.label(progress_).tone(forms::Tone::muted);
        form_.closeButton();
    }

    void run() { form_.run(); }

private:
    /// The value is written into the prices that the kind names, each of which asks its right.
    bool mayChangeChosenPrices() const {
        // `V` needs the right to `venda`, `P` the right to `prazo`, and `T` both.
        return (priceKind_ == "P" || common::mayChange(station_, estoque::table, estoque::venda)) &&
               (priceKind_ == "V" || common::mayChange(station_, estoque::table, estoque::prazo));
    }

    Verdict leaveReference() {
        const forms::MessageOptions attention{.title = std::string{common::attentionTitle}};
        std::optional<Row> found;
        if (!reference_.empty()) {
            // `codexp` is tried first, so it wins where the same text is also the `codesp` of
            // another product.
            found = products_.find(estoque::byCodexp, reference_);
            if (!found) found = products_.find(estoque::byCodesp, reference_);
        }
        if (!found) {
            reference_.clear();
            return form_.refuse("Codigo barra/Referencia invalida", attention);
        }
        // An empty `codesp` names no family, so there would be nothing to tell the products to
        // reprice from the rest.
        if (found->get(estoque::codesp).empty()) {
            return form_.refuse("Referência no cadastro de produto em branco", attention);
        }
        // Replaces what was typed, which may be a `codexp`, since apply matches by `codesp`.
        reference_ = found->get(estoque::codesp);
        // The value starts from `venda` whatever the kind, and the cost is that of this one
        // product.
        price_ = found->get(estoque::venda);
        group_ = found->get(estoque::grupo);
        subgroup_ = found->get(estoque::subgrupo);
        cost_ = formatAmount(found->get(estoque::compra));
        return Verdict::goOn();
    }

    Verdict apply() {
        // A successful save empties the reference, so confirming the value again without naming a
        // new one writes nothing.
        if (reference_.empty()) return Verdict::goTo(*referenceField_);
        // The screen holds the products open, so a day in place now stays so until their prices are written.
        if (!station_.succeeded(common::requireDayInPlace(station_))) return Verdict::stay();
        const auto written = products_.updateAll(products_.matching(estoque::byCodesp, reference_), [&](Row& product) {
            progress_ = " Registro numero:" + formatFixed(product.number(), 12);
            station_.desktop().repaint();
            // Group and subgroup go to every matching product, whichever price is chosen.
            product.set(estoque::grupo, group_).set(estoque::subgrupo, subgroup_);
            // With kind `T` and 50.00, both prices become 50.00; with `V`, `prazo` keeps its
            // value.
            if (priceKind_ != "P") product.set(estoque::venda, price_);
            if (priceKind_ != "V") product.set(estoque::prazo, price_);
        });
        // Cleared before the result is checked, so that no record number stays on the screen after
        // a failure.
        progress_.clear();
        if (!station_.succeeded(written)) return Verdict::stay();

        // `priceKind_` keeps its value for the next reference, and `cost_` is cleared on entering
        // the field.
        reference_.clear();
        group_.clear();
        subgroup_.clear();
        price_ = 0;
        return Verdict::goTo(*referenceField_);
    }

    common::Station& station_;
    tables::Table products_;
    std::string reference_;
    std::string cost_;
    std::string group_;
    std::string subgroup_;
    std::string priceKind_ = "T";
    Decimal price_;
    std::string progress_;
    // Declared after the texts and the price its controls are bound to, so it is destroyed before
    // them.
    forms::Form form_;
    forms::TextField* referenceField_ = nullptr;
};

}  // namespace

void repriceByReference(common::Station& station) {
    RepricingScreen{station}.run();
}

}  // namespace orvak::registers
