/*
 * Works out prices from percentage sheets and keeps those sheets in `custo`. A code's sheet is
 * read by `readSheet`, which falls back on the standard sheet, priced by `priceOf`, and written
 * back by `storeSheet` along with the rows it was read from. `storeSheet` notes its changes in a
 * journal that `recoverCostSheet` settles after a crash, so recovery belongs before the next
 * reading. The last two functions apply the standard sheet to the whole product table, one to its
 * stored sheets and the other to its prices.
 */
#include "registers/products/costs/cost_sheet.h"

#include <algorithm>
#include <array>
#include <set>

#include "common/day/day_guards.h"
#include "common/stock/posting_journal.h"
#include "data/tables/custo.h"
#include "data/tables/estoque.h"
#include "data/tables/itens.h"
#include "platform/base/text.h"

namespace orvak::registers {
namespace {

namespace custo = data::custo;
namespace estoque = data::estoque;
using common::Station;
using tables::Row;

constexpr std::string_view profitItem = "013";
constexpr std::string_view costJournalName = "cost-sheet.journal";

os::Path costJournalOf(const Station& station) {
    return station.folders().company / std::string{costJournalName};
}
constexpr Decimal highestAmount = "9999999.99"_d;

// The tags may stand anywhere in the description. Without a `side`, lines of both sides and those
// with no side at all are added up.
Decimal sumTagged(const CostSheet& sheet, std::string_view sign, std::string_view side = {}) {
    Decimal sum;
    for (const CostLine& line : sheet) {
        if (contains(line.description, sign) && contains(line.description, side)) sum += line.percent;
    }
    return sum;
}

// The first line with that item counts, and a sheet without one has a profit of zero.
Decimal profitOf(const CostSheet& sheet) {
    const auto line = std::ranges::find(sheet, profitItem, &CostLine::item);
    return line == sheet.end() ? Decimal{} : line->percent;
}

CostLine lineOf(const Row& row, const std::string& emp) {
    return {row[custo::item], row[custo::descricao], row[custo::porc], emp};
}

// The company comes from the line and not from the station, so a sheet taken over from another
// company keeps its owner when it is stored.
Row rowOf(const tables::Table& costs, const std::string& code, const CostLine& line) {
    Row row = costs.blank();
    row.set(custo::codigo, code).set(custo::emp, line.emp).set(custo::item, line.item);
    return row.set(custo::descricao, line.description).set(custo::porc, line.percent);
}

/// Two companies may each have a sheet for one code, and their percentages must not add up.
std::vector<Row> storedLines(const tables::Table& costs, const std::string& code, const std::string& emp) {
    std::vector<Row> lines = costs.matching(custo::byCodigoItem, code).toVector();
    const auto isOthers = [&](const Row& line) { return line[custo::emp] != emp; };
    // Lines of other companies are dropped only if this one has some of its own. With two lines of
    // company 1 and three of company 2, company 2 gets its three; had it none, it would get the
    // two of company 1.
    if (!std::ranges::all_of(lines, isOthers)) std::erase_if(lines, isOthers);
    return lines;
}

CostSheet standardSheetWithoutRepeats(const Station& station) {
    CostSheet sheet;
    std::set<std::string> items;
    for (const CostLine& line : standardSheet(station)) {
        // The first line of an item is kept and later ones are left out, so that their percentages
        // are not counted twice.
        if (items.insert(line.item).second) sheet.push_back(line);
    }
    return sheet;
}

}  // namespace

// Take a purchase of 100, sale-side additions of 20 and cost-side additions of 10, deductions of 5
// tagged "(V)", and an untagged profit of 30. By `share` the cost is 100 × 105 / 80 = 131.25 and
// the price 100 × 135 / 80 = 168.75. By `markup` the cost stays 100 and the price is 100 + 20 − 5
// = 115.
Result<Pricing> priceOf(const CostSheet& sheet, Formula formula, Decimal purchase) {
    const Decimal saleSide = sumTagged(sheet, "(+)", "(V)");
    Pricing pricing;
    if (formula == Formula::markup) {
        pricing = {purchase, purchase + percentOf(purchase, saleSide - sumTagged(sheet, "(-)", "(V)"))};
    } else {
        // At 100 the divisor below would be zero, and above it the price would turn negative.
        if (saleSide >= 100) return refusal("As porcentagens de venda (V)(+) devem somar menos de 100");
        // The deductions are taken from both sides here, while the additions are split between
        // this sum and the divisor.
        const Decimal costSide = 100 + sumTagged(sheet, "(+)", "(C)") - sumTagged(sheet, "(-)");
        pricing = {purchase * costSide / (100 - saleSide), purchase * (costSide + profitOf(sheet)) / (100 - saleSide)};
    }
    // Absolute values are compared because large deductions can bring an amount below zero.
    if (std::max(pricing.cost.abs(), pricing.price.abs()) > highestAmount) {
        return refusal("O preço calculado é alto demais para ser gravado");
    }
    return pricing;
}

CostSheet standardSheet(const Station& station) {
    CostSheet sheet;
    for (const Row& row : station.open(data::itens::table).rows()) sheet.push_back(lineOf(row, station.emp()));
    return sheet;
}

CostLine storedCostLine(const Row& stored) {
    return lineOf(stored, stored[custo::emp]);
}

ReadSheet readSheet(const Station& station, const std::string& code) {
    ReadSheet read{.lines = {}, .stored = storedLines(station.open(custo::table), code, station.emp())};
    for (const Row& row : read.stored) read.lines.push_back(storedCostLine(row));
    // `stored` stays empty in this case, which tells `storeSheet` that there should be no rows to
    // replace.
    if (read.lines.empty()) read.lines = standardSheet(station);
    return read;
}

CostSheet sheetOf(const Station& station, const std::string& code) {
    return readSheet(station, code).lines;
}

Result<void> storeSheet(const Station& station, const std::string& code, const CostSheet& sheet,
                        std::span<const Row> asRead) {
    tables::Table costs = station.open(custo::table);
    // All locks are gathered before the first change, so a row that is held or altered elsewhere
    // ends the call with the old sheet untouched.
    std::vector<tables::LockedRow> replaced;
    for (const Row& line : asRead) {
        auto locked = costs.lockAsRead(line);
        if (!locked) return locked.error();
        replaced.push_back(*std::move(locked));
    }
    // A sheet that another terminal stored where there was none, or lines that it added, are not replaced unseen.
    if (storedLines(costs, code, station.emp()).size() != replaced.size()) return tables::changedSinceRead();
    std::vector<Row> rows;
    for (const CostLine& line : sheet) rows.push_back(rowOf(costs, code, line));

    // The lines going and coming are noted first and the last new one makes the sheet whole: a crash before that
    // gives the code back its old sheet at the next start, never a part of either.
    common::PostingJournal journal;
    for (const tables::LockedRow& line : replaced) journal.remove(custo::table, line);
    // The record count is taken while nothing has been appended yet, so it must not move below
    // `appendAll`.
    for (const Row& row : rows) journal.append(custo::table, costs.recordCount(), row);
    // This has to be written before the first row is removed, or a crash in between would leave
    // nothing to restore from.
    journal.write(station, costJournalOf(station));
    for (tables::LockedRow& line : replaced) line.remove();
    costs.appendAll(rows);
    // The journal goes last, since its presence is what tells `recoverCostSheet` of an unfinished
    // change.
    station.files().remove(costJournalOf(station));
    return {};
}

void recoverCostSheet(Station& station) {
    constexpr std::array ownTables{&custo::table};
    common::PostingJournal::settle(station, costJournalOf(station), ownTables);
}

Result<void> giveStandardSheetToAll(const Station& station) {
    auto costs = station.file(custo::table).openExclusive();
    if (!costs) return costs.error();

    const CostSheet sheet = standardSheetWithoutRepeats(station);
    costs->batch([&] {
        // The old lines are all gone before the first new one is appended, so this loop cannot
        // meet a line that the next one writes. Other companies' lines stay.
        for (const Row& line : costs->rows()) {
            if (line[custo::emp] == station.emp()) costs->remove(line).orThrow();
        }
        std::optional<std::string> previous;
        for (const Row& product : station.open(estoque::table).rows(estoque::byCodigo)) {
            const std::string code = product[estoque::codigo];
            // In the order by code, equal codes follow one another, so "A", "A", "B" gives two
            // sheets. `previous` starts without a value, which lets the first code through even if
            // it is blank.
            if (std::exchange(previous, code) == code) continue;
            for (const CostLine& line : sheet) costs->append(rowOf(*costs, code, line));
        }
    });
    costs->pack();
    return {};
}

Result<void> repriceAll(const Station& station, Formula formula) {
    const CostSheet sheet = standardSheetWithoutRepeats(station);
    // With no standard lines the prices are left as they are, and that counts as success.
    if (sheet.empty()) return {};

    tables::Table table = station.open(estoque::table);
    // With the products open, a day in place now stays so until their prices are written.
    if (auto inPlace = common::requireDayInPlace(station); !inPlace) return inPlace;
    const tables::Rows all = table.rows(estoque::byCodigo);
    // Amounts grow in proportion to the purchase price, and the other refusal depends on the sheet
    // alone. If the largest purchase price passes, the rest do too, so the update below can take
    // each result unchecked and does not stop halfway for a refused price.
    Decimal dearest;
    for (const Row& product : all) dearest = std::max(dearest, product[estoque::compra].abs());
    if (const auto highest = priceOf(sheet, formula, dearest); !highest) return highest.error();

    return table.updateAll(all, [&](Row& product) {
        const Pricing pricing = *priceOf(sheet, formula, product[estoque::compra]);
        product.set(estoque::venda, pricing.price);
        // By `markup` the calculated cost is just the purchase price, so `custoc` is left alone
        // and `prazo` follows the sale price. By `share` it is `prazo` that stays as it was.
        if (formula == Formula::markup) {
            product.set(estoque::prazo, pricing.price);
        } else {
            product.set(estoque::custoc, pricing.cost);
        }
    });
}

}  // namespace orvak::registers
