/*
 * Runs the screen on which the raw materials of a finished product are listed, added and removed.
 * Leaving the product field loads its lines from `composi` into the grid; leaving the component
 * field finds and locks the raw material; leaving the quantity field appends the line and returns
 * to the component field. `component_` links the last two steps: it holds the lock from the moment
 * a component is accepted until the quantity is settled. `lines_` is read again after each
 * addition or removal made here, and the grid shows it through `rows_`.
 */
#include "data/tables/composi.h"
#include "data/tables/estoque.h"
#include "lookups/products.h"
#include "platform/forms/copied_rows.h"
#include "registers/products/fields.h"
#include "registers/products/screens.h"

namespace orvak::registers {
namespace {

namespace composi = data::composi;
namespace estoque = data::estoque;
using forms::Key;
using forms::Verdict;
using tables::Row;

constexpr const char* finishedProduct = "L";
constexpr const char* rawMaterial = "M";

/// The product and its components are all rows of `estoque`, told apart by `tipo`.
class BillOfMaterialsScreen {
public:
    explicit BillOfMaterialsScreen(common::Station& station)
        : station_{station},
          products_{station.open(estoque::table)},
          bills_{station.open(composi::table)},
          form_{station.desktop(), "fichap", "Tab. Índice Técnico de Produção"} {
        auto& head = form_.row();
        addCode(head, "CódIgo do Produto ou <F2>", productCode_, finishedProduct, productNarrowing_)
            .named("produto")
            .keys(confirmedOnly)
            .onLeave([this] { return leaveProduct(); });
        head.display(
                "Descrição", [this] { return product_[estoque::desc]; }, estoque::desc.width)
            .stretch();

        addLines();
        addEntry(form_.row());
        form_.legend(Key::escape, "Esc - Para Finalizar");
        form_.legend(Key::f7, "F7 - Navegar Item da Grade", [this] {
            // An empty grid has no current line, so neither this key nor F4 acts on one.
            if (!lines_.empty()) grid_->focus();
        });
        form_.legend(Key::f4, "F4 - Cancelar Itens", [this] {
            if (grid_->hasFocus() && !lines_.empty()) offerRemoval(rows_.current());
        });
    }

    void run() { form_.run(); }

private:
    /// Each code field lists its own kind of product, so each keeps its own narrowing.
    forms::TextField& addCode(forms::Panel& row, std::string caption, std::string& code, const char* type,
                              lookups::ProductNarrowing& narrowing) {
        return row.text(std::move(caption), code, estoque::codigo.width)
            .upper()
            .width(18)
            .lookup([this, &code, &narrowing, type] {
                code.clear();
                return lookups::fieldOf(lookups::pickProduct(station_, narrowing, type), estoque::codigo);
            });
    }

    void addLines() {
        // Enter does not lead into the grid, so confirming the product code can pass it by on the
        // way to the component entry.
        grid_ = &form_.grid(rows_).lines(10).canEnter([this] { return form_.lastKey() != Key::enter; });
        grid_->text(
            "Cod/Mat", [this] { return rows_.current()[composi::cod_baixa]; }, composi::cod_baixa.width);
        grid_
            ->text(
                "Descrição", [this] { return rows_.current()[composi::desc]; }, composi::desc.width)
            .stretch();
        grid_->number(
            "Quant", [this] { return rows_.current()[composi::quant]; }, "9999.999");
        // `componentField_` is still null here. The lambda reads it when a line is chosen, by
        // which time `addEntry` has set it.
        grid_->onChoose([this] { componentField_->focus(); });
    }

    void addEntry(forms::Panel& row) {
        componentField_ = &addCode(row, "Codigo", componentCode_, rawMaterial, componentNarrowing_)
                               .named("componente")
                               .keys(confirmedOrUp);
        componentField_->onLeave([this](Key key) {
            // A click may leave the field while it is blank, otherwise the user could not get from
            // here to another control without a valid component. Other ways out go through
            // `leaveComponent`, which refuses a blank code.
            return key == Key::click && componentCode_.empty() ? Verdict::goOn() : leaveComponent();
        });
        row.display("", repeatedDescription_, estoque::desc.width).named("descricaoDoProduto").stretch();
        // Asked for anew at each display, so the unit goes blank when `component_` is dropped.
        const auto unit = [this] { return component_ ? component_->get(estoque::emb) : std::string{}; };
        row.display("Unidade", unit, estoque::emb.width);
        row.number("Quant", quantity_, "9999.999").keeps(composi::quant).named("quantidade").onLeave([this] {
            return leaveQuantity();
        });
    }

    // One code may belong to rows of different types, so the matches are searched for the wanted
    // one. A code that exists just as the other type counts as not found.
    std::optional<Row> find(const std::string& code, std::string_view type) const {
        for (const Row& row : products_.matching(estoque::byCodigo, code)) {
            if (row[estoque::tipo] == type) return row;
        }
        return std::nullopt;
    }

    // Refills the same vector that `rows_` refers to, so the grid needs no new binding.
    void readLines() { lines_ = bills_.matching(composi::byCodigo, product_[estoque::codigo]).toVector(); }

    // An unknown code is refused before anything changes, so the former product and its lines
    // stay. An accepted one also drops a component still awaiting its quantity, which would
    // otherwise be added to the wrong product.
    Verdict leaveProduct() {
        const auto found = find(productCode_, finishedProduct);
        if (!found) return form_.refuse("Código Inválido");
        product_ = *found;
        component_.reset();
        repeatedDescription_.clear();
        readLines();
        return Verdict::goOn();
    }

    Verdict leaveComponent() {
        // The lock on an earlier component is given up first, whatever becomes of the new code.
        component_.reset();
        if (componentCode_.empty()) return form_.refuse(blankCodeMessage);
        const auto found = find(componentCode_, rawMaterial);
        if (!found) return form_.refuse(unknownCodeMessage);
        // The lock is kept until the quantity is left, so the purchase price that the cost is
        // worked out from cannot be changed by another terminal in between.
        auto locked = station_.locked(products_.lock(*found));
        if (!locked) return Verdict::stay();

        // A component already in the bill can be entered again only by removing its line first.
        // After the removal control goes on to the quantity, so the line can be put in afresh; if
        // the removal is declined or fails, the local lock ends with this call and `component_`
        // stays empty.
        const auto line = bills_.find(composi::byCodigoCodBaixa, {product_[estoque::codigo], componentCode_});
        if (line && !offerRemoval(*line)) return Verdict::stay();
        component_ = std::move(locked);
        repeatedDescription_ = product_[estoque::desc];
        return Verdict::goOn();
    }

    /// The line goes only as it was read, on the grid or by its code: one that another terminal changed since is told,
    /// and the grid takes it again as it stands.
    bool offerRemoval(const Row& line) {
        if (!station_.ask("Item Cadastrado  Deseja Excluir ")) return false;
        // True is answered only once the line is gone. `line` may be an element of `lines_`, so it
        // must not be used after `readLines` has replaced them.
        if (const Result<void> removed = bills_.removeAsRead(line); !removed) {
            station_.succeeded(removed);
            refuseLine(line, removed.error().message());
            return false;
        }
        readLines();
        return true;
    }

    void refuseLine(const Row& line, const std::string& notice) {
        // Looked up by row number, because a line found through the component code may have been
        // added elsewhere since the grid was read. Such a line is not on show, and there is
        // nothing to mark.
        const auto shown = std::ranges::find(lines_, line.number(), &Row::number);
        if (shown == lines_.end()) return;
        rows_.select(static_cast<std::size_t>(shown - lines_.begin()));
        rows_.refuse(notice);
    }

    Verdict leaveQuantity() {
        // The quantity field can be reached without an accepted component, for instance by a click
        // from a blank code.
        if (!component_) return Verdict::goTo(*componentField_);

        Row line = bills_.blank();
        // A purchase price of 2.50 and a quantity of 1.200 give a cost of 3.00, which is stored
        // with the line. Both numbers are checked before the question is asked, and a refusal
        // keeps the component so that a smaller quantity can be typed.
        const Decimal cost = component_->get(estoque::compra) * quantity_;
        if (!line.fits(composi::quant, quantity_) || !line.fits(composi::custo, cost)) {
            return form_.refuse("Quantidade alta demais para ser gravada");
        }
        if (station_.ask("Confirma Inclusão")) {
            line.set(composi::codigo, product_[estoque::codigo])
                .set(composi::cod_baixa, component_->get(estoque::codigo));
            line.set(composi::desc, component_->get(estoque::desc));
            bills_.append(line.set(composi::quant, quantity_).set(composi::custo, cost));
            readLines();
            quantity_ = 0;
            componentCode_.clear();
        }
        // Either answer releases the raw material. After a no, the code and quantity stay in their
        // fields, but the component must be accepted again before it can be added.
        component_.reset();
        return Verdict::goTo(*componentField_);
    }

    common::Station& station_;
    /// What the lists of products and of components were last narrowed to: they stay so while this screen is open.
    lookups::ProductNarrowing productNarrowing_;
    lookups::ProductNarrowing componentNarrowing_;
    tables::Table products_;
    tables::Table bills_;
    std::string productCode_;
    std::string componentCode_;
    Decimal quantity_;
    // The product last accepted; new lines take their `codigo` from here and not from the text in
    // the field.
    Row product_;
    /// The product's description, repeated beside the component code once a component has been accepted.
    std::string repeatedDescription_;
    /// The raw material whose quantity is awaited.
    std::optional<tables::LockedRow> component_;
    std::vector<Row> lines_;
    // Members are built in the order of declaration: `bills_` and `lines_` must precede `rows_`,
    // and `rows_` must precede `form_`, whose grid refers to it.
    forms::VectorRows<Row> rows_{lines_, forms::copiedFrom(bills_)};
    forms::Form form_;
    // Both pointers lead to controls that belong to `form_`, and are set while the constructor
    // runs.
    forms::Grid* grid_ = nullptr;
    forms::TextField* componentField_ = nullptr;
};

}  // namespace

void editBillOfMaterials(common::Station& station) {
    BillOfMaterialsScreen{station}.run();
}

}  // namespace orvak::registers
