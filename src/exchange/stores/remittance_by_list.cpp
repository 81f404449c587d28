/*
 * Gathers product codes with one quantity each in memory and, on Esc, writes them as remittance
 * lines and packs them for the workstation's own terminal. lookUp finds the product of a typed
 * code, product_ carries it to the quantity field, and confirm moves it into list_. finish then
 * locks the listed products, writes the lines, asks whether to pack, and packs. Two flags,
 * browsing_ and confirming_, tell the form's callbacks whether the list may take the focus and
 * whether the costs are shown.
 */
#include "exchange/stores/remittance_by_list.h"

#include <algorithm>

#include "common/station/titles.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "exchange/stores/remittance.h"
#include "exchange/table_moves.h"
#include "lookups/choice.h"
#include "lookups/products.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/forms/row_source.h"

namespace orvak::exchange {
namespace {

using common::Station;
using forms::Verdict;
using tables::Row;
namespace estoque = data::estoque;

/// A row of the list: each product once.
struct ListLine {
    std::string code;
    std::string description;
    Decimal quantity;
    Decimal cost;
};

constexpr int listCodeWidth = 13;

class RemittanceByList {
public:
    explicit RemittanceByList(Station& station) : station_{station}, rows_{list_} {}

    void run() {
        forms::Form form{station_.desktop(), "remloja", "Remessa de Mercadoria"};
        // The form lives on the stack of run, so form_, code_ and quantity_ point to something
        // only while form.run() is going on.
        form_ = &form;
        auto& entry = form.row();
        code_ = &entry.text("Codigo", code, listCodeWidth).named("vcodigo").upper();
        code_->lookup(
            [this] { return lookups::fieldOf(lookups::pickProduct(station_, productNarrowing_), estoque::codigo); });
        code_->onLeave([this] { return lookUp(); });
        entry.display("Descrição", description, 40);
        quantity_ = &entry.number("Quant.", quantity, "99999").keeps(data::entra::quant_e);
        // Without a product the quantity can't be entered, which is why confirm and the cost
        // displays read product_ without testing it.
        quantity_->canEnter([this] { return product_.has_value(); });
        quantity_->onLeave([this] { return confirm(); });
        auto& costs = form.row();
        // The product's cost, and the quantity's, are shown while the quantity is being confirmed.
        costs.display(
            "Preco Custo ( $ )", [this] { return confirming_ ? product_->get(estoque::compra) : Decimal{}; },
            "999,999.99");
        costs.display(
            "Custo Total ( $ )", [this] { return confirming_ ? quantity * product_->get(estoque::compra) : Decimal{}; },
            "999,999.99");
        costs.display(
            "Custo Geral", [this] { return totalCost(); }, "999,999,999.99");
        // The list is entered only by F7 from the code field, and left by Esc.
        auto& grid = form.grid(rows_).named("lista").lines(10).canEnter([this] { return browsing_; });
        grid.text("Código", rows_.field(&ListLine::code), listCodeWidth).readOnly();
        grid.text("Descrição", rows_.field(&ListLine::description), 40).readOnly();
        grid.number("Quant.", rows_.field(&ListLine::quantity), "99999").keeps(data::entra::quant_e).readOnly();
        // browsing_ has to be set before the focus is asked for, because the grid's canEnter reads
        // it. onLeft takes it back however the grid is left.
        code_->onKey(forms::Key::f7, [this, &grid] {
            browsing_ = true;
            grid.focus();
        });
        grid.onKey(forms::Key::escape, [this] { code_->focus(); });
        grid.onLeft([this](forms::Key) { browsing_ = false; });
        code_->onKey(forms::Key::escape, [this] { finish(); });
        quantity_->onKey(forms::Key::escape, [this] { finish(); });
        form.run();
    }

private:
    // Each line is rounded before it is added, so the total agrees with the lines' own amounts.
    // Two lines of 3 at 1.112 make 3.34 each and 6.68 together, where rounding the sum 6.672 would
    // give 6.67.
    Decimal totalCost() const {
        Decimal total;
        for (const ListLine& line : list_) total += (line.quantity * line.cost).rounded(2);
        return total;
    }

    Verdict lookUp() {
        if (isBlank(code)) return Verdict::stay();
        product_ = station_.open(estoque::table).find(estoque::byCodigo, trim(code));
        if (!product_) return form_->refuse("Codigo Inválido");
        description = product_->get(estoque::desc);
        // The search uses the code as the product row holds it, the same form that confirm stores,
        // and not the text as typed.
        const auto listed = std::ranges::find(list_, product_->get(estoque::codigo), &ListLine::code);
        if (listed == list_.end()) return Verdict::goTo(*quantity_);
        // The listed quantity is put on the screen while the question is asked. Both answers then
        // clear the entry, so a quantity is changed by deleting the line and typing the product
        // again.
        quantity = listed->quantity;
        if (station_.ask("Código Cadastrado deseja Excluir ", common::Proposed::no)) list_.erase(listed);
        clear();
        return Verdict::stay();
    }

    Verdict confirm() {
        // Any quantity is taken as typed, none and less than none too.
        confirming_ = true;
        const bool confirmed = station_.ask("Confirma Quantidade ", common::Proposed::no);
        confirming_ = false;
        if (!confirmed) return Verdict::stay();
        // The cost copied here serves totalCost; the remittance lines are built from the rows that
        // finish locks later.
        list_.push_back(
            {product_->get(estoque::codigo), product_->get(estoque::desc), quantity, product_->get(estoque::compra)});
        clear();
        return Verdict::goTo(*code_);
    }

    void clear() {
        product_.reset();
        code.clear();
        description.clear();
        quantity = 0;
    }

    /// The list becomes lines only when every product of it could be held; a refusal writes none.
    void finish() {
        std::erase_if(list_, [](const ListLine& line) { return isBlank(line.code); });
        if (list_.empty()) {
            form_->close();
            return;
        }
        tables::Table products = station_.open(estoque::table);
        // Holds the locks until the lines are written. When one product is refused, returning
        // gives up those already taken, and list_ stays as it was, so Esc can be tried again.
        std::vector<tables::LockedRow> held;
        for (const ListLine& line : list_) {
            Result<tables::LockedRow> product = products.lock(estoque::byCodigo, line.code);
            if (!product) {
                return station_.desktop().message(
                    "Código de estoque em uso em outro terminal. Entrada cancelada.",
                    {.title = std::string{common::versionTitle}, .icon = forms::Icon::information});
            }
            held.push_back(std::move(*product));
        }
        bool any = false;
        {
            tables::Table lines = remittanceLines(station_).openExclusive().value();
            // held was filled in the order of list_, so one index gives a product and its
            // quantity.
            for (std::size_t index = 0; index < list_.size(); ++index) {
                lines.append(remittanceLine(station_, lines, held[index], list_[index].quantity));
            }
            any = !lines.empty();
        }
        // The products are freed before the question, so a user slow to answer doesn't keep them
        // from other terminals. The lines are already in the table by now, and a No leaves them
        // there.
        held.clear();
        const bool confirmed = station_.ask("Confirma gerar arquivo de transferencia para loja.", common::Proposed::no);
        form_->close();
        if (!confirmed) return;
        if (!any) return station_.tell("Não existe produto a ser transferido");
        const Result<PackedRemittance> packed =
            packAndReportRemittance(station_, station_.terminal(), RemittanceKind::byCodeList);
        if (station_.succeeded(packed)) {
            station_.tell("Arquivo " + packed->archive + " copiado para pasta c:\\ler com sucesso");
        }
    }

    Station& station_;
    /// What the product list was last narrowed to: it stays so while this screen is open.
    lookups::ProductNarrowing productNarrowing_;
    std::vector<ListLine> list_;
    forms::VectorRows<ListLine> rows_;
    forms::Form* form_ = nullptr;
    forms::TextField* code_ = nullptr;
    forms::NumberField* quantity_ = nullptr;
    // Set by lookUp and emptied by clear: the product whose quantity is being typed, not yet part
    // of list_.
    std::optional<Row> product_;
    bool browsing_ = false;    ///< the list has the focus, reached by F7
    bool confirming_ = false;  ///< "Confirma Quantidade " is being asked
    std::string code;
    std::string description;
    Decimal quantity;
};

}  // namespace

void showRemittanceByList(Station& station) {
    if (startWithoutLines(station)) RemittanceByList{station}.run();
}

}  // namespace orvak::exchange
