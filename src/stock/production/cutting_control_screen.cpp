/*
 * Asks for an order number, opens the cutting control of that order and runs a screen on which its
 * planned grid is edited, turned into lots and printed. Grid edits are made on rows in memory,
 * stamped with the header and written to the plan table at once, so there is no separate save
 * step. Flags bring out the parts in turn: the grid once a description is entered, the generate
 * button once a plan row is edited or left, then the lots and the print button once lots are
 * generated.
 */
#include "stock/production/cutting_control_screen.h"

#include "data/tables/abn.h"
#include "data/tables/clote.h"
#include "data/tables/graplan.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/forms/row_source.h"
#include "platform/print/listing.h"
#include "platform/print/output.h"
#include "stock/production/cutting_control.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Verdict;
using tables::Row;

/// The fields of one of the three lots of an `ABN` row.
struct LabelPlace {
    const tables::NumberField& lot;
    const tables::TextField& reference;
    const tables::TextField& colour;
    const tables::TextField& size;
    const tables::NumberField& quantity;
};

const std::array<LabelPlace, 3> labelPlaces{{
    {abn::lote, abn::xrefer, abn::cores, abn::tam, abn::quant},
    {abn::lote1, abn::xrefer1, abn::cores1, abn::tam1, abn::quant1},
    {abn::lote2, abn::xrefer2, abn::cores2, abn::tam2, abn::quant2},
}};

/// `ctlb`: the lots of `ABN`, three to a row.
print::Report lotLabels(const common::Station& station, std::span<const Row> labels, int order) {
    print::Listing listing{{.company = trim(station.company().name),
                            .title = "Controle de Lote",
                            .filters = "Ordem de Produção  Nº " + std::to_string(order),
                            .date = station.day()}};
    // One set of five headings for each place, so that the fifteen columns match the fifteen
    // values added below for a row.
    for (std::size_t place = 0; place < labelPlaces.size(); ++place)
        listing.text("Lote", 4).text("Ref.", 7).text("Cor", 4).text("Tam", 3).text("Quant", 5);
    for (const Row& row : labels) {
        std::vector<print::Value> values;
        for (const LabelPlace& place : labelPlaces) {
            // The last row may hold fewer than three lots: the places left print blank.
            const bool empty = row[place.lot].isZero();
            // Lot and quantity are numbers, so an unused place needs an empty string in their
            // stead to print blank.
            values.emplace_back(empty ? std::string{} : row[place.lot].toString());
            values.emplace_back(row[place.reference]);
            values.emplace_back(row[place.colour]);
            values.emplace_back(row[place.size]);
            values.emplace_back(empty ? std::string{} : row[place.quantity].toString());
        }
        listing.add(std::move(values));
    }
    return listing.report();
}

// Handlers capture `this` and the row views refer to the vectors beside them, so an object must
// stay where it was built while the form runs.
class CuttingControlScreen {
public:
    CuttingControlScreen(common::Station& station, CuttingControl control, int order);
    void run() { form_.run(); }

private:
    void layOutHeader();
    void layOutPlan();
    void layOutLots();
    Verdict findReference();
    void save(Row& row);
    void moveInPlan();
    void appendPlanRow();
    void generate();
    void print();

    common::Station& station_;
    forms::Form form_;
    // Declared before `plan_`, which is filled from it: members are initialised in declaration
    // order.
    CuttingControl control_;
    int order_;
    PlanHeader header_;
    std::vector<Row> plan_;
    forms::VectorRows<Row> planRows_{plan_};
    std::vector<Row> lots_;
    forms::VectorRows<Row> lotRows_{lots_};
    std::size_t left_ = 0;  ///< the plan row that the cursor was on
    bool planShown_ = false;
    // Set by an edit or a row change and not cleared again; `generated_` then takes the button
    // away.
    bool mayGenerate_ = false;
    bool generated_ = false;
};

CuttingControlScreen::CuttingControlScreen(common::Station& station, CuttingControl control, int order)
    : station_{station},
      form_{station.desktop(), "ordem", "Controle de Pedido"},
      control_{std::move(control)},
      order_{order},
      plan_{control_.plan.rows().toVector()} {
    layOutHeader();
    layOutPlan();
    layOutLots();
}

void CuttingControlScreen::layOutHeader() {
    form_.label("Ordem de Produção  Nº " + padLeft(std::to_string(order_), 6)).named("vordem");
    auto& row = form_.row();
    row.text("Referencia", header_.reference, graplan::xrefer.width).named("xrefer").upper().onLeave([this] {
        return findReference();
    });
    row.text("Modelo", header_.model, graplan::modelo.width).named("modelo").upper();
    row.number("Quant", header_.quantity, "99999").keeps(graplan::quant).named("quant");
    row.text("Produto", header_.description, 48).named("descr").upper().onLeave([this] {
        if (!trim(header_.description).empty()) planShown_ = true;
        return Verdict::goOn();
    });
    row.date("Data", header_.date).named("data");
}

void CuttingControlScreen::layOutPlan() {
    form_.label("Grade Planejada").visibleWhen([this] { return planShown_; });
    auto& grid = form_.grid(planRows_).lines(5).editable().named("graplan");
    // Generated lots close the plan to entry, so the two cannot drift apart while the screen is
    // open.
    grid.visibleWhen([this] { return planShown_; }).canEnter([this] { return !generated_; });
    grid.onAppend([this] { appendPlanRow(); }).onRowChange([this] { moveInPlan(); });
    // Makes the write handler of a column. The handler keeps a reference to the field, so the
    // field must outlive the form. The value is set before the row is stamped and saved, so that
    // what is written includes it.
    const auto edited = [this](const auto& field) {
        return [this, &field](const auto& value) {
            planRows_.current().set(field, value);
            stamp(planRows_.current(), header_);
            save(planRows_.current());
            mayGenerate_ = true;
        };
    };
    grid.text("Cores", {[this] { return planRows_.current()[graplan::cores]; }, edited(graplan::cores)}, 4).upper();
    for (const PlanSize& size : planSizes())
        grid.number(std::string{size.heading},
                    {[this, &size] { return planRows_.current()[size.field]; }, edited(size.field)}, "99999")
            .keeps(size.field);
    grid.number(
            "TOTAL", [this] { return planRows_.current()[graplan::total]; }, "9999999")
        .skip();
    form_.buttons().button("Gerar Controle de Lote", [this] { generate(); }).visibleWhen([this] {
        return mayGenerate_ && !generated_;
    });
    form_.buttons().button("Imprimir Relatorio", [this] { print(); }).visibleWhen([this] { return generated_; });
}

void CuttingControlScreen::layOutLots() {
    auto& grid = form_.grid(lotRows_).lines(5).named("clote").visibleWhen([this] { return generated_; });
    grid.number(
        "Lote", [this] { return lotRows_.current()[clote::lote]; }, "9999");
    grid.number(
        "Quant", [this] { return lotRows_.current()[clote::quant]; }, "99999");
    grid.text(
        "Cor", [this] { return lotRows_.current()[clote::cores]; }, clote::cores.width);
    grid.text(
        "Tam", [this] { return lotRows_.current()[clote::tam]; }, clote::tam.width);
}

// The first plan row with the typed reference fills the header and takes the selection. With no
// match the header stays as typed and the entry goes on, so a new reference is accepted.
Verdict CuttingControlScreen::findReference() {
    for (std::size_t at = 0; at < plan_.size(); ++at) {
        const Row& row = plan_[at];
        if (row[graplan::xrefer] != trim(header_.reference)) continue;
        header_.model = row[graplan::modelo];
        header_.description = row[graplan::descr];
        header_.date = row[graplan::data];
        header_.quantity = row[graplan::quant];
        planRows_.select(at);
        // Without this the next row change would stamp the row selected earlier, as the one left,
        // with the header of the row found here.
        left_ = at;
        break;
    }
    return Verdict::goOn();
}

void CuttingControlScreen::save(Row& row) {
    (void)control_.plan.update(row, [&](Row& stored) { stored.copyFrom(row); });
}

void CuttingControlScreen::moveInPlan() {
    // The row left and the row reached both take the header.
    for (const std::size_t at : {left_, planRows_.index()}) {
        // An index can lie past the end: with an empty plan `left_` is 0 and so is the size, and
        // nothing is stamped.
        if (at >= plan_.size()) continue;
        stamp(plan_[at], header_);
        save(plan_[at]);
    }
    left_ = planRows_.index();
    mayGenerate_ = true;
}

// The blank goes into the table first and is read back by its number, so the row in memory is one
// that the table already holds and `save` can update.
void CuttingControlScreen::appendPlanRow() {
    const tables::RecordNumber number = control_.plan.append(control_.plan.blank());
    planRows_.append(control_.plan.read(number).value());
}

void CuttingControlScreen::generate() {
    // The blank row that moving past the last one added gives no lot.
    if (!plan_.empty() && trim(planRows_.current()[graplan::cores]).empty() && plan_.size() > 1) {
        (void)control_.plan.remove(planRows_.current());
        // The table row goes first, because `current()` names it only until it leaves memory.
        planRows_.removeCurrent();
    }
    generateLots(control_, header_);
    // Assigned into the same vector, because `lotRows_` was bound to it at construction.
    lots_ = control_.lots.rows().toVector();
    generated_ = true;
}

void CuttingControlScreen::print() {
    const std::vector<Row> labels = labelLots(station_, control_.lots);
    print::preview(station_.desktop(), station_.files(), lotLabels(station_, labels, order_));
}

}  // namespace

void showCuttingControl(common::Station& station) {
    int order = 0;
    // Carries the opened control out of the handler, past the closing of the number form. It stays
    // empty when the form is left without a number that opens, and then no screen follows.
    std::optional<CuttingControl> opened;
    forms::Form form{station.desktop(), "nordem", "Ordem de Produção "};
    form.integer("Informe o numero da ordem", order, 6).named("vordem").onLeave([&] {
        Result<CuttingControl> control = openCuttingControl(station, order);
        // A control that cannot be opened keeps the cursor in the field, so another number can be
        // typed.
        if (!station.succeeded(control)) return Verdict::stay();
        opened.emplace(std::move(*control));
        return form.close();
    });
    form.run();
    if (opened) CuttingControlScreen{station, std::move(*opened), order}.run();
}

}  // namespace orvak::stock::production
