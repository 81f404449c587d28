/*
 * Turns an order into a sale in two phases that share the members of one `Execution`. First
 * `lockAll()` takes the row locks, checks whether a sale exists and works out the items; it writes
 * nothing. Then `write()` builds the new rows in memory, puts them in a journal, applies them and
 * removes the journal. `runExecution()` keeps that order for first and repeated executions alike,
 * and settles a journal left by an earlier run before it looks at any table.
 */
#include "stock/production/order_execution.h"

#include <array>
#include <map>
#include <set>

#include "common/day/day_guards.h"
#include "common/settings/switches.h"
#include "common/stock/garment_code.h"
#include "common/stock/posting_journal.h"
#include "data/tables/config.h"
#include "data/tables/envio.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntenvio.h"
#include "data/tables/saida.h"
#include "data/tables/saidam.h"
#include "platform/base/text.h"
#include "stock/production/bill_of_materials.h"
#include "stock/production/size_lines.h"

namespace orvak::stock::production {
namespace {

using namespace data;
using tables::LockedRow;
using tables::Row;

constexpr std::string_view journalName = "order-execution.journal";
constexpr std::string_view saleLine = "C";
constexpr std::string_view materialIssue = "M";
constexpr std::string_view singleInstalment = "U";

os::Path journalPath(const common::Station& station) {
    return station.folders().company / journalName;
}

// One size of one order line, with more than zero pieces. Two order lines with the same product
// give two items with the same code.
struct Item {
    std::string code;
    Decimal pieces;
    Decimal price;
    std::string description;
};

// Serves one attempt: `write()` may run only after `lockAll()` has returned `executed`, because it
// relies on the rows held and the items gathered there. The order is kept by reference and must
// outlive the object.
class Execution {
public:
    Execution(common::Station& station, const OrderToExecute& order, bool again)
        : station_{station},
          order_{order},
          again_{again},
          headers_{station.open(ntenvio::table)},
          lines_{station.open(envio::table)},
          products_{station.open(estoque::table)},
          materials_{station.open(rawMaterials().balances)},
          sales_{station.open(notasaid::table)},
          items_{station.open(saida::table)},
          issues_{station.open(rawMaterials().issues)},
          issuesMaterials_{station.config()[config::baixam] == "S"} {}

    Result<ExecutionOutcome> lockAll();
    void write();

private:
    Result<void> lockBalance(tables::Table& table, const tables::IndexDef& index, const std::string& code,
                             std::map<std::string, LockedRow>& held);
    void gatherItems();
    void keepMissingItems();
    Row saleHeader() const;
    Row saleItem(const Item& item, int number) const;
    Row issue(const Item& item, const MaterialUse& use) const;

    common::Station& station_;
    const OrderToExecute& order_;
    const bool again_;  ///< `EXEPEDIDO`: an executed order gets the sizes that its sale lacks
    tables::Table headers_;
    tables::Table lines_;
    tables::Table products_;
    tables::Table materials_;
    tables::Table sales_;
    tables::Table items_;
    tables::Table issues_;
    // Read once, so that `lockAll()` and `write()` agree on whether materials move, even if the
    // setting changes between them.
    const bool issuesMaterials_;

    // Empty until `lockAll()` has locked the header; the functions that build the sale's rows
    // dereference it.
    std::optional<LockedRow> header_;
    std::vector<LockedRow> orderLines_;
    std::vector<Item> saleItems_;
    // Value of the whole order, summed before `keepMissingItems()` drops anything; it reaches only
    // the sale header, which a re-execution does not write.
    Decimal total_;
    // Date of the last order line read, which becomes the due date of the single instalment.
    Date lineDate_;
    // Locked balance rows by product code, as they were before the execution. A code without an
    // entry has no registered row, and its balance is left alone.
    std::map<std::string, LockedRow> heldProducts_;
    std::map<std::string, LockedRow> heldMaterials_;
};

// The header is locked first, so two stations executing one order meet there and the loser stops
// before it reads anything else. An error or an outcome other than `executed` may leave some rows
// locked, but none changed.
Result<ExecutionOutcome> Execution::lockAll() {
    Result<LockedRow> header = headers_.lock(ntenvio::byLote, {order_.number});
    if (!header) return header.error();
    header_.emplace(std::move(*header));
    // Looked up under the header's lock. A first execution needs no sale and a re-execution needs
    // one: with `again_` false and a sale found, the answer is `alreadyExecuted`; with `again_`
    // true and none found, it is `empty`.
    if (isExecuted(station_, order_.number) != again_)
        return again_ ? ExecutionOutcome::empty : ExecutionOutcome::alreadyExecuted;

    Result<std::vector<LockedRow>> lines = lines_.lockAll(lines_.matching(envio::byLote, {order_.number}));
    if (!lines) return lines.error();
    orderLines_ = std::move(*lines);
    gatherItems();
    if (again_) keepMissingItems();
    // An order whose lines were all cancelled is no sale.
    if (saleItems_.empty()) return ExecutionOutcome::empty;

    // Every registered balance is locked before the first write, so a row held elsewhere stops the
    // execution while there is still nothing to undo.
    for (const Item& item : saleItems_) {
        if (auto held = lockBalance(products_, estoque::byCodigo, item.code, heldProducts_); !held) return held.error();
        if (!issuesMaterials_) continue;
        // `write()` explodes the bill again with the same code and pieces; the two calls must stay
        // alike, or materials would be issued whose rows were not locked here.
        for (const MaterialUse& use : explode(station_, item.code, item.pieces)) {
            auto held = lockBalance(materials_, rawMaterials().balanceByCode, use.component, heldMaterials_);
            if (!held) return held.error();
        }
    }
    return ExecutionOutcome::executed;
}

Result<void> Execution::lockBalance(tables::Table& table, const tables::IndexDef& index, const std::string& code,
                                    std::map<std::string, LockedRow>& held) {
    // Several sizes can use one component. The first use locks its row and later ones share it, so
    // their quantities add up on a single balance.
    if (held.contains(code)) return {};
    const std::optional<Row> found = table.find(index, {code});
    // A product or material that is not registered is issued all the same, and moves no balance.
    if (!found) return {};
    Result<LockedRow> locked = table.lock(*found);
    if (!locked) return locked.error();
    held.emplace(code, std::move(*locked));
    return {};
}

// Flattens the lines into items, one for each slot with pieces. Slots of 3, 0 and 2 pieces at 50
// give two items and add 250 to the total; slots of 3 and -1 give one item of 3 pieces but add
// only 100.
void Execution::gatherItems() {
    const bool withoutColour = station_.switches().msemcor;
    for (const LockedRow& row : orderLines_) {
        const SizeLine line = lineOf(row);
        lineDate_ = row[envio::data];
        for (int slot = 0; slot < sizeSlots; ++slot) {
            const Decimal pieces = line.quantities[slot];
            // The order's value counts every slot, a negative one too, at the line's price.
            total_ += pieces * line.price;
            if (pieces <= 0) continue;
            saleItems_.push_back(
                {.code = common::garmentCode(line.reference, line.labels[slot], line.colour, withoutColour),
                 .pieces = pieces,
                 .price = line.price,
                 .description = line.description});
        }
    }
}

// Reduces the gathered items to the products that the sale lacks. The check for an empty set is
// needed because otherwise every item would pass as missing.
void Execution::keepMissingItems() {
    std::set<std::string> sold;
    // The sale's items are those whose number begins with the order's, as its header's does.
    for (const Row& item : items_.startingWith(saida::byNota, {orderKey(order_.number)})) {
        sold.insert(trim(item[saida::codigo]));
    }
    // A sale without items gets nothing; a product that the sale has, an item of this run included, is skipped.
    if (sold.empty()) saleItems_.clear();
    // `insert` both tests and records: it reports false for a code already in the set, and that
    // item is erased. With 1001P AZ sold, and 1001P AZ and 1001M AZ gathered, only 1001M AZ stays.
    // Both sides are trimmed so that padding cannot make equal codes differ.
    std::erase_if(saleItems_, [&](const Item& item) { return !sold.insert(trim(item.code)).second; });
}

// The sale has one instalment for the full total. The order's discount is copied into its own
// field and not subtracted: 450 with a discount of 5 stays 450.
Row Execution::saleHeader() const {
    const Row& header = *header_;
    Row sale = sales_.blank();
    sale.set(notasaid::emp, station_.emp()).set(notasaid::nota, order_.number).set(notasaid::cliente, order_.customer);
    sale.set(notasaid::vendedor, header[ntenvio::vendedor]).set(notasaid::data, header[ntenvio::data]);
    sale.set(notasaid::dataped, header[ntenvio::data]).set(notasaid::modpag, header[ntenvio::modpag]);
    sale.set(notasaid::transp, header[ntenvio::transp]).set(notasaid::desconto, header[ntenvio::desconto]);
    sale.set(notasaid::mod, order_.priceMode).set(notasaid::n_vezes, 1).set(notasaid::tipo1, singleInstalment);
    sale.set(notasaid::valor1, total_).set(notasaid::total, total_).set(notasaid::venc1, lineDate_);
    return sale;
}

Row Execution::saleItem(const Item& item, int number) const {
    const Row& header = *header_;
    Row row = items_.blank();
    row.set(saida::emp, station_.emp()).set(saida::nota, order_.number).set(saida::codigod, order_.number);
    row.set(saida::cliente, order_.customer).set(saida::vendedor, header[ntenvio::vendedor]);
    row.set(saida::codigo, item.code).set(saida::quantidade, item.pieces).set(saida::unitario, item.price);
    row.set(saida::total1, item.price * item.pieces).set(saida::desc, item.description);
    row.set(saida::tipo_c_d, saleLine).set(saida::xmod, order_.priceMode);
    row.set(saida::datal, header[ntenvio::data]).set(saida::dataped, header[ntenvio::data]);
    return row.set(saida::item, number);
}

// `use.quantity` already covers all pieces of the item. For 3 shirts at 1.5 of a material costing
// 8, the row gets a quantity of 4.5 and a total of 36. `codigo` holds the material and `codmat`
// the garment it went into.
Row Execution::issue(const Item& item, const MaterialUse& use) const {
    Row row = issues_.blank();
    row.set(saidam::emp, station_.emp()).set(saidam::nota, order_.number).set(saidam::cliente, order_.customer);
    row.set(saidam::vendedor, (*header_)[ntenvio::vendedor]).set(saidam::codigo, use.component);
    row.set(saidam::codmat, item.code).set(saidam::quant_f, item.pieces).set(saidam::quantidade, use.quantity);
    row.set(saidam::unitario, use.cost).set(saidam::custoc, use.cost).set(saidam::total1, use.quantity * use.cost);
    return row.set(saidam::tipo, materialIssue).set(saidam::tipo_c_d, saleLine);
}

// Works out every new row before touching a table, because the journal must describe the whole
// change before its first part reaches the disk.
void Execution::write() {
    std::vector<Row> newItems;
    std::vector<Row> newIssues;
    std::map<std::string, Row> products;
    std::map<std::string, Row> materials;
    // The reductions are made on copies. The locked rows keep the old values, which the journal
    // needs beside the new ones.
    for (const auto& [code, row] : heldProducts_) products.emplace(code, row);
    for (const auto& [code, row] : heldMaterials_) materials.emplace(code, row);
    for (const Item& item : saleItems_) {
        // Numbers start at 1 in each run, so items added by a re-execution repeat numbers that the
        // sale already has.
        newItems.push_back(saleItem(item, static_cast<int>(newItems.size()) + 1));
        // Reductions accumulate on the copy: two items of 3 and 2 pieces of one product take a
        // balance of 10 to 5.
        if (products.contains(item.code)) products.at(item.code).add(estoque::quant, -item.pieces);
        if (!issuesMaterials_) continue;
        for (const MaterialUse& use : explode(station_, item.code, item.pieces)) {
            newIssues.push_back(issue(item, use));
            // Both balance tables keep the balance in `quant`.
            if (materials.contains(use.component)) materials.at(use.component).add(estoque::quant, -use.quantity);
        }
    }
    std::vector<Row> stampedLines;
    for (const LockedRow& line : orderLines_) {
        // A re-execution leaves the lines' stamps as the first execution made them.
        if (again_) break;
        Row stamped = line;
        // Copies each ordered quantity, zeros included, into the stamp field of the same slot.
        for (int slot = envio::qtdN.first(); slot <= envio::qtdN.last(); ++slot)
            stamped.set(envio::q_reclN[slot], line[envio::qtdN[slot]]);
        stampedLines.push_back(std::move(stamped));
    }
    const Row sale = saleHeader();

    // Whatever is changed or appended below has to be entered here too; a row left out could not
    // be settled after a crash.
    common::PostingJournal journal;
    for (auto& [code, row] : heldProducts_) journal.change(estoque::table, row, products.at(code));
    for (auto& [code, row] : heldMaterials_) journal.change(rawMaterials().balances, row, materials.at(code));
    for (std::size_t at = 0; at < stampedLines.size(); ++at)
        journal.change(envio::table, orderLines_[at], stampedLines[at]);
    for (const Row& item : newItems) journal.append(saida::table, items_.recordCount(), item);
    for (const Row& issued : newIssues) journal.append(rawMaterials().issues, issues_.recordCount(), issued);
    if (!again_) journal.append(notasaid::table, sales_.recordCount(), sale);
    // Must come before the first `commit()`. A crash between the changes would otherwise leave
    // stock reduced with no record of it.
    journal.write(station_, journalPath(station_));

    for (auto& [code, row] : heldProducts_) {
        row.copyFrom(products.at(code));
        row.commit();
    }
    for (auto& [code, row] : heldMaterials_) {
        row.copyFrom(materials.at(code));
        row.commit();
    }
    for (std::size_t at = 0; at < stampedLines.size(); ++at) {
        orderLines_[at].copyFrom(stampedLines[at]);
        orderLines_[at].commit();
    }
    items_.appendAll(newItems);
    issues_.appendAll(newIssues);
    // Appended after everything else, because `isExecuted()` goes by this header: on a first
    // execution, finding it means that the items, issues and balances are already in.
    if (!again_) sales_.append(sale);
    // Removed only once the last row is in; until then a crash leaves the journal for the next
    // `recoverOrderExecution()`.
    station_.files().remove(journalPath(station_));
}

// A leftover journal is settled first, since half-applied balances or items would mislead the
// checks in `lockAll()`. The day is checked only when there is something to write, and a failure
// there still leaves the tables unchanged. The locks last as long as `execution`, thus through
// `write()`.
Result<ExecutionOutcome> runExecution(common::Station& station, const OrderToExecute& order, bool again) {
    recoverOrderExecution(station);
    Execution execution{station, order, again};
    Result<ExecutionOutcome> outcome = execution.lockAll();
    if (!outcome || *outcome != ExecutionOutcome::executed) return outcome;
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace.error();
    execution.write();
    return outcome;
}

}  // namespace

std::string orderKey(const std::string& number) {
    return padRight(number, static_cast<std::size_t>(ntenvio::lote.width));
}

bool isExecuted(const common::Station& station, const std::string& number) {
    // A blank number would become a key of blanks only, which names no order.
    if (isBlank(number)) return false;
    return station.open(notasaid::table).startingWith(notasaid::byNota, {orderKey(number)}).first().has_value();
}

// Stricter than `isExecuted()`: a sale numbered 0001230 counts there as the execution of order
// 000123, but does not bear its number here.
bool bearsOrderNumber(const common::Station& station, const std::string& number) {
    return !isBlank(number) && station.open(notasaid::table).contains(notasaid::byNota, {trim(number)});
}

Result<ExecutionOutcome> executeOrder(common::Station& station, const OrderToExecute& order) {
    return runExecution(station, order, false);
}

Result<ExecutionOutcome> executeOrderAgain(common::Station& station, const OrderToExecute& order) {
    return runExecution(station, order, true);
}

void recoverOrderExecution(common::Station& station) {
    // Has to name every table that `write()` enters in the journal; a table added there must be
    // added here as well.
    const std::array ownTables{&estoque::table, &rawMaterials().balances, &envio::table,
                               &saida::table,   &rawMaterials().issues,   &notasaid::table};
    common::PostingJournal::settle(station, journalPath(station), ownTables);
}

}  // namespace orvak::stock::production
