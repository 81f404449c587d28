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

/// The note's items, over the demonstration's six products: enough for 200 different writes of its posting.
constexpr int itemCount = 20;
constexpr int productCount = 6;
constexpr char supplierCnpj[] = "22333444000181";
constexpr char noteFile[] = "C:\\NOTA.XML";
constexpr std::string_view noteNumber = "000321";
constexpr char reportedPosted[] = "posted";

std::string productOf(int item) {
    return format("100{}", 1 + (item - 1) % productCount);
}

struct Places {
    std::string pristine;
    std::string work;
    std::string faults;
};

/// A regular supplier's note of twenty items, each tied to one of the six products by an earlier note.
void prepare(const std::string& root) {
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    Inspection inspection{root};
    common::Station& station = inspection.station();
    enterSalesAsPurchases(station);
    support::SupplierNote note{.emitterCnpj = supplierCnpj, .recipientCnpj = demo::companyCnpj, .number = 321};
    tables::Table codes = station.open(data::cnpjest::table);
    for (int item = 1; item <= itemCount; ++item) {
        const std::string code = format("F{}", item);
        note.items.push_back({.code = code, .quantity = item, .unitPrice = 4 + item, .ipiRate = item == 1 ? 10 : 0});
        codes.append(codes.blank()
                         .set(data::cnpjest::cnpj, supplierCnpj)
                         .set(data::cnpjest::codfab, code)
                         .set(data::cnpjest::codpro, productOf(item)));
    }
    note.duplicates = {{"1", "2026-12-30", 40}, {"2", "2027-01-30", 40}};
    station.files().write(os::Path{noteFile}, support::supplierXml(note));
}

/// The import as its screen runs it once every item is tied: the reading, the supplier and the posting.
void importTheNote(common::Station& station) {
    const std::string bytes = station.files().read(os::Path{noteFile});
    stock::ImportedNote note = *stock::readSupplierNote(station, bytes);
    stock::findSupplier(station, note).orThrow();
    stock::unboxKnownItems(station, note);
    stock::postImportedNote(station, note).orThrow();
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
        if (header[data::nfiscal::codigo] == noteNumber) ++posted.headers;
    }
    for (const tables::Row& line : station.open(data::entra::table).rows()) {
        if (line[data::entra::n_fiscal] == noteNumber) ++posted.lines;
    }
    for (const tables::Row& payable : station.open(data::apagar::table).rows()) {
        if (payable[data::apagar::numero].starts_with(noteNumber)) ++posted.payables;
    }
    for (int item = 1; item <= productCount; ++item) {
        const auto product = station.open(data::estoque::table).find(data::estoque::byCodigo, {productOf(item)});
        if (product) posted.stock += (*product)[data::estoque::quant];
    }
    return posted;
}

/// The import, reported done once the posting has answered.
void importAndReport(common::Station& station, const DoneBook& done) {
    importTheNote(station);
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
    importTheNote(station);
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
        places.pristine, places.work, places.faults, importTheNote,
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
