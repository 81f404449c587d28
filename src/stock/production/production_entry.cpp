#include "stock/production/production_entry.h"

#include "common/settings/switches.h"
#include "data/tables/familia.h"
#include "data/tables/gordem.h"
#include "data/tables/ordentr.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"
#include "stock/entries/direct_entries.h"
#include "stock/production/cutting_order.h"
#include "stock/production/garment_check.h"
#include "stock/production/order_lines.h"
#include "stock/production/size_grid_editor.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Key;
using forms::Verdict;
using tables::Row;

/// The cutting order, and so every line of a production entry, keeps eleven sizes.
constexpr int entrySlots = 11;

/// The pieces entered of each size of the grid's lines.
SizeTotals enteredTotals(std::span<const Row> grid) {
    SizeTotals totals;
    for (const Row& row : grid)
        for (int slot = 1; slot <= sizeSlots; ++slot) {
            totals.perSlot[slot - 1] += row[ordentr::qtentraN[slot]];
            totals.pieces += row[ordentr::qtentraN[slot]];
        }
    return totals;
}

class ProductionEntry {
public:
    ProductionEntry(common::Station& station, tables::Table cutting);
    void run() { form_.run(); }

private:
    void layOutGrid();
    SizeGridRules rules();

    Verdict chooseOrder();
    std::optional<std::string> acceptReference(SizeLine& line);
    std::optional<std::string> acceptColour(SizeLine& line);
    std::optional<std::string> checkSize(const SizeLine& line, int slot);
    bool postSize(SizeLine& line, int slot);

    common::Station& station_;
    /// `gordem`, held from the opening: one station at a time works a production entry. A first entry lets it go as
    /// soon as it has seeded the order's lines; a later one keeps it until the screen closes.
    std::optional<tables::Table> cutting_;
    forms::Form form_;
    std::vector<Row> grid_;
    /// Copies of the order's lines, which other stations enter pieces into too.
    forms::VectorRows<Row> gridRows_{grid_, forms::copiedFrom(station_.open(ordentr::table))};
    std::optional<SizeGridEditor> editor_;
    std::string order_;  ///< `vordem`
    bool loaded_ = false;
    Row reference_;
    std::optional<Row> product_;  ///< of the size last checked
};

ProductionEntry::ProductionEntry(common::Station& station, tables::Table cutting)
    : station_{station},
      cutting_{std::move(cutting)},
      form_{station.desktop(), "ordentr", "Lançar Entrada de Ordem de Produção para o Estoque"},
      reference_{station.open(familia::table).blank()} {
    grid_.push_back(station.open(ordentr::table).blank());
    form_.row()
        .text("Ordem", order_, ordentr::ordem.width)
        .named("vordem")
        .upper()
        .enabledWhen([this] { return !loaded_; })
        .onLeave([this] { return chooseOrder(); });
    editor_.emplace(station_, form_, form_.group(), rules());
    editor_->escapeHint() = "Esc - ENCERRAR LANÇAMENTO";
    layOutGrid();
}

void ProductionEntry::layOutGrid() {
    forms::TextField& reference = editor_->referenceField();
    reference.canEnter([this] { return loaded_; });

    auto& grid = form_.grid(gridRows_).lines(6);
    editor_->joinLines(grid, [this] { return loaded_; });
    grid.onEnter([this] { editor_->escapeHint() = "Esc - Sair da Grade"; });
    addLineHead(grid, gridRows_, {ordentr::ref, ordentr::cor, ordentr::tipo, ordentr::prazo});
    const auto text = [this](const tables::TextField& field) { return lineText(gridRows_, field); };
    const auto number = [this](const tables::NumberField& field) { return lineNumber(gridRows_, field); };
    for (int slot = 1; slot <= entrySlots; ++slot) {
        grid.text(format("Ta.{}", slot), text(ordentr::tamN[slot]), ordentr::tamN[slot].width);
        grid.number(slot == 4 ? "Qu. 4" : format("Qu.{}", slot), number(ordentr::qtentraN[slot]), "99999");
    }
    form_.legend(Key::f2, "F2 - TABELA DE SISTEMA");
    form_.legend(Key::f7, "F7 - NAVEGAR NOS ITENS DA GRADE");
}

SizeGridRules ProductionEntry::rules() {
    return {
        .acceptReference = [this](SizeLine& line) { return acceptReference(line); },
        .acceptColour = [this](SizeLine& line) { return acceptColour(line); },
        .checkSize = [this](const SizeLine& line, int slot) { return checkSize(line, slot); },
        .post = {},
        .postSize = [this](SizeLine& line, int slot) { return postSize(line, slot); },
        .cancel = [](const SizeLine&) {},
        .totals = [this] { return enteredTotals(grid_); },
        .colourList = [this] { return reference_[familia::cores]; },
        // Each size is posted as it is left with Enter; a line given up posts nothing more.
        .escape = EscapeInSize::dropsLine,
        // After a finished line the hint still tells of the sizes; only a line given up brings back the closing one.
        .hintAfterEscape = "Esc - ENCERRAR LANÇAMENTO",
        .presetColour = {},
        .showsTotals = false,
        .totalsCaption = "QUANT  PECAS QUE FALTAM DAR ENTRADA =>",
        .quantityColumn = [](int slot) -> const tables::NumberField& { return ordentr::qtentraN[slot + 1]; },
    };
}

Verdict ProductionEntry::chooseOrder() {
    if (trim(order_).empty()) return form_.refuse("Ordem Invalida");
    if (!station_.succeeded(generateCuttingOrder(station_, *cutting_, order_))) return Verdict::stay();
    const std::vector<Row> cutting = cutting_->rows(gordem::byRefCor).toVector();
    const bool firstEntry = !station_.open(ordentr::table).contains(ordentr::byOrdem, order_);
    std::vector<Row> lines = entryLinesOf(station_, order_, cutting);
    if (lines.empty()) return form_.refuse("Ordem Invalida");
    if (firstEntry) cutting_.reset();
    grid_ = std::move(lines);
    loaded_ = true;
    editor_->clearLine();
    gridRows_.select(0);
    return Verdict::goTo(editor_->referenceField());
}

std::optional<std::string> ProductionEntry::acceptReference(SizeLine& line) {
    SizeLabels labels;
    const Result<Row> found = typedReference(station_, line.reference, labels);
    if (!found) return found.error().what();
    reference_ = *found;
    line.description = (*found)[familia::desc];
    line.price = (*found)[familia::preco];
    line.labels = labels;
    line.quantities = {};
    const auto ofReference =
        std::ranges::find_if(grid_, [&](const Row& row) { return trim(row[ordentr::ref]) == trim(line.reference); });
    if (ofReference == grid_.end()) {
        line.reference.clear();
        return "Referencia não cadastrada na ordem de corte executada";
    }
    return std::nullopt;
}

std::optional<std::string> ProductionEntry::acceptColour(SizeLine& line) {
    const std::string colour = trim(line.colour);
    // Where products have no colour, none is asked of the line.
    if (!station_.switches().msemcor && (colour.empty() || !contains(reference_[familia::cores], colour)))
        return "Cor Invalida";
    if (line.reference.empty()) return "Referencia Invalida";
    const Row* row = findLine(grid_, line.reference, line.colour);
    if (row == nullptr) {
        line.colour.clear();
        return "Referência e cor não cadastrada na ordem executada";
    }
    gridRows_.select(row - grid_.data());
    line.labels = lineOf(*row).labels;
    line.quantities = {};
    return std::nullopt;
}

std::optional<std::string> ProductionEntry::checkSize(const SizeLine& line, int slot) {
    Result<Row> product = pricedGarment(station_, line, slot, unstockedGarmentMessageAt(slot));
    if (!product) return product.error().what();
    product_ = std::move(*product);
    return std::nullopt;
}

/// The pieces of one size entered after "Confirma Entrada em estoque"; a refusal is told and leaves them in the field
/// to be posted again.
bool ProductionEntry::postSize(SizeLine& line, int slot) {
    const Decimal pieces = line.quantities[slot];
    if (pieces.isZero()) return true;
    // The count stays on show while the question is asked, so that the operator sees what is being entered.
    const bool confirmed = station_.ask("Confirma Entrada em estoque");
    line.quantities[slot] = Decimal{};
    if (!confirmed) return true;

    const ProducedPieces entry{order_, line.reference, line.colour, slot + 1, *product_, pieces};
    // A product held elsewhere is told as an information; any other refusal plainly.
    if (const Result<void> entered = enterProducedPieces(station_, entry); !entered) {
        const bool held = entered.error().number() == ErrorNumber::rowInUse;
        station_.desktop().message(entered.error().message(),
                                   {.icon = held ? forms::Icon::information : forms::Icon::none});
        line.quantities[slot] = pieces;
        return false;
    }
    const std::optional<Row> counted =
        station_.open(ordentr::table).find(ordentr::byOrdemRef, {order_, line.reference, line.colour});
    if (Row* row = findLine(grid_, line.reference, line.colour); row && counted) *row = *counted;
    return true;
}

}  // namespace

void showProductionEntry(common::Station& station) {
    if (!entriesHoldGarmentCodes(station)) return;
    recoverStockEntry(station);
    Result<tables::Table> cutting = station.file(gordem::table).openExclusive();
    if (!station.succeeded(cutting)) return;
    ProductionEntry{station, std::move(*cutting)}.run();
}

}  // namespace orvak::stock::production
