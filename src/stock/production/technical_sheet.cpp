/*
 * Runs the screen where a product's materials are entered and costed. Taking the product loads its
 * `composi` rows into `lines_`, the copies that the grid shows and the running cost sums. Each
 * material is then looked up and locked, its line offered for deletion if the sheet has one, and
 * after quantity and grade a confirmed row is appended and the focus returns to the material.
 * `mayInclude_` and `heldMaterial_` carry the state between these steps. Table and copies have to
 * change together, or grid and cost would drift from what is stored.
 */
#include "stock/production/technical_sheet.h"

#include "data/tables/composi.h"
#include "data/tables/estoque.h"
#include "data/tables/matprim.h"
#include "lookups/choice.h"
#include "lookups/products.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"
#include "platform/forms/row_source.h"
#include "stock/entries/direct_entries.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Key;
using forms::Verdict;
using tables::Row;

constexpr int costDecimals = 2;
/// What `composi.quant` (N 7.3) keeps with all its decimals.
const Decimal largestQuantity = Decimal::parse("999.999").value();
// Both texts end in 23 spaces, and the tests compare them whole, padding included.
const std::string blankCodeMessage = "Código em branco não é válido." + std::string(23, ' ');
const std::string unknownCodeMessage = "Código não cadastrado." + std::string(23, ' ');

// The form's callbacks capture `this`, so an instance has to stay where it was built for as long
// as the form runs; `showTechnicalSheet` therefore builds it and runs it in one expression.
class TechnicalSheet {
public:
    explicit TechnicalSheet(common::Station& station);
    void run() { form_.run(); }

private:
    Verdict takeProduct();
    Verdict takeMaterial();
    bool dropLine(const Row& stored);
    Verdict includeLine();
    Decimal costOfLines() const;

    common::Station& station_;
    /// What the product list was last narrowed to: it stays so while this screen is open.
    lookups::ProductNarrowing productNarrowing_;
    forms::Form form_;
    // `sheet_` and `lines_` stand before `lineRows_` because members are built in declaration
    // order and its initializer uses both.
    tables::Table sheet_;
    std::vector<Row> lines_;  ///< `compotmp`
    /// Copies of the product's lines, each told and taken again where another terminal changed or removed it.
    forms::VectorRows<Row> lineRows_{lines_, forms::copiedFrom(sheet_)};
    std::string product_;      ///< `vcodvrd`
    std::string description_;  ///< `vdesc`
    std::string material_;     ///< `vcod_baixa`
    Decimal quantity_;         ///< `vquant`
    int grade_ = 0;            ///< `vtgrade`
    Decimal cost_;             ///< `vcustom`
    // True from a successful `takeMaterial` until the inclusion is asked, another material is
    // tried or the pick-list is opened. It opens the quantity and grade fields.
    bool mayInclude_ = false;  ///< `volta`
    bool productTaken_ = false;
    // The lock on the chosen `matprim` row. `includeLine` reads price and description from it, so
    // both come from the row as it was locked.
    std::optional<tables::LockedRow> heldMaterial_;
    // Set once by the constructor to a field of `form_`; the verdicts that send the focus back to
    // the material dereference it without a test.
    forms::TextField* materialField_ = nullptr;
};

TechnicalSheet::TechnicalSheet(common::Station& station)
    : station_{station},
      form_{station.desktop(), "fichat", "Ficha Tecnica/Custo"},
      sheet_{station.open(composi::table)} {
    auto& top = form_.row();
    top.text("CódIgo ou <F2>", product_, estoque::codigo.width)
        .named("vcodvrd")
        .upper()
        .keys(forms::keys::enterOnly)
        .enabledWhen([this] { return !productTaken_; })
        .lookup([this] { return lookups::fieldOf(lookups::pickProduct(station_, productNarrowing_), estoque::codigo); })
        .onLeave([this] { return takeProduct(); });
    top.display("Descrição", description_, 50).named("VDESC").stretch();

    auto& grid = form_.grid(lineRows_).lines(8).named("Grid1").skip();
    // The returned reader keeps a reference to the `composi` field object and asks for the current
    // row at each call, so one reader serves every line of the grid.
    const auto text = [this](const tables::TextField& field) {
        return [this, &field] { return lineRows_.current()[field]; };
    };
    const auto number = [this](const tables::NumberField& field) {
        return [this, &field] { return lineRows_.current()[field]; };
    };
    grid.text("Cod/Mat", text(composi::cod_baixa), composi::cod_baixa.width);
    grid.text("Descrição", text(composi::desc), composi::desc.width);
    grid.number("Quant", number(composi::quant), "999.999");
    grid.number("Ta.Grade", number(composi::tgrade), "99");
    grid.number("custo", number(composi::custo), "9,999,999.99");

    auto& line = form_.row();
    materialField_ = &line.text("Cod/Mat. Prima", material_, composi::cod_baixa.width)
                          .named("vcod_baixa")
                          .upper()
                          .keys(forms::keys::enterOnly)
                          .enabledWhen([this] { return productTaken_; })
                          .lookup([this] {
                              // A pick-list gives the material back; what was taken is no longer held.
                              mayInclude_ = false;
                              heldMaterial_.reset();
                              return lookups::fieldOf(lookups::pickRawMaterialForSheet(station_), matprim::codigo);
                          })
                          .onLeave([this] { return takeMaterial(); });
    // The mask accepts four whole digits but `composi::quant` keeps three: 1000 can be typed, and
    // `keeps` refuses it here, before the grade is reached.
    line.number("Quant", quantity_, "9999.999").keeps(composi::quant).named("vquant").enabledWhen([this] {
        return mayInclude_;
    });
    // The grade is the last field, so leaving it is what starts the inclusion.
    line.integer("T.Grade", grade_, 2).named("vtgrade").enabledWhen([this] { return mayInclude_; }).onLeave([this] {
        return includeLine();
    });
    line.display("V.Custo", cost_, "9,999,999.99").named("vcustom");
    line.display(
            "", [this] { return mayInclude_ ? description_ : std::string{}; }, 50)
        .named("desc");

    form_.legend(Key::escape, "Esc - Para Finalizar");
    form_.legend(Key::f7, "F7 - Navegar Item da Grade");
    form_.legend(Key::f4, "F4 - Cancelar Itens");
}

Decimal TechnicalSheet::costOfLines() const {
    Decimal total;
    for (const Row& line : lines_) total += line[composi::custo];
    return total;
}

Verdict TechnicalSheet::takeProduct() {
    const std::optional<Row> found = station_.open(estoque::table).find(estoque::byCodigo, product_);
    if (!found) return form_.refuse("Código Inválido");
    description_ = (*found)[estoque::desc];
    lines_ = sheet_.matching(composi::byCodigo, {product_}).toVector();
    cost_ = costOfLines();
    // Closes the product field and opens the material field: one run of the screen works on one
    // product.
    productTaken_ = true;
    return Verdict::goTo(*materialField_);
}

Verdict TechnicalSheet::takeMaterial() {
    // Cleared before any check, so that each refusal below leaves quantity and grade closed.
    mayInclude_ = false;
    if (trim(material_).empty()) return form_.refuse(blankCodeMessage);
    tables::Table materials = station_.open(matprim::table);
    const std::optional<Row> found = materials.find(matprim::byCodigo, material_);
    if (!found) return form_.refuse(unknownCodeMessage);
    // The earlier material is let go before the next is locked, so the screen holds one at most.
    heldMaterial_.reset();
    Result<tables::LockedRow> held = materials.lock(*found);
    if (!held) return form_.refuse(std::string{common::rowInUseMessage});
    heldMaterial_ = std::move(*held);

    const std::optional<Row> stored = sheet_.find(composi::byCodigoCodBaixa, {product_, material_});
    // Answering No, or a removal that fails, keeps the focus on the material with `mayInclude_`
    // still false, so a second line for the same material cannot be entered this way.
    if (stored && !dropLine(*stored)) return Verdict::stay();
    mayInclude_ = true;
    return Verdict::goOn();
}

/// A material already on the sheet is offered for deletion; taken out, it may be included again at once. It goes only
/// as it was read when offered: a line that another terminal changed meanwhile is told and kept.
bool TechnicalSheet::dropLine(const Row& stored) {
    if (!station_.ask("Item Cadastrado  Deseja Excluir ", common::Proposed::no)) return false;
    // Looked up by row number among the copies. It may be absent, as when another terminal added
    // the line after the product was taken; then there is no grid line to refresh.
    const auto shown = std::ranges::find(lines_, stored.number(), &Row::number);
    if (const Result<void> removed = sheet_.removeAsRead(stored); !removed) {
        station_.succeeded(removed);
        // The grid's copy of the line is taken again as it stands.
        if (shown != lines_.end()) {
            lineRows_.select(static_cast<std::size_t>(shown - lines_.begin()));
            lineRows_.refuse(removed.error().message());
        }
        return false;
    }
    // Codes are compared trimmed, so padding in the stored or the typed code does not keep a
    // removed line in the grid.
    std::erase_if(lines_, [&](const Row& line) { return trim(line[composi::cod_baixa]) == trim(material_); });
    cost_ = costOfLines();
    return true;
}

Verdict TechnicalSheet::includeLine() {
    // Leaving the grade without a material taken and held has no price to cost from, so the focus
    // goes back to the material.
    if (!mayInclude_ || !heldMaterial_) return Verdict::goTo(*materialField_);
    Row line = sheet_.blank();
    // Rounded before the `fits` check and before storing: 2,5 units at 10 give 25,00, and 3 at
    // 0,05 give 0,15.
    const Decimal cost = ((*heldMaterial_)[matprim::compra] * quantity_).rounded(costDecimals);
    // A quantity or a cost that the sheet cannot keep is refused, never cut.
    if (quantity_ > largestQuantity || !line.fits(composi::custo, cost))
        return form_.refuse(std::string{invalidQuantityMessage});
    // Cleared before the question, so either answer requires the material to be taken again. After
    // a No the typed values stay in the fields.
    mayInclude_ = false;
    if (station_.ask("Confirma Inclusão")) {
        line.set(composi::codigo, product_).set(composi::cod_baixa, material_).set(composi::quant, quantity_);
        line.set(composi::tgrade, Decimal{grade_}).set(composi::custo, cost);
        line.set(composi::desc, (*heldMaterial_)[matprim::desc]);
        // As stored, so that the grid tells what another terminal does to it from now on.
        lines_.push_back(sheet_.read(sheet_.append(line)).value());
        // Adds the same rounded amount that the line stores, so the total stays equal to what
        // `costOfLines` would give.
        cost_ += cost;
        material_.clear();
        quantity_ = Decimal{};
        grade_ = 0;
    }
    return Verdict::goTo(*materialField_);
}

}  // namespace

void showTechnicalSheet(common::Station& station) {
    TechnicalSheet{station}.run();
}

}  // namespace orvak::stock::production
