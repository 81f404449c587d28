/*
 * Works out how much of each product was sold, returned, transferred and entered in a period, and
 * what the sales were worth. `abcTurnover` first tidies the code bounds, then reads sale items and
 * entries into sums keyed by product code, and only then joins the sums to the chosen products,
 * one line for each. The lines are sorted by quantity out and cut to the number asked for. The
 * note totals come from the note headers, so neither the choice of products nor the cut changes
 * them.
 */
#include "reports/abc_turnover.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "platform/base/text.h"
#include "reports/frame/business_rows.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {
namespace {

namespace estoque = data::estoque;
namespace notasaid = data::notasaid;
namespace saida = data::saida;
using tables::Row;

/// The width of the group bounds, and how many of their first characters make a group range.
constexpr std::size_t groupWidth = 12;
constexpr std::size_t groupSignificant = 5;
constexpr int moneyDecimals = 2;

/// A code against a typed bound, over the bound's length.
bool atLeast(const std::string& code, const std::string& bound) {
    // A code shorter than the bound is compared as it is: `10` is below the bound `1001`, while
    // `1001` meets the bound `10`. An empty bound accepts every code.
    return left(code, length(bound)) >= bound;
}
bool atMost(const std::string& code, const std::string& bound) {
    return bound.empty() || left(code, length(bound)) <= bound;
}

// Refers to the filters and does not copy them, so it must not outlive the parameter of
// `abcTurnover` it is made from.
struct Ranges {
    const AbcFilters& filters;
    std::string emp;
    bool withoutPending;

    bool inPeriod(const Date& day) const { return day >= filters.first && day <= filters.last; }
    bool sellerInRange(const std::string& seller) const {
        return atLeast(seller, filters.firstSeller) && left(seller, length(filters.lastSeller)) <= filters.lastSeller;
    }
    bool codeInRange(const std::string& code) const {
        return atLeast(code, filters.firstCode) && atMost(code, filters.lastCode);
    }
};

// True when the first group has something in its first five characters: `A` does, but an `A` after
// five blanks does not, which leaves the choice to the code bounds.
bool byGroup(const AbcFilters& filters) {
    return !isBlank(left(padRight(filters.firstGroup, groupWidth), groupSignificant));
}

/// What the report reads of a product, kept small: the shop may have a hundred thousand.
struct Product {
    std::string code;
    std::string description;
    Decimal balance;
    Decimal termPrice;
    Decimal purchasePrice;
    Decimal unitCost;
};

/// This company's products of type "L" that the filters choose, by code.
std::map<std::string, Product> selectedProducts(const common::Station& station, const Ranges& ranges) {
    const AbcFilters& filters = ranges.filters;
    // Bounds and groups are brought to the same twelve characters before they are compared. A
    // blank final group becomes twelve blanks, so a first group of `A` with no final one chooses
    // no product.
    const std::string low = padRight(filters.firstGroup, groupWidth);
    const std::string high = padRight(filters.lastGroup, groupWidth);
    return companyProducts(station, [&](const Row& product) -> std::optional<Product> {
        if (product[estoque::tipo] != "L") return std::nullopt;
        if (filters.aboveZero == "S" && product[estoque::quant] <= 0) return std::nullopt;
        const std::string code = product[estoque::codigo];
        if (byGroup(filters)) {
            const std::string group = padRight(left(product[estoque::grupo], groupWidth), groupWidth);
            if (group < low || group > high) return std::nullopt;
        } else if (!ranges.codeInRange(code)) {
            return std::nullopt;
        }
        return Product{.code = code,
                       .description = left(product[estoque::desc], 35),
                       .balance = product[estoque::quant],
                       .termPrice = product[estoque::prazo],
                       .purchasePrice = product[estoque::compra],
                       .unitCost = product[estoque::custoc]};
    });
}

/// What the period's sales of a product add up to, for its average price and cost.
struct SalesSum {
    Decimal quantity;
    Decimal value;
    Decimal cost;
};

/// What the movement of a product adds up to.
struct Movement {
    Decimal out;
    Decimal returned;
    Decimal transfersOut;
    Decimal transfersIn;
    Decimal entered;
};

bool startsWithAny(const std::string& note, std::initializer_list<std::string_view> prefixes) {
    return std::ranges::any_of(prefixes, [&](std::string_view prefix) { return note.starts_with(prefix); });
}

struct ItemSums {
    std::unordered_map<std::string, SalesSum> sales;
    std::unordered_map<std::string, Movement> movements;
    Decimal returnsValue;
};

/// The fields of a sale item that the sums read, found once for the million items of a big shop.
struct ItemFields {
    explicit ItemFields(const tables::Table& items)
        : note{items.handle(saida::nota)},
          kind{items.handle(saida::tipo_c_d)},
          day{items.handle(saida::datal)},
          emp{items.handle(saida::emp)},
          seller{items.handle(saida::vendedor)},
          code{items.handle(saida::codigo)},
          quantity{items.handle(saida::quantidade)},
          unitPrice{items.handle(saida::unitario)},
          total{items.handle(saida::total1)},
          cost{items.handle(saida::custoc)},
          situation{items.handle(saida::situacao)} {}

    tables::FieldHandle<std::string> note, kind;
    tables::FieldHandle<Date> day;
    tables::FieldHandle<std::string> emp, seller, code;
    tables::FieldHandle<Decimal> quantity, unitPrice, total, cost;
    tables::FieldHandle<std::string> situation;
};

void addItem(const Ranges& ranges, const ItemFields& fields, const Row& item, ItemSums& sums) {
    if (!ranges.inPeriod(item[fields.day])) return;
    const std::string kind = item[fields.kind];
    const std::string note = item[fields.note];
    // Added before the company and seller are tested, so the value of returns covers all companies
    // and sellers.
    if (kind == "D" && !note.starts_with("ZERA")) sums.returnsValue += item[fields.quantity] * item[fields.unitPrice];
    if (item[fields.emp] != ranges.emp || !ranges.sellerInRange(item[fields.seller])) return;
    const std::string code = item[fields.code];
    const Decimal quantity = item[fields.quantity];
    // Summed before the test for pending items, so these still weigh in the average price and cost
    // when the setting keeps them out of the quantities.
    if (isOneOf(kind, {"C", "V"}) && !startsWithAny(note, {"ENCE", "TRANS", "ZERA"})) {
        SalesSum& sale = sums.sales[code];
        sale.quantity += quantity;
        sale.value += item[fields.total];
        // `total1` is for the whole item but `custoc` is for one unit, hence the multiplication: 4
        // units at 8 add 32.
        sale.cost += item[fields.cost] * quantity;
    }
    if (ranges.withoutPending && item[fields.situation] == "P") return;
    if (!ranges.codeInRange(code) || startsWithAny(note, {"ENCE", "ZERA"})) return;
    Movement& movement = sums.movements[code];
    // Tested before the kind, so that a note beginning with `TRANS` is a transfer even when its
    // kind is `D`.
    if (note.starts_with("TRANS")) {
        movement.transfersOut += quantity;
    } else if (kind == "D") {
        movement.returned += quantity;
    } else {
        movement.out += quantity;
    }
}

ItemSums sumItems(const common::Station& station, const Ranges& ranges) {
    ItemSums sums;
    const tables::Table items = station.open(saida::table);
    const ItemFields fields{items};
    for (const Row& item : items.rows()) addItem(ranges, fields, item, sums);
    for (const Row& entry : station.open(data::entra::table).rows()) {
        if (!ranges.inPeriod(entry[data::entra::dataen]) || entry[data::entra::emp] != ranges.emp) continue;
        const std::string note = entry[data::entra::n_fiscal];
        Movement& movement = sums.movements[entry[data::entra::codigo]];
        if (note.starts_with("TRANS")) {
            movement.transfersIn += entry[data::entra::quant_e];
        } else if (!startsWithAny(note, {"ACERTO", "ACFILAL"})) {
            movement.entered += entry[data::entra::quant_e];
        }
    }
    return sums;
}

// `sales` is null when the product had no sale in the period that counts for the average; the
// prices registered for the product then stand.
AbcLine lineOf(const Product& product, const Movement& movement, const SalesSum* sales) {
    AbcLine line{.code = product.code, .description = product.description};
    line.balance = product.balance;
    line.termPrice = product.termPrice;
    line.stockValue = (line.balance * line.termPrice).rounded(3);
    line.out = movement.out;
    line.returned = movement.returned;
    line.transfersOut = movement.transfersOut;
    line.transfersIn = movement.transfersIn;
    line.entered = movement.entered;
    // The work table kept prices in two decimals, and the report has always computed with those.
    Decimal price = product.termPrice.rounded(moneyDecimals);
    Decimal cost = product.purchasePrice.rounded(moneyDecimals);
    // The first tests keep the division from a missing sum or a zero quantity. An average that is
    // not above zero is passed over too, and price and cost are replaced together or not at all:
    // 118 over 6 units gives 19.67, and 48 over 6 gives 8.00.
    if (sales && sales->quantity != 0 && sales->value / sales->quantity > 0) {
        price = (sales->value / sales->quantity).rounded(moneyDecimals);
        cost = (sales->cost / sales->quantity).rounded(moneyDecimals);
    }
    Decimal unitCost = product.unitCost.rounded(moneyDecimals);
    // The registered unit cost comes first; only when it rounds to 0.00 does the average or
    // purchase cost take its place.
    if (unitCost == 0) unitCost = cost;
    line.unitPrice = price;
    // Quantity times the rounded average, so it can differ from the sum of the items: 6 at 19.67
    // is 118.02, where the items add up to 118.
    line.salesValue = (line.out * price).rounded(moneyDecimals);
    line.costValue = (unitCost * line.out).rounded(moneyDecimals);
    line.margin = line.salesValue - line.costValue;
    // Goes back from the present balance by undoing the movement: with 10 in stock, 6 entered, 1
    // returned and 6 out, 9 were there before.
    line.previous =
        (line.balance - line.entered - line.returned + line.out - line.transfersIn + line.transfersOut).rounded(0);
    return line;
}

void addNoteTotals(const common::Station& station, const Ranges& ranges, AbcTurnover& turnover) {
    for (const Row& header : station.open(notasaid::table).rows()) {
        if (!ranges.inPeriod(header[notasaid::data]) || header[notasaid::emp] != ranges.emp) continue;
        if (!ranges.sellerInRange(header[notasaid::vendedor])) continue;
        // The discount is added before the test for pending notes, so it counts theirs as well,
        // while the sales total leaves them out under that setting.
        turnover.discount += header[notasaid::desconto];
        if (ranges.withoutPending && header[notasaid::tipo1] == "P") continue;
        turnover.salesTotal += header[notasaid::total];
    }
}

}  // namespace

AbcTurnover abcTurnover(const common::Station& station, AbcFilters filters) {
    // Bounds are compared over their whole length, so blanks typed after them would count as
    // characters of the code.
    filters.firstCode = trim(filters.firstCode);
    filters.lastCode = trim(filters.lastCode);
    // A first bound above the last is dropped, compared over the length of the last: `1003` with
    // `1002` is cleared, while `1003` with `10` stays.
    if (!filters.lastCode.empty() && left(filters.firstCode, length(filters.lastCode)) > filters.lastCode) {
        filters.firstCode.clear();
    }
    const Ranges ranges{filters, station.emp(), station.config()[data::config::pend] == "S"};
    const ItemSums sums = sumItems(station, ranges);

    AbcTurnover turnover{.returnsValue = sums.returnsValue};
    const Movement none;
    const std::map<std::string, Product> products = selectedProducts(station, ranges);
    turnover.lines.reserve(products.size());
    for (const auto& [code, product] : products) {
        const auto movement = sums.movements.find(code);
        const auto sales = sums.sales.find(code);
        turnover.lines.push_back(lineOf(product, movement == sums.movements.end() ? none : movement->second,
                                        sales == sums.sales.end() ? nullptr : &sales->second));
    }
    // The lines come from a map in order of code; a stable sort keeps that order among equal
    // quantities.
    std::ranges::stable_sort(turnover.lines,
                             [](const AbcLine& one, const AbcLine& other) { return one.out > other.out; });
    // Cut after sorting, so the most sold remain; zero or less keeps every line.
    if (filters.items > 0 && turnover.lines.size() > static_cast<std::size_t>(filters.items)) {
        turnover.lines.resize(static_cast<std::size_t>(filters.items));
    }
    addNoteTotals(station, ranges, turnover);
    return turnover;
}

}  // namespace orvak::reports
