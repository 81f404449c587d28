/*
 * Lets sixteen terminals sell at once in child processes over one installation, then checks that
 * the shared tables agree with what the terminals say they sold. Each child writes its tally to a
 * file of its own, and the parent adds the tallies up once the children are done. Stock,
 * receivables and sale numbers are compared with that sum, and further inspections follow. Faults
 * are gathered, printed to the error stream and counted, so that one does not hide the next.
 */
#include <fstream>
#include <iostream>
#include <set>

#include "data/tables/estoque.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "demo/installation.h"
#include "platform/base/format.h"
#include "platform/tables/table.h"
#include "soak/children.h"
#include "soak/inspection.h"
#include "soak/rounds.h"
#include "soak/terminal.h"

namespace orvak::soak {
namespace {

using tables::Row;

constexpr int terminals = 16;

// Runs in a child. The seed differs by terminal, so with a seed of 7 terminal 2 draws from 9 and
// terminal 3 from 10. The report is written after the last sale, so a terminal that throws earlier
// leaves none.
void sellAll(const std::string& root, int number, int sales, unsigned seed, const std::string& report) {
    Terminal terminal{drivesAt(root), number};
    std::mt19937 random{seed + static_cast<unsigned>(number)};
    Sold sold;
    for (int sale = 0; sale < sales; ++sale) sellOne(terminal.station(), random, sold);
    std::ofstream out{report};
    out << "total " << sold.total.toString() << '\n';
    for (const auto& [code, quantity] : sold.quantities) out << code << ' ' << quantity.toString() << '\n';
}

// Reads pairs of words, such as "total 12.50" and "1001 3". A report that is not there gives an
// empty tally, so the sales of a terminal that stopped short can show up as differences in the
// sums as well.
Sold readSold(const std::string& report) {
    Sold sold;
    std::ifstream in{report};
    for (std::string name, value; in >> name >> value;) {
        const Decimal amount = Decimal::parse(value).value();
        if (name == "total") {
            sold.total += amount;
        } else {
            sold.quantities[name] += amount;
        }
    }
    return sold;
}

void checkSums(Inspection& inspection, const std::map<std::string, Decimal>& before, const Sold& sold) {
    common::Station& station = inspection.station();
    for (const auto& [code, quantity] : sold.quantities) {
        const Decimal stock =
            station.open(data::estoque::table).find(data::estoque::byCodigo, code).value()[data::estoque::quant];
        // An exact match: 10,050 before and 12 sold must leave 10,038. Two terminals that
        // overwrote each other's stock would leave more.
        if (stock != before.at(code) - quantity) {
            inspection.faults.push_back(format("{} sold of {} leave {} of {} in stock", quantity.toString(), code,
                                               stock.toString(), before.at(code).toString()));
        }
    }
    Decimal receivable;
    // Every receivable in the table counts, so the comparison rests on an installation that starts
    // with none.
    for (const Row& title : station.open(data::receber::table).rows()) receivable += title[data::receber::valor];
    if (receivable != sold.total) {
        inspection.faults.push_back(
            format("the sales come to {}, the receivables to {}", sold.total.toString(), receivable.toString()));
    }
    std::set<std::string> numbers;
    for (const Row& header : station.open(data::notasaid::table).rows()) {
        if (!numbers.insert(header[data::notasaid::nota]).second) {
            inspection.faults.push_back("the sale number " + header[data::notasaid::nota] + " is used twice");
        }
    }
}

}  // namespace

Counts terminalRound(const std::string& folder, int sales, unsigned seed) {
    const std::string root = folder + "/shop";
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    std::map<std::string, Decimal> before;
    {
        // The block closes this inspection before the first child starts. The stock is noted after
        // `addStock`, so `before` includes what that added.
        Inspection setUp{root};
        addStock(setUp.station());
        for (const char* code : soldProducts) {
            before[code] = setUp.station()
                               .open(data::estoque::table)
                               .find(data::estoque::byCodigo, code)
                               .value()[data::estoque::quant];
        }
    }

    std::vector<int> children;
    for (int number = 2; number < 2 + terminals; ++number) {
        // `number` is captured by value because the loop changes it; the rest stays the same
        // throughout.
        children.push_back(
            startChild([&, number] { sellAll(root, number, sales, seed, format("{}/sold{}", folder, number)); }));
    }
    const int failed = failuresOf(children);

    Sold sold;
    for (int number = 2; number < 2 + terminals; ++number) {
        const Sold one = readSold(format("{}/sold{}", folder, number));
        sold.total += one.total;
        for (const auto& [code, quantity] : one.quantities) sold.quantities[code] += quantity;
    }
    Inspection inspection{root};
    if (failed > 0) inspection.faults.push_back(format("{} terminals stopped short", failed));
    checkSums(inspection, before, sold);
    inspection.checkFiscalNumbers();
    inspection.checkBalances();
    inspection.checkTables();
    for (const std::string& fault : inspection.faults) std::cerr << fault << '\n';

    Counts counts{{"terminals.sales", 0}, {"terminals.faults", static_cast<long long>(inspection.faults.size())}};
    // Counted from the table, not from the reports, so it includes sales of terminals that left no
    // report.
    counts["terminals.sales"] = static_cast<long long>(inspection.station().open(data::notasaid::table).recordCount());
    return counts;
}

}  // namespace orvak::soak
