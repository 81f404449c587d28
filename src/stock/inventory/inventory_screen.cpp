/*
 * Gathers the choices of an inventory report on one form and hands them to produceInventory. The
 * constructor lays the form out before run() shows it, binding each field to a member, so typed
 * text lands in choice_ or in one-letter strings. Change handlers adjust the order and the flags
 * that open the group fields, and enabledWhen conditions read those flags and the lot letter.
 * generate() then turns indexes and letters into the typed choice, produces the inventory and
 * closes the form.
 */
#include "data/tables/estoque.h"
#include "data/tables/grupo.h"
#include "lookups/choice.h"
#include "lookups/groups.h"
#include "lookups/products.h"
#include "platform/forms/form.h"
#include "stock/inventory/inventory.h"

namespace orvak::stock {
namespace {

using forms::Key;

enum PaperChoice { roll, sheet };
// Used as indexes: the enumerators must keep the sequence of the labels given to options() and of
// the orders array in generate().
enum OrderChoice { byCode, byDescription, byGroup, bySubgroup };

// Matches capitals, which the field's upper() supplies. A blank or any other letter gives none,
// not the report.
InventoryOutput outputOf(const std::string& letter) {
    if (letter == "N") return InventoryOutput::report;
    if (letter == "W") return InventoryOutput::wordPad;
    if (letter == "H") return InventoryOutput::html;
    return InventoryOutput::none;
}

class StockReports {
public:
    explicit StockReports(common::Station& station)
        : station_{station}, form_{station.desktop(), "contaest", "Relatórios de Estoque"} {
        layOut();
    }

    void run() { form_.run(); }

private:
    void layOut();
    void layOutFilters();
    void layOutOptions();
    void chooseOrder();
    void generate();

    // The handlers capture this and the form writes into these members, so the object must stay in
    // place while the form runs.
    common::Station& station_;
    /// What the product list was last narrowed to: it stays so while this screen is open.
    lookups::ProductNarrowing productNarrowing_;
    forms::Form form_;
    int paper_ = sheet;
    int order_ = byCode;
    InventoryChoice choice_;
    std::string zeroBalances_ = "S";
    std::string cost_ = "S";
    std::string total_ = "S";
    std::string output_ = "N";
    std::string lots_ = "N";
    std::string averageCost_ = "N";
    std::string onlyNegative_ = "N";
    bool codesOn_ = true;
    bool groupOn_ = false;
    bool subgroupOn_ = false;
    forms::TextField* firstCode_ = nullptr;
};

void StockReports::layOut() {
    auto& choices = form_.row();
    choices.options("Tipo de Papel", paper_, {"Bubina (9cm)", "Formulário"}).onChange([this] {
        // Group order is not kept on the roll. chooseOrder() repeats the test, so the rule holds
        // whichever of the two is picked first.
        if (paper_ == roll && order_ == byGroup) order_ = byDescription;
    });
    choices.options("Indice da Tabela", order_, {"Código", "Descrição", "Grupo", "SubGrupo"}).onChange([this] {
        chooseOrder();
    });
    layOutFilters();
    layOutOptions();
    form_.buttons().button("&Gerar Relatório", forms::Icon::print, [this] { generate(); }).primary();
}

void StockReports::layOutFilters() {
    const auto pickGroup = [this] { return lookups::fieldOf(lookups::pickGroup(station_), data::grupo::numero); };
    const auto pickProduct = [this] {
        return lookups::fieldOf(lookups::pickProduct(station_, productNarrowing_), data::estoque::codigo);
    };
    const auto withLots = [this] { return lots_ == "S"; };

    auto& groups = form_.row();
    groups.text("Referente a :", choice_.reference, 25).upper();
    // Copies withLots into the condition, because the form evaluates it after this function has
    // returned and its locals are gone.
    groups.text("Grupo :", choice_.group, 12).upper().lookup(pickGroup).enabledWhen([=, this] {
        return groupOn_ && !withLots();
    });
    groups.text("SubGrupo", choice_.subgroup, 13).upper().enabledWhen([this] { return subgroupOn_; });
    groups.text("Grupo  a ser excluido do inventario", choice_.excludedGroup, 12).upper().lookup(pickGroup);

    auto& codes = form_.row();
    const auto codesOn = [=, this] { return codesOn_ && !withLots(); };
    // The address is kept for chooseOrder(), which uses it without a null check, so the filters
    // must be laid out before the form runs.
    firstCode_ = &codes.text("Codigo Inicial", choice_.firstCode, data::estoque::codigo.width).upper();
    firstCode_->lookup(pickProduct).enabledWhen(codesOn).onKey(Key::escape, [this] { form_.close(); });
    codes.text("Codigo Final", choice_.lastCode, data::estoque::codigo.width)
        .upper()
        .lookup(pickProduct)
        .enabledWhen(codesOn)
        .onKey(Key::escape, [this] { form_.close(); });
    codes.date("Inventario Terminado em ", choice_.upTo).named("vdt2");
}

void StockReports::layOutOptions() {
    // Lot mode closes the fields that carry this condition. The lot letter itself stays open,
    // since it is the way back.
    const auto withoutLots = [this] { return lots_ != "S"; };
    auto& letters = form_.row();
    letters.text("Imprimir saldo zero <S/N>? :  ", zeroBalances_, 1).upper().enabledWhen(withoutLots);
    letters.text("Compra", cost_, 1).upper().enabledWhen(withoutLots).named("vccusto");
    letters.text("Total", total_, 1).upper().enabledWhen(withoutLots).named("vctotal");
    letters.text("Enviar  P/  Arquivo  H-Html      W-Wordpad", output_, 1)
        .upper()
        .enabledWhen(withoutLots)
        .named("enviop");
    letters.text("Lote", lots_, 1).upper().named("vlote");
    letters.text("Custo", averageCost_, 1).upper().named("vcustom");
    letters.text("Somente Saldo Negativo", onlyNegative_, 1).upper().named("vcnega");
}

// Going back to code order is what closes the group fields; group followed by subgroup leaves both
// open, and description changes no flag.
void StockReports::chooseOrder() {
    if (paper_ == roll && order_ == byGroup) order_ = byDescription;
    if (order_ == byCode) {
        codesOn_ = true;
        groupOn_ = subgroupOn_ = false;
        firstCode_->focus();
    }
    if (order_ == byGroup) groupOn_ = true;
    if (order_ == bySubgroup) subgroupOn_ = true;
}

void StockReports::generate() {
    choice_.paper = paper_ == roll ? InventoryPaper::roll : InventoryPaper::sheet;
    constexpr std::array orders{InventoryOrder::code, InventoryOrder::description, InventoryOrder::group,
                                InventoryOrder::subgroup};
    choice_.order = orders.at(static_cast<std::size_t>(order_));
    // The letters differ in what a blank means: tests against "N" take it as yes, tests against
    // "S" as no. An empty zeroBalances_ lists zero balances, while an empty cost_ hides the cost.
    choice_.withZeroBalances = zeroBalances_ != "N";
    choice_.showsCost = cost_ == "S";
    choice_.showsTotal = total_ == "S";
    choice_.output = outputOf(output_);
    choice_.lots = lots_ == "S";
    choice_.averageCost = averageCost_ != "N";
    choice_.onlyNegative = onlyNegative_ == "S";
    produceInventory(station_, choice_);
    form_.close();
}

}  // namespace

void showStockReports(common::Station& station) {
    StockReports{station}.run();
}

}  // namespace orvak::stock
