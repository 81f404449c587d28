/*
 * Keeps a materials order as lines of proposta and closes it by moving stock, adding sale items
 * and marking the lines as transferred. Opening reads the order's state into a MaterialsOrder,
 * storing an item appends to both the table and that object, and closing works from the stored
 * lines. The close gathers its rows, takes its locks and prints before it changes a table. Its
 * changes first go to a journal file, which stays until the last commit, so that a close cut short
 * can be settled by the next one.
 */
#include "stock/production/materials_order.h"

#include <array>
#include <map>

#include "common/day/day_guards.h"
#include "common/stock/posting_journal.h"
#include "data/tables/cliente.h"
#include "data/tables/estoque.h"
#include "data/tables/pnotasai.h"
#include "data/tables/proposta.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "printing/production/production_order.h"
#include "stock/production/bill_of_materials.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using tables::LockedRow;
using tables::Row;

constexpr std::size_t numberWidth = 7;
constexpr std::string_view journalName = "materials-order.journal";
constexpr std::string_view orderedLine = "D";
constexpr std::string_view consumption = "C";
constexpr std::string_view transferred = "S";
constexpr std::string_view houseCustomer = "0000000";
constexpr std::string_view consumptionCustomer = "9999999";
constexpr std::string_view consumptionSeller = "000";
constexpr int consumptionItem = 1;
/// What a line of the order takes with it into the sale items.
constexpr std::array<std::string_view, 19> transferredFields{
    "nota",      "cliente", "vendedor", "situacao", "tipo_c_d", "quantidade", "codigo", "emp",     "unitario", "datal",
    "tot_dolar", "total1",  "desc",     "item",     "xmod",     "lote",       "custoc", "codfisc", "st"};
constexpr int secondsPerMinute = 60;
constexpr int secondsPerHour = 3600;

// A fixed name in the company folder, so that writing, removal and recovery all reach the same
// file.
os::Path closeJournalPath(const common::Station& station) {
    return station.folders().company / journalName;
}

// Reads the table anew at each call, so the result can differ from the lines held in a
// MaterialsOrder.
std::vector<Row> storedLines(const common::Station& station, const std::string& number) {
    std::vector<Row> lines;
    for (const Row& line : station.open(proposta::table).matching(proposta::byNotaCliente, {number}))
        lines.push_back(line);
    return lines;
}

std::vector<printing::OrderLine> printedLines(const std::vector<Row>& lines) {
    std::vector<printing::OrderLine> printed;
    printed.reserve(lines.size());
    for (const Row& line : lines)
        printed.push_back({line[proposta::nota], line[proposta::codigo], line[proposta::quantidade]});
    return printed;
}

// The average cost counts only when it is above zero: with an average of 0 and a purchase price of
// 12.50 the cost is 12.50.
Decimal costOf(const Row& product) {
    const Decimal average = product[estoque::medio];
    return average > 0 ? average : Decimal{product[estoque::compra]};
}

/// The close: the order's lines and the consumption of their bills, as rows of `saida`, and what they move.
class Close {
public:
    Close(const common::Station& station, const MaterialsOrder& order)
        : station_{station},
          order_{order},
          products_{station.open(estoque::table)},
          items_{station.open(saida::table)} {}

    // The three steps depend on each other in this order: gather fills rows_ and moves_, lockStock
    // turns the moves into held_, and write uses all of them.
    void gather(const std::vector<Row>& lines);
    Result<void> lockStock();
    void write(std::vector<LockedRow>& lines);

private:
    Row transferOf(const Row& line) const;
    Row consumptionOf(const MaterialUse& use) const;

    const common::Station& station_;
    const MaterialsOrder& order_;
    tables::Table products_;
    tables::Table items_;
    std::vector<Row> rows_;
    // The net movement by trimmed product code, positive into stock and negative out of it.
    std::map<std::string, Decimal> moves_;
    // The locked products, under the same codes as moves_; codes without a product in stock have
    // no entry here.
    std::map<std::string, LockedRow> held_;
};

// Copies by field name, and a listed field that the line lacks stays blank. The type is copied
// too, and gather relies on it to tell these rows from consumption.
Row Close::transferOf(const Row& line) const {
    Row row = items_.blank();
    for (const std::string_view name : transferredFields)
        if (line.has(name)) row.setValue(name, line.value(name));
    return row;
}

// A component that is not in stock still gets its row, filled from a blank product and with a cost
// of zero. Otherwise the total is quantity by purchase price, so 2.5 at 4.00 gives 10.00, while
// the cost comes from costOf.
Row Close::consumptionOf(const MaterialUse& use) const {
    const std::optional<Row> component = products_.find(estoque::byCodigo, use.component);
    const Row stocked = component.value_or(products_.blank());
    const Decimal price = stocked[estoque::compra];
    Row row = items_.blank();
    row.set(saida::nota, order_.number).set(saida::tipo_c_d, consumption).set(saida::codigo, use.component);
    row.set(saida::quantidade, use.quantity).set(saida::desc, stocked[estoque::desc]);
    row.set(saida::unisai, stocked[estoque::emb]).set(saida::unitario, price);
    row.set(saida::total1, use.quantity * price).set(saida::custoc, component ? costOf(stocked) : Decimal{});
    row.set(saida::cliente, consumptionCustomer).set(saida::vendedor, consumptionSeller);
    row.set(saida::item, consumptionItem).set(saida::emp, station_.emp());
    return row.set(saida::datal, station_.day()).set(saida::dt_alt, station_.day());
}

// All transfers come before the consumption rows, and the moves are then added up over both. A
// code that is made and also used is netted: 10 made and 4 used give a single move of +6, hence
// one lock and one stock change.
void Close::gather(const std::vector<Row>& lines) {
    for (const Row& line : lines) rows_.push_back(transferOf(line));
    for (const Row& line : lines)
        for (const MaterialUse& use : explode(station_, line[proposta::codigo], line[proposta::quantidade]))
            rows_.push_back(consumptionOf(use));
    for (const Row& row : rows_) {
        // A consumption takes out of stock; the order's own lines put the finished products in.
        const Decimal quantity = row[saida::quantidade];
        moves_[trim(row[saida::codigo])] += row[saida::tipo_c_d] == consumption ? -quantity : quantity;
    }
}

// Runs before anything is written, so a product that cannot be locked ends the close with the
// tables unchanged.
Result<void> Close::lockStock() {
    for (const auto& [code, move] : moves_) {
        const std::optional<Row> product = products_.find(estoque::byCodigo, code);
        // A code that is not in stock moves nothing.
        if (!product) continue;
        Result<LockedRow> locked = products_.lock(*product);
        if (!locked) return locked.error();
        held_.emplace(code, std::move(*locked));
    }
    return {};
}

// The journal must be complete on disk before the first commit, and is removed only after the last
// one. Written later, it could not describe a close that stopped halfway; removed earlier, it
// would leave the remaining commits uncovered.
void Close::write(std::vector<LockedRow>& lines) {
    const DateTime now = station_.clock().now();
    const int secondsToday = now.hour * secondsPerHour + now.minute * secondsPerMinute + now.second;
    common::PostingJournal journal;
    std::vector<std::pair<LockedRow*, Row>> products;
    for (auto& [code, product] : held_) {
        // The change is made on a copy because the journal needs the row both before and after;
        // the held row is altered only at commit.
        Row moved = product;
        moved.add(estoque::quant, moves_.at(code));
        // qte is set to the new quant, so both fields hold the same balance after a close.
        moved.set(estoque::qte, moved[estoque::quant]);
        journal.change(estoque::table, product, moved);
        products.emplace_back(&product, std::move(moved));
    }
    const int firstRecord = items_.recordCount();
    for (std::size_t at = 0; at < rows_.size(); ++at) {
        const int record = firstRecord + static_cast<int>(at) + 1;
        // The record number the row is expected to take plus the seconds since midnight: with 100
        // records at 10:02:03, the first row gets 101 + 36123 = 36224.
        rows_[at].set(saida::unico, record + secondsToday);
        journal.append(saida::table, firstRecord, rows_[at]);
    }
    // The transfer mark goes last: once it is written, the close stands.
    std::vector<Row> marked;
    for (const LockedRow& line : lines) {
        marked.push_back(Row{line}.set(proposta::transferid, transferred));
        journal.change(proposta::table, line, marked.back());
    }
    journal.write(station_, closeJournalPath(station_));

    // The commits follow the order of the journal: stock, sale items, then the marks.
    for (auto& [held, moved] : products) {
        held->copyFrom(moved);
        held->commit();
    }
    items_.appendAll(rows_);
    for (std::size_t at = 0; at < lines.size(); ++at) {
        lines[at].copyFrom(marked[at]);
        lines[at].commit();
    }
    station_.files().remove(closeJournalPath(station_));
}

}  // namespace

// The number is cut or padded to seven characters, which is the form the other functions here
// search by. An order without lines is returned with its customer and price mode untouched.
MaterialsOrder openMaterialsOrder(const common::Station& station, const std::string& number) {
    MaterialsOrder order{.number = padRight(left(number, numberWidth), numberWidth)};
    const tables::Table lines = station.open(proposta::table);
    // nearest may land on a row of another order, so the number found is compared before the row
    // is used.
    if (const std::optional<Row> first = lines.nearest(proposta::byNotaCliente, {order.number});
        first && (*first)[proposta::nota] == trimRight(order.number)) {
        order.customer = (*first)[proposta::cliente];
        if (!isBlank((*first)[proposta::xmod])) order.priceMode = (*first)[proposta::xmod];
    }
    // The search starts at type C, which sorts ahead of the D that storeMaterialsItem writes. The
    // transfer mark of the row it lands on decides whether the order counts as closed.
    if (const std::optional<Row> typed =
            lines.nearest(proposta::byNotaCliente, {order.number, order.customer, std::string{consumption}});
        typed && (*typed)[proposta::nota] == trimRight(order.number)) {
        order.closed = (*typed)[proposta::transferid] == transferred;
    }
    order.lines = storedLines(station, order.number);
    // Takes the highest item number, not the count of lines, so that gaps do not lead to a
    // repeated number: items 1, 2 and 5 make the next one 6.
    for (const Row& line : order.lines) order.lastItem = std::max(order.lastItem, line[proposta::item].toInt());
    return order;
}

// Puts the quote's header under the house customer and clears its seller. Without a header nothing
// happens, and without a record of that customer the name is set empty.
void claimQuoteHeader(const common::Station& station, const MaterialsOrder& order) {
    tables::Table headers = station.open(pnotasai::table);
    const std::optional<Row> header = headers.find(pnotasai::byNota, order.number);
    if (!header) return;
    const std::optional<Row> customer =
        station.open(cliente::table).find(cliente::byCodigo, std::string{houseCustomer});
    // A header held elsewhere is left as it is.
    (void)headers.update(*header, [&](Row& row) {
        row.set(pnotasai::cliente, houseCustomer).clear(pnotasai::vendedor);
        row.set(pnotasai::nome, customer ? (*customer)[cliente::nm_cli] : "");
    });
}

Result<void> storeMaterialsItem(const common::Station& station, MaterialsOrder& order, const Row& product,
                                Decimal quantity, Decimal price) {
    // Tested before anything is stored; the largest quantity itself is accepted.
    if (quantity > largestOrderQuantity) return refusal("Quantidade maior que 9999,999 não cabe no pedido");
    const int item = order.lastItem + 1;
    tables::Table lines = station.open(proposta::table);
    Row line = lines.blank();
    line.set(proposta::nota, order.number).set(proposta::cliente, order.customer);
    line.set(proposta::tipo_c_d, orderedLine).set(proposta::codigo, product[estoque::codigo]);
    line.set(proposta::quantidade, quantity).set(proposta::item, item);
    // The description is cut to the width of the order's field, which may be narrower than that of
    // the stock.
    line.set(proposta::desc, left(product[estoque::desc], proposta::desc.width));
    line.set(proposta::unitario, price).set(proposta::total1, quantity * price);
    line.set(proposta::xmod, order.priceMode).set(proposta::emp, station.emp()).set(proposta::custoc, costOf(product));
    // As stored, so that the list tells what another station does to it from now on.
    order.lines.push_back(lines.read(lines.append(line)).value());
    // Raised only once the line is appended, so the next item continues from what is stored.
    order.lastItem = item;

    // The header's total grows by this line's total, so 3 at 2.50 adds 7.50; an order without a
    // header is stored just the same.
    tables::Table headers = station.open(pnotasai::table);
    if (const std::optional<Row> header = headers.find(pnotasai::byNota, order.number))
        (void)headers.update(*header, [&](Row& row) { row.add(pnotasai::total, line[proposta::total1]); });
    return {};
}

Result<void> closeMaterialsOrder(common::Station& station, MaterialsOrder& order) {
    if (isBlank(order.number)) return refusal("Pedido Invalido");
    // An earlier close that was cut short is settled first, so that the lines and stock read below
    // already include its outcome and its journal is not overwritten.
    recoverMaterialsOrderClose(station);
    // The close works on its own copy of the lines, taken now; other stations' closes keep theirs.
    const std::vector<Row> lines = storedLines(station, order.number);
    if (lines.empty()) return {};
    Close close{station, order};
    close.gather(lines);
    if (Result<void> locked = close.lockStock(); !locked) return locked;

    tables::Table stored = station.open(proposta::table);
    Result<std::vector<LockedRow>> held = stored.lockAll(stored.matching(proposta::byNotaCliente, {order.number}));
    if (!held) return held.error();
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace;

    // Printing comes before the write, so a failed print leaves stock, sale items and lines
    // unposted and the close can be tried again.
    if (Result<void> printed = printing::printProductionOrder(station, printedLines(lines)); !printed) return printed;
    close.write(*held);
    order.closed = true;
    return {};
}

// Also called at the start of each close. The list names the tables that Close::write enters in
// the journal, so a table added there belongs here too.
void recoverMaterialsOrderClose(common::Station& station) {
    constexpr std::array ownTables{&estoque::table, &saida::table, &proposta::table};
    common::PostingJournal::settle(station, closeJournalPath(station), ownTables);
}

// Prints from the lines as stored now, not from order.lines, and moves no stock.
Result<void> reprintMaterialsOrder(const common::Station& station, const MaterialsOrder& order) {
    return printing::printProductionOrder(station, printedLines(storedLines(station, order.number)));
}

}  // namespace orvak::stock::production
