#include "reports/abc_turnover.h"

#include <algorithm>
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
    return left(code, length(bound)) >= bound;
}
bool atMost(const std::string& code, const std::string& bound) {
    return bound.empty() || left(code, length(bound)) <= bound;
}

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

bool byGroup(const AbcFilters& filters) {
    return !isBlank(left(padRight(filters.firstGroup, groupWidth), groupSignificant));
}

std::vector<Row> selectedProducts(const common::Station& station, const Ranges& ranges) {
    const AbcFilters& filters = ranges.filters;
    const std::string low = padRight(filters.firstGroup, groupWidth);
    const std::string high = padRight(filters.lastGroup, groupWidth);
    std::vector<Row> products;
    for (const auto& [code, product] : companyProducts(station)) {
        if (product[estoque::tipo] != "L") continue;
        if (filters.aboveZero == "S" && product[estoque::quant] <= 0) continue;
        if (byGroup(filters)) {
            const std::string group = padRight(left(product[estoque::grupo], groupWidth), groupWidth);
            if (group < low || group > high) continue;
        } else if (!ranges.codeInRange(code)) {
            continue;
        }
        products.push_back(product);
    }
    return products;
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

void addItem(const Ranges& ranges, const Row& item, ItemSums& sums) {
    const std::string note = item[saida::nota];
    const std::string kind = item[saida::tipo_c_d];
    const bool inPeriod = ranges.inPeriod(item[saida::datal]);
    if (kind == "D" && !note.starts_with("ZERA") && inPeriod) {
        sums.returnsValue += item[saida::quantidade] * item[saida::unitario];
    }
    if (!inPeriod || item[saida::emp] != ranges.emp || !ranges.sellerInRange(item[saida::vendedor])) return;
    const std::string code = item[saida::codigo];
    const Decimal quantity = item[saida::quantidade];
    if (isOneOf(kind, {"C", "V"}) && !startsWithAny(note, {"ENCE", "TRANS", "ZERA"})) {
        SalesSum& sale = sums.sales[code];
        sale.quantity += quantity;
        sale.value += item[saida::total1];
        sale.cost += item[saida::custoc] * quantity;
    }
    if (ranges.withoutPending && item[saida::situacao] == "P") return;
    if (!ranges.codeInRange(code) || startsWithAny(note, {"ENCE", "ZERA"})) return;
    Movement& movement = sums.movements[code];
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
    for (const Row& item : station.open(saida::table).rows()) addItem(ranges, item, sums);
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

AbcLine lineOf(const Row& product, const Movement& movement, const SalesSum* sales) {
    AbcLine line{.code = product[estoque::codigo], .description = left(product[estoque::desc], 35)};
    line.balance = product[estoque::quant];
    line.termPrice = product[estoque::prazo];
    line.stockValue = (line.balance * line.termPrice).rounded(3);
    line.out = movement.out;
    line.returned = movement.returned;
    line.transfersOut = movement.transfersOut;
    line.transfersIn = movement.transfersIn;
    line.entered = movement.entered;
    // The work table kept prices in two decimals, and the report has always computed with those.
    Decimal price = product[estoque::prazo].rounded(moneyDecimals);
    Decimal cost = product[estoque::compra].rounded(moneyDecimals);
    if (sales && sales->quantity != 0 && sales->value / sales->quantity > 0) {
        price = (sales->value / sales->quantity).rounded(moneyDecimals);
        cost = (sales->cost / sales->quantity).rounded(moneyDecimals);
    }
    Decimal unitCost = product[estoque::custoc].rounded(moneyDecimals);
    if (unitCost == 0) unitCost = cost;
    line.unitPrice = price;
    line.salesValue = (line.out * price).rounded(moneyDecimals);
    line.costValue = (unitCost * line.out).rounded(moneyDecimals);
    line.margin = line.salesValue - line.costValue;
    line.previous =
        (line.balance - line.entered - line.returned + line.out - line.transfersIn + line.transfersOut).rounded(0);
    return line;
}

void addNoteTotals(const common::Station& station, const Ranges& ranges, AbcTurnover& turnover) {
    for (const Row& header : station.open(notasaid::table).rows()) {
        if (!ranges.inPeriod(header[notasaid::data]) || header[notasaid::emp] != ranges.emp) continue;
        if (!ranges.sellerInRange(header[notasaid::vendedor])) continue;
        turnover.discount += header[notasaid::desconto];
        if (ranges.withoutPending && header[notasaid::tipo1] == "P") continue;
        turnover.salesTotal += header[notasaid::total];
    }
}

}  // namespace

AbcTurnover abcTurnover(const common::Station& station, AbcFilters filters) {
    filters.firstCode = trim(filters.firstCode);
    filters.lastCode = trim(filters.lastCode);
    if (!filters.lastCode.empty() && left(filters.firstCode, length(filters.lastCode)) > filters.lastCode) {
        filters.firstCode.clear();
    }
    const Ranges ranges{filters, station.emp(), station.config()[data::config::pend] == "S"};
    const ItemSums sums = sumItems(station, ranges);

    AbcTurnover turnover{.returnsValue = sums.returnsValue};
    const Movement none;
    for (const Row& product : selectedProducts(station, ranges)) {
        const std::string code = product[estoque::codigo];
        const auto movement = sums.movements.find(code);
        const auto sales = sums.sales.find(code);
        turnover.lines.push_back(lineOf(product, movement == sums.movements.end() ? none : movement->second,
                                        sales == sums.sales.end() ? nullptr : &sales->second));
    }
    std::ranges::stable_sort(turnover.lines,
                             [](const AbcLine& one, const AbcLine& other) { return one.out > other.out; });
    if (filters.items > 0 && turnover.lines.size() > static_cast<std::size_t>(filters.items)) {
        turnover.lines.resize(static_cast<std::size_t>(filters.items));
    }
    addNoteTotals(station, ranges, turnover);
    return turnover;
}

}  // namespace orvak::reports
