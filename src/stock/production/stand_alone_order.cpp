/*
 * Runs the screen that types a production order: its header, then its lines, size by size. Leaving
 * the number loads a stored order into grid_; the dates and the price mode follow, and linesOpen_
 * then lets the focus into the reference. From there the size grid editor leads and calls back the
 * functions given by rules(), which check the input and store or remove lines through keeper_. The
 * totals, the browsing grid and the keeper all work on grid_. The first colour accepted for a new
 * order also writes its header row.
 */
#include "stock/production/stand_alone_order.h"

#include "common/settings/switches.h"
#include "data/tables/familia.h"
#include "data/tables/ordpro.h"
#include "lookups/payments.h"
#include "platform/base/text.h"
#include "platform/forms/copied_rows.h"
#include "platform/forms/form.h"
#include "stock/production/garment_check.h"
#include "stock/production/order_lines.h"
#include "stock/production/size_grid_editor.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using forms::Key;
using forms::Verdict;
using tables::Row;

constexpr std::string_view defaultColour = "SO";
/// The stand-alone order keeps eleven sizes of a reference.
constexpr int standAloneSlots = 11;
/// Beyond this many lines the grid opens on the last.
constexpr std::size_t linesOnAPage = 15;

// The order of the members matters: gridRows_ is built from station_ and grid_, and editor_,
// declared after form_, is destroyed before it. The callbacks given to the form and the editor
// capture this, so the object must stay where it was built.
class StandAloneOrder {
public:
    explicit StandAloneOrder(common::Station& station);
    void run() { form_.run(); }

private:
    void layOutHeader();
    void layOutGrid();
    SizeGridRules rules();

    void dropBlankLine();
    Verdict leaveNumber(Key key);
    void loadOrder();
    std::optional<std::string> acceptReference(SizeLine& line);
    std::optional<std::string> acceptColour(SizeLine& line);
    void writeHeader(const SizeLine& line);
    void openGridLine(SizeLine& line);
    std::optional<std::string> checkSize(const SizeLine& line, int slot) const;
    OrderHeader header() const;

    common::Station& station_;
    forms::Form form_;
    OrderLineKeeper keeper_;
    std::vector<Row> grid_;
    /// Copies of the stored lines, or blank rows of lines not stored yet.
    forms::VectorRows<Row> gridRows_{grid_, forms::copiedFrom(station_.open(ordpro::table))};
    // Optional because the editor lays out its fields when it is built, which has to wait until
    // the constructor has laid out the header.
    std::optional<SizeGridEditor> editor_;

    std::string number_;      ///< `vordem`
    Date date_;               ///< `vdata`
    Date delivery_;           ///< `vdatae`
    std::string priceMode_;   ///< `vmodpag`, by which references are priced
    std::string lastMode_;    ///< `vmod`, the list's choice, kept in each line
    // This gate and linesOpen_ each move one way. The header closes when the reference first takes
    // the focus; the lines open once the delivery date or the price mode has been left, or a mode
    // already filled is skipped.
    bool headerOpen_ = true;  ///< `getedita`
    bool linesOpen_ = false;
    // The last reference accepted; the colour check and the list of colours read it.
    Row reference_;
};

StandAloneOrder::StandAloneOrder(common::Station& station)
    : station_{station},
      form_{station.desktop(), "ordav", "Lançar Ordem  por Referencia Grade"},
      keeper_{station, standAloneLines()},
      date_{station.day()},
      reference_{station.open(familia::table).blank()} {
    grid_.push_back(station.open(ordpro::table).blank());
    form_.group().heading("Ordem  de Produção");
    layOutHeader();
    // The header comes before this, so that its fields precede the size fields, and layOutGrid
    // comes after, since it uses the editor's reference and colour fields.
    editor_.emplace(station_, form_, form_.group(), rules());
    editor_->escapeHint() = "Esc - ENCERRAR LANÇAMENTO";
    layOutGrid();
}

void StandAloneOrder::layOutHeader() {
    auto& top = form_.row();
    top.text("Ordem", number_, ordpro::ordem.width)
        .named("vordem")
        .upper()
        .onEnter([this] { dropBlankLine(); })
        .onLeave([this](Key key) { return leaveNumber(key); });
    const auto headerField = [this] { return headerOpen_; };
    top.date("Dt  Ordem", date_).named("vdata").canEnter(headerField);
    top.date("Dt. Entrega", delivery_).named("vdatae").canEnter(headerField).onLeft([this](Key) { linesOpen_ = true; });
    auto& mode = top.text("Mod", priceMode_, 1).named("vmodpag").upper();
    // This test also acts: a mode already filled refuses the focus but opens the lines, so that
    // the reference can take it instead.
    mode.canEnter([this] {
        if (!priceMode_.empty()) {
            linesOpen_ = true;
            return false;
        }
        return headerOpen_;
    });
    // Taking the focus opens the list at once. The choice is kept twice, because leaving the order
    // number clears priceMode_ while lastMode_ goes on into the lines.
    mode.onEnter([this] {
        lastMode_ = left(lookups::choosePriceMode(station_), 1);
        priceMode_ = lastMode_;
    });
    mode.onLeft([this](Key) { linesOpen_ = true; });
}

void StandAloneOrder::layOutGrid() {
    forms::TextField& reference = editor_->referenceField();
    reference.canEnter([this] { return linesOpen_; }).onEnter([this] { headerOpen_ = false; });
    // Esc closes the screen from the header and the reference only; in the colour it takes the colour as Enter does.
    forms::TextField& colour = editor_->colourField();
    colour.onKey(Key::escape, [this, &colour] { colour.submit(editor_->line().colour); });

    auto& grid = form_.grid(gridRows_).lines(6);
    editor_->joinLines(grid, [this] { return linesOpen_; });
    grid.onEnter([this] { editor_->escapeHint() = "Esc - Sair da Grade"; });
    addLineHead(grid, gridRows_, {ordpro::ref, ordpro::cor, ordpro::tipo, ordpro::prazo});
    const auto text = [this](const tables::TextField& field) { return lineText(gridRows_, field); };
    const auto number = [this](const tables::NumberField& field) { return lineNumber(gridRows_, field); };
    // Counts from 1, as the table's numbered fields do, so the captions run from T1 to T11.
    // lineText and lineNumber keep references to these fields, so what is passed must outlive the
    // grid.
    for (int slot = 1; slot <= standAloneSlots; ++slot) {
        grid.text(format("T{}", slot), text(ordpro::tamN[slot]), ordpro::tamN[slot].width);
        grid.number(slot == 5 ? "QT.5" : format("Qt.{}", slot), number(ordpro::qtdN[slot]), "9999");
    }

    form_.legend(Key::f2, "F2 - TABELA DE SISTEMA");
    form_.legend(Key::f4, "F4 - CANCELAR ITEM DA GRADE");
    form_.legend(Key::f7, "F7 - NAVEGAR NOS ITENS DA GRADE");
}

SizeGridRules StandAloneOrder::rules() {
    return {
        .acceptReference = [this](SizeLine& line) { return acceptReference(line); },
        .acceptColour = [this](SizeLine& line) { return acceptColour(line); },
        .checkSize = [this](const SizeLine& line, int slot) { return checkSize(line, slot); },
        // A line changed elsewhere since it was read is taken again, and what is typed on goes over what is shown.
        .post =
            [this](const SizeLine&) {
                // The editor's own line is passed in place of the read-only parameter, because a
                // line taken again has its quantities replaced by the stored ones.
                return postOrTakeAgain(station_, keeper_, header(), gridRows_, grid_, editor_->line());
            },
        .cancel = [this](const SizeLine& line) { (void)keeper_.remove(header(), grid_, line.reference, line.colour); },
        .totals = [this] { return totalsOf(grid_); },
        .colourList = [this] { return reference_[familia::cores]; },
        // Esc is no key of the sizes here, so it leaves one as Enter does: a size of no product holds the focus.
        .escape = EscapeInSize::actsAsEnter,
        .presetColour = std::string{defaultColour},
        .totalSlots = standAloneSlots,
        .quantityColumn = [](int slot) -> const tables::NumberField& { return ordpro::qtdN[slot + 1]; },
    };
}

// The typed number travels as the production order; number, customer and seller stay empty. The
// mode is lastMode_, which still holds a value after priceMode_ has been cleared.
OrderHeader StandAloneOrder::header() const {
    return {.number = {},
            .productionOrder = number_,
            .customer = {},
            .seller = {},
            .date = date_,
            .delivery = delivery_,
            .priceMode = lastMode_};
}

// Removes the blank placeholder when the number takes the focus. A single row with a reference is
// a real line and stays; leaveNumber puts a placeholder back if the grid is still empty.
void StandAloneOrder::dropBlankLine() {
    if (!grid_.empty() && trim(grid_.front()[ordpro::ref]).empty() && grid_.size() == 1) grid_.clear();
}

Verdict StandAloneOrder::leaveNumber(Key key) {
    // Going up leaves the number without loading anything.
    if (key != Key::up) loadOrder();
    // Cleared even for a stored order, so the price mode is asked again before lines are typed.
    priceMode_.clear();
    if (grid_.empty()) grid_.push_back(station_.open(ordpro::table).blank());
    return Verdict::goOn();
}

void StandAloneOrder::loadOrder() {
    std::vector<Row> stored = keeper_.linesOf(number_);
    // A number with no stored rows leaves the dates, the mode and the grid as they are.
    if (stored.empty()) return;
    // Taken again, the order starts from what is stored: its lines and totals are never counted twice.
    const Row& first = stored.front();
    date_ = first[ordpro::data];
    delivery_ = first[ordpro::datae];
    lastMode_ = first[ordpro::modpag];
    // Drops the header row, which has a blank reference, leaving real lines in the grid. The dates
    // and the mode are read before this, since first refers into the vector being changed.
    std::erase_if(stored, [](const Row& row) { return trim(row[ordpro::ref]).empty(); });
    grid_ = std::move(stored);
    // With 16 lines the selection goes to index 15; with 15 or fewer it is not touched.
    if (grid_.size() > linesOnAPage) gridRows_.select(static_cast<int>(grid_.size()) - 1);
}

std::optional<std::string> StandAloneOrder::acceptReference(SizeLine& line) {
    SizeLabels labels;
    // Labels go into a local first and reach the line after the price is found, so a refused
    // reference leaves the line's labels, description and price, and reference_, as they were.
    const Result<Row> found = typedReference(station_, line.reference, labels, standAloneSlots);
    if (!found) return found.error().what();
    const Result<Decimal> price = referenceUnitPrice(station_, *found, priceMode_, isNumberedPriceMode(priceMode_));
    if (!price) return price.error().what();
    reference_ = *found;
    line.description = (*found)[familia::desc];
    line.price = *price;
    line.labels = labels;
    // Quantities of an earlier reference must not carry over; opening the line after the colour
    // loads those already stored.
    line.quantities = {};
    // The distance from the start of the vector is the index of the row.
    if (tables::Row* row = findLine(grid_, line.reference, "")) gridRows_.select(row - grid_.data());
    return std::nullopt;
}

std::optional<std::string> StandAloneOrder::acceptColour(SizeLine& line) {
    const std::string colour = trim(line.colour);
    // With msemcor on, any colour passes, even a blank one. Otherwise it must occur in the
    // reference's colours: for "AZ VM", AZ passes and the preset SO is refused.
    if (!station_.switches().msemcor && (colour.empty() || !contains(reference_[familia::cores], colour)))
        return "Cor Invalida";
    if (line.reference.empty()) return "Referencia Invalida";
    // The header is written before the line opens, so that a new order's first row is its header.
    writeHeader(line);
    openGridLine(line);
    return std::nullopt;
}

void StandAloneOrder::writeHeader(const SizeLine& line) {
    tables::Table stored = station_.open(ordpro::table);
    // Any row of the order is enough to skip this, so later lines add no second header. The header
    // therefore bears the colour of the first line.
    if (stored.contains(ordpro::byOrdem, number_)) return;
    Row added = stored.blank();
    added.set(ordpro::emp, station_.emp()).set(ordpro::ordem, number_).set(ordpro::cor, line.colour);
    added.set(ordpro::data, date_).set(ordpro::datae, delivery_).set(ordpro::dt_alt, station_.day());
    added.set(ordpro::modpag, priceMode_);
    appendOrderHeader(stored, added);
}

// Opens the line in the grid, with the quantities already stored if it is a known one, and selects
// its row.
void StandAloneOrder::openGridLine(SizeLine& line) {
    const std::size_t row = openLine(station_, grid_, station_.open(ordpro::table).blank(), header(), lastMode_, line);
    gridRows_.select(row);
}

std::optional<std::string> StandAloneOrder::checkSize(const SizeLine& line, int slot) const {
    const Result<Row> product = pricedGarment(station_, line, slot);
    if (!product) return product.error().what();
    return std::nullopt;
}

}  // namespace

void appendOrderHeader(tables::Table& orders, const tables::Row& header) {
    // Appending comes before looking. If both stations looked first, both could find no header and
    // both would keep theirs; afterwards the record numbers settle it the same way for both.
    const tables::RecordNumber own = orders.append(header);
    for (const Row& row : orders.matching(ordpro::byOrdem, {header[ordpro::ordem]})) {
        // Skips order lines, which have a reference, and this row itself with any later one. What
        // remains is an earlier header, and the row just appended gives way to it.
        if (!trim(row[ordpro::ref]).empty() || row.number() >= own) continue;
        if (Result<tables::LockedRow> mine = orders.lock(own)) mine->remove();
        return;
    }
}

void showStandAloneOrder(common::Station& station) {
    StandAloneOrder{station}.run();
}

}  // namespace orvak::stock::production
