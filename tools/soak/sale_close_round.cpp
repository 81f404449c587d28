#include <array>
#include <set>

#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "sales/sale/items.h"
#include "sales/sale/policy.h"
#include "sales/sale/sale.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/rounds.h"

// The close of a sale's item list, which takes the sale's number and moves each line from the station's placeholder
// to it: after a crash among those writes the sale is under one number, whole.
namespace orvak::soak {
namespace {

/// The lines of the sale at the NFC-e counter, and their quantities.
constexpr std::array<std::pair<std::string_view, int>, 3> soldLines{{{"1001", 3}, {"1003", 1}, {"1004", 2}}};
constexpr std::string_view reportedClosed = "closed";

/// Rings up the lines at the NFC-e counter, where they wait under the station's placeholder.
void ringUp(common::Station& station) {
    sale::Sale sale{station, sale::nfcePolicy};
    sale.terms.seller = "000";
    sale.terms.customer = "0100001";
    for (const auto& [code, quantity] : soldLines) {
        Result<sale::Item> item = sale::holdItem(sale, sale::findProduct(sale, code).value().product);
        item.orThrow();
        item->price = sale::listPrice(sale, *item).value();
        item->quantity = quantity;
        sale::checkQuantity(sale, *item).orThrow();
        sale.add(*item).orThrow();
    }
}

void closeTheSale(common::Station& station, const DoneBook& done) {
    sale::Sale sale{station, sale::nfcePolicy};
    sale.close().orThrow();
    done.record(std::string{reportedClosed});
}

/// The sale is under one number: with its header and every line once closed, or every line under the placeholder,
/// with no header and no mark of a move, before.
void checkWhole(Inspection& inspection, bool mustBeClosed) {
    common::Station& station = inspection.station();
    const std::vector<tables::Row> headers = station.open(data::notasaid::table).rows().toVector();
    const std::vector<tables::Row> lines = station.open(data::saida::table).rows().toVector();
    std::set<std::string> numbers;
    for (const tables::Row& line : lines) {
        numbers.insert(line[data::saida::nota]);
        if (!isBlank(line[data::saida::notam]))
            inspection.faults.push_back("a line still bears the mark of a move to " + line[data::saida::notam]);
    }
    if (lines.size() != soldLines.size() || numbers.size() != 1) {
        inspection.faults.push_back(format("the sale's {} lines are under {} numbers", lines.size(), numbers.size()));
        return;
    }
    const std::string placeholder = sale::placeholderOf(station);
    if (headers.size() > 1) inspection.faults.push_back(format("the sale has {} headers", headers.size()));
    if (headers.empty() && *numbers.begin() != placeholder)
        inspection.faults.push_back("the lines are under " + *numbers.begin() + ", which has no header");
    if (headers.size() == 1 && headers.front()[data::notasaid::nota] != *numbers.begin())
        inspection.faults.push_back("the lines are under " + *numbers.begin() + ", not their header's number");
    if (headers.empty() && mustBeClosed) inspection.faults.emplace_back("the sale reported closed is open");
}

/// The counter's start puts the close back; the sale is then whole, closed once it was reported closed, and closes
/// whole now.
std::vector<std::string> judge(const Slot& slot, const std::vector<std::string>& done) {
    Inspection inspection{slot.work};
    common::Station& station = inspection.station();
    const bool closed = DoneBook::holds(done, std::string{reportedClosed});
    // The counter opens its next sale, and puts back a close cut short.
    static_cast<void>(sale::Sale{station, sale::nfcePolicy});
    checkWhole(inspection, closed);
    inspection.checkBalances();
    if (!inspection.faults.empty()) return inspection.faults;
    if (station.open(data::notasaid::table).rows().toVector().empty()) closeTheSale(station, DoneBook{});
    checkWhole(inspection, true);
    return inspection.faults;
}

}  // namespace

Counts saleCloseRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    const std::string pristine = folder + "/pristine";
    demo::installIn(pristine, {}, {}, SystemClock{}.now()).orThrow();
    {
        Inspection inspection{pristine};
        ringUp(inspection.station());
        if (!inspection.station().open(data::notasaid::table).rows().toVector().empty())
            throw std::runtime_error{"the demo has sales already"};
    }
    return killAtWrites({"sale-close", folder, closeTheSale, judge, stop, jobs}, points, seed);
}

}  // namespace orvak::soak
