/*
 * Runs the screen on which goods for one store are typed code by code and then packed. A code goes
 * through `lookUp`, which finds and locks the product, then `confirm`, which appends a line to the
 * workstation's line table; a second Esc reaches `finish`, which hands the lines to the packer.
 * That table outlasts the screen, so lines kept from an earlier visit are there again when it
 * opens. The callbacks given to the form read the members that these steps set, and so decide
 * which fields can be entered or seen.
 */
#include "exchange/stores/remittance_by_code.h"

#include <algorithm>

#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "exchange/profile_traits.h"
#include "exchange/stores/remittance.h"
#include "exchange/table_moves.h"
#include "lookups/products.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::exchange {
namespace {

using common::Station;
using forms::Verdict;
using tables::Row;
namespace entra = data::entra;
namespace estoque = data::estoque;

constexpr Decimal largestQuantity = 9999;

/// The products as the line table takes them.
std::optional<Row> findProduct(const Station& station, const std::string& typed) {
    const tables::Table products = station.open(estoque::table);
    if (auto byCode = products.find(estoque::byCodigo, typed)) return byCode;
    // No product has this code, so the text is compared with `codexp` row by row, in code order:
    // of two products with the same one, the first by code wins. The blank test keeps an empty
    // text from matching a product without a `codexp`.
    for (const Row& product : products.rows(estoque::byCodigo)) {
        if (!isBlank(typed) && product[estoque::codexp] == typed) return product;
    }
    return std::nullopt;
}

class RemittanceByCode {
public:
    explicit RemittanceByCode(Station& station)
        : station_{station}, lines_{remittanceLines(station).openExclusive().value()} {
        // `store_` becomes part of the archive's name and of the number in the lines. A blank
        // terminal number gives "00", so counter 1 would make `R000001.zip`.
        const std::string own = trim(station.config()[data::config::nterminal]);
        store_ = station.has(namesStoresByTerminal) ? (own.empty() ? "00" : own) : station.emp();
    }

    void run() {
        forms::Form form{station_.desktop(), "lancaen1", "Lançamento de Produto para Loja"};
        form_ = &form;
        auto& head = form.row();
        auto& store = head.masked(station_.has(namesStoresByTerminal) ? "Terminal" : "Filial", store_, "99");
        // The store can be changed just until the code field is first entered, and only where
        // terminals name the stores. `store_` is read once, at packing, and holds for all the
        // lines.
        store.canEnter([this] { return station_.has(namesStoresByTerminal) && !typing_; });
        code_ = &head.text("Código", typed_, estoque::codigo.width).upper();
        code_->lookup(
            [this] { return lookups::fieldOf(lookups::pickProduct(station_, productNarrowing_), estoque::codigo); });
        code_->onEnter([this] { typing_ = true; });
        code_->onLeave([this] { return lookUp(); });
        code_->onKey(forms::Key::escape, [this] { escape(); });
        code_->onKey(forms::Key::f3, [this] { showList(); });
        code_->visibleWhen([this] { return !listing_; });
        head.display(
            "", [this] { return product_ ? product_->get(estoque::desc) : std::string{}; }, 40);
        // The quantity opens only with a product found and locked, since `confirm` reads
        // `product_` without testing it. Esc here drops the product and its lock and writes no
        // line.
        auto& figures = form.row();
        quantity_ = &figures.number("Quantidade", quantity_value_, "99999999").keeps(data::entra::quant_e);
        quantity_->canEnter([this] { return product_.has_value(); });
        quantity_->onLeave([this] { return confirm(); });
        quantity_->onKey(forms::Key::escape, [this] { clear(); });
        figures.display(
            "Varejo ( $ )", [this] { return price(estoque::venda); }, "999,999.99");
        figures.display(
            "Atacado ( $ )", [this] { return price(estoque::prazo); }, "999,999.99");
        figures.display(
            "", [this] { return price(estoque::quant); }, "99999999.999");
        figures.display(
            "Preco Cisto ( $ )", [this] { return price(estoque::compra); }, "999,999.99");
        // Rounded to cents as `cost` rounds each line, so the figure shown in the confirmation is
        // what the line adds to the general cost.
        figures
            .display(
                "Custo Total ( $ )", [this] { return (price(estoque::compra) * quantity_value_).rounded(2); },
                "9,999,999.99")
            .visibleWhen([this] { return confirming_; });
        auto& totals = form.row();
        totals.display(
            "Total de Pecas->", [this] { return pieces(); }, "99999999.999");
        totals.display(
            "Custo Geral", [this] { return cost(); }, "999,999,999.99");
        form.label("F2 Tabela de Sistema   F3 Excluir   <ESC>  Finalizar").visibleWhen([this] { return !listing_; });
        layOutList(form);
        form.run();
    }

private:
    void layOutList(forms::Form& form) {
        list_ = &form.grid(listed_).lines(8).visibleWhen([this] { return listing_; });
        // The inner function keeps a reference to `field` and is called long after `cell` has
        // returned. Pass it the table's own field constants, never a temporary.
        const auto cell = [this](const auto& field) { return [this, &field] { return listed_.current()[field]; }; };
        list_->text("Código ", cell(entra::codigo), entra::codigo.width);
        list_->text("Descrição", cell(entra::desc), entra::desc.width).stretch();
        list_->number("Quant.", cell(entra::quant_e), "99999999.999");
        list_->onKey(forms::Key::f2, [this] { removeListed(); });
        list_->onKey(forms::Key::escape, [this] {
            listing_ = false;
            code_->focus();
        });
        form.label("<Esc p/Retorno> ou F2 - Para Excluir Item da Grade Estando Posicionado no Código")
            .visibleWhen([this] { return listing_; });
    }

    void showList() {
        // The grid shows a copy of the line table, read anew at each opening. Without lines F3
        // does nothing.
        rows_ = rowsWhere(*lines_);
        if (rows_.empty()) return;
        // An Esc pressed before the list was opened no longer counts towards finishing. The list's
        // own Esc just goes back to the code and does not pass through `escape`.
        armed_ = false;
        listing_ = true;
        listed_.first();
        list_->focus();
    }

    /// The only line is blanked rather than removed, so the table keeps a row.
    void removeListed() {
        if (rows_.empty() || !station_.ask("Confirma excluir registro", common::Proposed::no)) return;
        const Row& line = listed_.current();
        if (rows_.size() == 1) {
            lines_->update(line, [&](Row& blank) { blank.copyFrom(lines_->blank()); }).orThrow();
        } else {
            lines_->remove(line).orThrow();
        }
        // `line` is used up before `rows_` is replaced. As a last line is blanked and not removed,
        // the reloaded list still has a row for `listed_.current()`.
        rows_ = rowsWhere(*lines_);
        list_->refresh();
    }

    Decimal price(const tables::NumberField& field) const { return product_ ? product_->get(field) : Decimal{}; }

    Decimal pieces() const {
        Decimal total;
        // `finish` gives the table up before packing while the form is still open, so a redraw in
        // that time finds no table and shows zero.
        if (!lines_) return total;
        for (const Row& line : lines_->rows()) total += line[entra::quant_e];
        return total;
    }

    Decimal cost() const {
        Decimal total;
        if (!lines_) return total;
        // Each line is rounded before it is added. Two lines of cost 10.10 and quantity 0.333 give
        // 3.36 + 3.36 = 6.72, where rounding the sum 6.7266 would give 6.73.
        for (const Row& line : lines_->rows()) total += (line[entra::compra] * line[entra::quant_e]).rounded(2);
        return total;
    }

    Verdict lookUp() {
        if (isBlank(typed_)) return form_->refuse("Codigo inválido");
        // The previous product is released before the search, so a code that is then refused
        // leaves no lock behind.
        held_.reset();
        product_ = findProduct(station_, trim(typed_));
        if (!product_) return form_->refuse("Código não cadastrado." + spaces(27), {.icon = forms::Icon::warning});
        // Held until the line is confirmed, so that two stations do not enter one product at once.
        held_ = station_.locked(station_.open(estoque::table).lock(product_->number()));
        if (!held_) {
            // Without the lock the product is dropped too, which keeps the quantity closed.
            product_.reset();
            return Verdict::stay();
        }
        // A bar code stands for one piece: it goes straight to the confirmation.
        const bool byBarCode = product_->get(estoque::codigo) != trim(typed_);
        // From here on the field holds the product's own code, even when a bar code was typed;
        // that is why `byBarCode` is worked out first.
        typed_ = product_->get(estoque::codigo);
        quantity_value_ = 1;
        armed_ = false;
        if (byBarCode) quantity_->submit(quantity_value_);
        return Verdict::goTo(*quantity_);
    }

    Verdict confirm() {
        // Zero counts as one piece, so it must be replaced before the range is checked. 9999
        // passes; 10000 and -1 are refused, and the cursor stays on the quantity.
        if (quantity_value_.isZero()) quantity_value_ = 1;
        if (quantity_value_ < 0 || quantity_value_ > largestQuantity) {
            return form_->refuse("Quantidade inválida." + spaces(38), {.icon = forms::Icon::warning});
        }
        confirming_ = true;
        const bool agreed = station_.ask("Confirma entrada  " + trim(product_->get(estoque::desc)) + "  ?");
        confirming_ = false;
        if (!agreed) return Verdict::stay();
        // The line would be stamped with the station's day. If the clock has passed to another
        // date since, the program ends before the line is written.
        if (station_.clock().today() != station_.day()) {
            station_.tell("Data do Sistema foi alterado favor entrar no sistema novamente entrada não concluida");
            station_.endProgram();
        }
        // The line is built from `product_`, so it has to be appended before `clear` empties it
        // and frees the lock for other stations.
        lines_->append(remittanceLine(station_, *lines_, *product_, quantity_value_));
        clear();
        return Verdict::goTo(*code_);
    }

    void clear() {
        held_.reset();
        product_.reset();
        typed_.clear();
        quantity_value_ = 0;
        code_->focus();
    }

    // The first Esc only arms, and the second finishes; a product found in between disarms it. The
    // form closes whatever `finish` does, so answering no or a failed pack also leaves the screen,
    // with the lines still in the table.
    void escape() {
        if (!armed_) {
            armed_ = true;
            return;
        }
        finish();
        form_->close();
    }

    void finish() {
        if (!station_.ask("Confirma gerar arquivo de transferencia para loja.", common::Proposed::no)) return;
        const std::vector<Row> lines = rowsWhere(*lines_);
        if (lines.empty()) return station_.tell("Não existe produto a ser transferido");
        // A table whose last line was deleted still has one blank row, so having rows is not
        // enough: one of them must have a quantity above zero.
        const bool anyQuantity = std::ranges::any_of(lines, [](const Row& line) { return line[entra::quant_e] > 0; });
        if (!anyQuantity) return station_.tell("Não existe produto com quantidade a ser transferido");
        // The packer opens the same table exclusively and would be refused while this screen holds
        // it.
        lines_.reset();
        const Result<PackedRemittance> packed = packAndReportRemittance(station_, store_, RemittanceKind::byCode);
        if (station_.succeeded(packed)) {
            station_.tell("Arquivo " + packed->archive + " copiado para pasta c:\\ler com sucesso");
        }
    }

    Station& station_;
    /// What the product list was last narrowed to: it stays so while this screen is open.
    lookups::ProductNarrowing productNarrowing_;
    /// Held while the screen is open; the packing takes it over.
    std::optional<tables::Table> lines_;
    // This and the other field pointers lead into the form that is local to `run`, and are valid
    // only while it runs.
    forms::Form* form_ = nullptr;
    forms::TextField* code_ = nullptr;
    forms::NumberField* quantity_ = nullptr;
    std::string store_;
    std::string typed_;
    Decimal quantity_value_;
    std::optional<Row> product_;
    std::optional<tables::LockedRow> held_;
    std::vector<Row> rows_;
    // Reads `rows_` in place, so it must be declared after it; a reload of `rows_` needs no new
    // binding.
    forms::VectorRows<Row> listed_{rows_};
    forms::Grid* list_ = nullptr;
    bool listing_ = false;
    bool confirming_ = false;
    bool typing_ = false;
    bool armed_ = false;
};

}  // namespace

void showRemittanceByCode(Station& station) {
    RemittanceByCode{station}.run();
}

}  // namespace orvak::exchange
