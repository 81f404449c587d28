#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "common/installation/company_list.h"
#include "data/tables/apagar.h"
#include "data/tables/cnpjest.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/icm.h"
#include "data/tables/nfiscal.h"
#include "demo/installation.h"
#include "platform/base/format.h"
#include "platform/os/automation.h"
#include "platform/os/shell.h"
#include "platform/tables/table.h"
#include "soak/inspection.h"
#include "soak/journal_spoiling.h"
#include "soak/kills.h"
#include "soak/purchase_operations.h"
#include "soak/rounds.h"
#include "stock/purchases/import_posting.h"
#include "stock/purchases/item_matching.h"
#include "support/basics/supplier_note.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;

constexpr char reportedPosted[] = "posted";

struct Places {
    std::string pristine;
    std::string work;
    std::string faults;
};

/// A regular supplier's note of twenty items, each tied to one of the six products by an earlier note.
void prepare(const std::string& root) {
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    Inspection inspection{root};
    prepareSupplierNote(inspection.station());
}

/// What one note leaves in the tables; the stock is summed over the six products.
struct Posted {
    std::size_t headers = 0;
    std::size_t lines = 0;
    std::size_t payables = 0;
    Decimal stock;

    friend bool operator==(const Posted&, const Posted&) = default;
};

Posted postedIn(common::Station& station) {
    Posted posted;
    for (const tables::Row& header : station.open(data::nfiscal::table).rows()) {
        if (header[data::nfiscal::codigo] == supplierNoteNumber) ++posted.headers;
    }
    for (const tables::Row& line : station.open(data::entra::table).rows()) {
        if (line[data::entra::n_fiscal] == supplierNoteNumber) ++posted.lines;
    }
    for (const tables::Row& payable : station.open(data::apagar::table).rows()) {
        if (payable[data::apagar::numero].starts_with(supplierNoteNumber)) ++posted.payables;
    }
    for (int item = 1; item <= supplierNoteProducts; ++item) {
        const auto product =
            station.open(data::estoque::table).find(data::estoque::byCodigo, {supplierNoteProductOf(item)});
        if (product) posted.stock += (*product)[data::estoque::quant];
    }
    return posted;
}

/// The import, reported done once the posting has answered.
void importAndReport(common::Station& station, const DoneBook& done) {
    importSupplierNote(station);
    done.record(reportedPosted);
}

/// After the restart the note is there whole, as it must be once it was reported posted, or not at all, and every
/// product's balance is what its movements make; once the note is not there it can be imported.
std::vector<std::string> judge(const Places& places, const std::string& work, const Posted& before, const Posted& after,
                               const std::vector<std::string>& done) {
    Inspection inspection{work};
    inspection.checkTables(places.pristine);
    common::Station& station = inspection.station();
    const os::Path journal = station.folders().company / "purchase-note.journal";
    const auto putBack = [&] { stock::recoverPurchaseNote(station); };
    if (auto spoilt = spoiltJournalFaults(work, station.files(), journal, putBack); !spoilt.empty()) return spoilt;
    stock::recoverPurchaseNote(station);
    inspection.checkBalances();
    std::vector<std::string> faults = inspection.faults;
    const Posted found = postedIn(station);
    if (found == after) return faults;
    if (DoneBook::holds(done, reportedPosted)) {
        faults.push_back(format("the note reported posted is lost: {} header(s), {} line(s), {} payable(s), stock {}",
                                found.headers, found.lines, found.payables, found.stock.toString()));
        return faults;
    }
    if (found != before) {
        faults.push_back(format("half a note: {} header(s), {} line(s), {} payable(s), stock {}", found.headers,
                                found.lines, found.payables, found.stock.toString()));
        return faults;
    }
    importSupplierNote(station);
    if (postedIn(station) != after) faults.emplace_back("the note imported after the restart is not whole");
    std::ranges::move(balanceFaults(station), std::back_inserter(faults));
    return faults;
}

/// A posting's counts as one line of text, and back.
std::string toText(const Posted& posted) {
    return format("{} {} {} {}", posted.headers, posted.lines, posted.payables, posted.stock.toString());
}

Posted postedFrom(const std::string& text) {
    std::istringstream in{text};
    Posted posted;
    std::string stock;
    in >> posted.headers >> posted.lines >> posted.payables >> stock;
    posted.stock = Decimal::parse(stock).value_or(Decimal{});
    return posted;
}

/// What the tables hold of the note before the import and after a whole one.
std::pair<Posted, Posted> endsOf(const Places& places) {
    const auto texts = textsAtEnds(
        places.pristine, places.work, places.faults, importSupplierNote,
        [](common::Station& station) { return toText(postedIn(station)); }, "the import does not run");
    return {postedFrom(texts.first), postedFrom(texts.second)};
}

}  // namespace

Counts purchaseRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    const Places places{folder + "/pristine", folder + "/work", folder + "/faults"};
    return killBetweenEnds({"purchase", folder, importAndReport, {}, stop, jobs}, places, prepare, endsOf, judge,
                           points, seed);
}

}  // namespace orvak::soak
