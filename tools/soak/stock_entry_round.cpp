#include <functional>
#include <sstream>

#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/gordem.h"
#include "data/tables/ordentr.h"
#include "demo/installation.h"
#include "platform/base/format.h"
#include "soak/clothing_order.h"
#include "soak/inspection.h"
#include "soak/journal_spoiling.h"
#include "soak/kills.h"
#include "soak/rounds.h"
#include "stock/entries/direct_entries.h"
#include "stock/production/cutting_order.h"
#include "stock/production/production_entry.h"

namespace orvak::soak {
namespace {

using namespace data;

/// How many sizes of the order are entered, the first with one piece, the next with two and so on.
constexpr int sizesEntered = static_cast<int>(clothingSizes.size());
constexpr std::string_view directProduct = "1001";
constexpr int directQuantity = 50;

/// One posting of the job: its product and the line that it writes in `entra`. A production entry's pieces are also
/// counted on their order's line, in the size's slot; a direct entry has none (slot 0).
struct Act {
    std::string product;
    std::string note;
    int slot = 0;
    Decimal quantity;
    std::string reported;
};

/// What the tables hold of one act: its order line's count, its entry lines and its product's balance.
struct Seen {
    Decimal counted;
    Decimal entered;
    Decimal balance;

    friend bool operator==(const Seen&, const Seen&) = default;
    Seen operator-(const Seen& other) const {
        return {counted - other.counted, entered - other.entered, balance - other.balance};
    }
    std::string toString() const {
        return format("count {}, entry {}, balance {}", counted.toString(), entered.toString(), balance.toString());
    }
};

using Ends = std::vector<Seen>;

struct Places {
    std::string pristine;
    std::string work;
    std::string faults;
    std::vector<Act> acts;
    std::function<void(common::Station&, const DoneBook&)> job;
    /// The acts are the lines of one entry, which stand or go together.
    bool oneEntry = false;
};

/// The clothing maker, whose production order 000001 has one executed order of 5001 in blue, in four sizes.
void prepare(const std::string& root) {
    demo::installIn(root, {.profile = "clothing"}, {}, SystemClock{}.now()).orThrow();
    Inspection inspection{root};
    addClothingOrder(inspection.station());
}

std::vector<Act> productionActs() {
    std::vector<Act> acts;
    for (int slot = 1; slot <= sizesEntered; ++slot)
        acts.push_back({clothingSizeCode(slot), "P" + std::string{clothingOrder}, slot, slot, format("size {}", slot)});
    return acts;
}

tables::Row productOf(const common::Station& station, const std::string& code) {
    return station.open(estoque::table).find(estoque::byCodigo, {code}).value();
}

/// "PCP > Entrada de Produto por Ordem de Producao" as the screen works it: the order opened, then each size entered.
void enterProduction(common::Station& station, const DoneBook& done) {
    const std::string order{clothingOrder};
    stock::production::generateCuttingOrder(station, order).orThrow();
    const std::vector<tables::Row> cutting = station.open(gordem::table).rows(gordem::byRefCor).toVector();
    if (stock::production::entryLinesOf(station, order, cutting).empty())
        throw std::runtime_error{"the production order has no lines"};
    for (const Act& act : productionActs()) {
        const stock::production::ProducedPieces pieces{
            order,    std::string{clothingReference},  std::string{clothingColour},
            act.slot, productOf(station, act.product), act.quantity};
        stock::production::enterProducedPieces(station, pieces).orThrow();
        done.record(act.reported);
    }
}

/// "PCP > Entrada em Grade": two of the clothing maker's products, of 20 pieces each, in one list.
std::vector<Act> listActs() {
    const std::string note{stock::directEntryNote};
    return {{"500104VM", note, 0, 5, "listed"}, {"500106PR", note, 0, 3, "listed"}};
}

/// The list posted as its screen posts it: every product held, then one entry of them all.
void enterList(common::Station& station, const DoneBook& done) {
    stock::recoverStockEntry(station);
    tables::Table products = station.open(estoque::table);
    std::vector<tables::LockedRow> held;
    std::vector<stock::ProductEntry> entries;
    const std::vector<Act> acts = listActs();
    held.reserve(acts.size());
    for (const Act& act : acts)
        entries.push_back({&held.emplace_back(products.lock(productOf(station, act.product)).value()), act.quantity});
    stock::enterDirectly(station, entries, station.day(), stock::EntryDating::datesToday).orThrow();
    done.record(acts.front().reported);
}

std::vector<Act> directActs() {
    return {{std::string{directProduct}, std::string{stock::directEntryNote}, 0, directQuantity, "entered"}};
}

/// "Gerencial > Entrada de Produto em Estoque": the product held, then its quantity entered.
void enterDirectly(common::Station& station, const DoneBook& done) {
    stock::recoverStockEntry(station);
    tables::LockedRow product =
        station.open(estoque::table).lock(productOf(station, std::string{directProduct})).value();
    stock::enterDirectly(station, product, directQuantity, station.day(), stock::EntryDating::keepsDate).orThrow();
    done.record(directActs().front().reported);
}

Seen seenOf(const common::Station& station, const Act& act) {
    Seen seen;
    for (const tables::Row& line : station.open(entra::table).matching(entra::byCodigo, {act.product})) {
        if (line[entra::codigo] == act.product && line[entra::n_fiscal] == act.note)
            seen.entered += line[entra::quant_e];
    }
    seen.counted = seen.entered;
    if (act.slot > 0) {
        const auto line = station.open(ordentr::table)
                              .find(ordentr::byOrdemRef, {std::string{clothingOrder}, std::string{clothingReference},
                                                          std::string{clothingColour}});
        seen.counted = line ? (*line)[ordentr::qtentraN[act.slot]] : Decimal{};
    }
    seen.balance = productOf(station, act.product)[estoque::quant];
    return seen;
}

Ends seenIn(const common::Station& station, const std::vector<Act>& acts) {
    Ends seen;
    for (const Act& act : acts) seen.push_back(seenOf(station, act));
    return seen;
}

std::string toText(const Ends& ends) {
    std::string text;
    for (const Seen& seen : ends)
        text += format("{} {} {} ", seen.counted.toString(), seen.entered.toString(), seen.balance.toString());
    return text;
}

Ends fromText(const std::string& text, std::size_t acts) {
    std::istringstream in{text};
    Ends ends(acts);
    for (Seen& seen : ends) {
        std::string counted;
        std::string entered;
        std::string balance;
        in >> counted >> entered >> balance;
        seen = {Decimal::parse(counted).value_or(Decimal{}), Decimal::parse(entered).value_or(Decimal{}),
                Decimal::parse(balance).value_or(Decimal{})};
    }
    return ends;
}

/// Each act after the restart has moved its count, its entry and its balance by its whole quantity or none of them,
/// the whole once it was reported; the job run again then moves each by its quantity once more.
std::vector<std::string> judge(const Places& places, const std::string& work, const Ends& before, const Ends& after,
                               const std::vector<std::string>& done) {
    Inspection inspection{work};
    inspection.checkTables(places.pristine);
    common::Station& station = inspection.station();
    const os::Path journal = station.folders().company / "stock-entry.journal";
    const auto putBack = [&] { stock::recoverStockEntry(station); };
    if (auto spoilt = spoiltJournalFaults(work, station.files(), journal, putBack); !spoilt.empty()) return spoilt;
    // The notes of the writes made are judged with the journal: spoilt, they too leave everything as it was.
    if (station.files().isFile(journal)) {
        const os::Path notes = station.folders().company / "stock-entry.journal-written";
        if (auto spoilt = spoiltJournalFaults(work, station.files(), notes, putBack); !spoilt.empty()) return spoilt;
    }
    stock::recoverStockEntry(station);
    inspection.checkBalances();
    std::vector<std::string> faults = inspection.faults;
    const Ends found = seenIn(station, places.acts);
    if (places.oneEntry) {
        const auto moved = [&](std::size_t at) { return found[at] != before[at]; };
        for (std::size_t at = 1; at < places.acts.size(); ++at) {
            if (moved(at) != moved(0))
                faults.push_back(format("the entry is half in: {} moved, {} not",
                                        places.acts[moved(0) ? 0 : at].product,
                                        places.acts[moved(0) ? at : 0].product));
        }
    }
    for (std::size_t at = 0; at < places.acts.size(); ++at) {
        const Act& act = places.acts[at];
        const Seen moved = found[at] - before[at];
        const Seen whole = after[at] - before[at];
        if (moved != Seen{} && moved != whole)
            faults.push_back(format("{} of {} half written: {}", act.reported, act.product, moved.toString()));
        else if (moved != whole && DoneBook::holds(done, act.reported))
            faults.push_back(
                format("{} of {} reported entered is lost: {}", act.reported, act.product, moved.toString()));
    }
    if (!faults.empty()) return faults;
    places.job(station, DoneBook{});
    const Ends again = seenIn(station, places.acts);
    for (std::size_t at = 0; at < places.acts.size(); ++at) {
        if (again[at] - found[at] != after[at] - before[at])
            faults.push_back(format("{} entered after the restart moved {}", places.acts[at].reported,
                                    (again[at] - found[at]).toString()));
    }
    std::ranges::move(balanceFaults(station), std::back_inserter(faults));
    return faults;
}

std::pair<Ends, Ends> endsOf(const Places& places) {
    const auto texts = textsAtEnds(
        places.pristine, places.work, places.faults, [&](common::Station& station) { places.job(station, {}); },
        [&](common::Station& station) { return toText(seenIn(station, places.acts)); }, "the entry does not run");
    const std::pair ends{fromText(texts.first, places.acts.size()), fromText(texts.second, places.acts.size())};
    if (ends.first == ends.second) throw std::runtime_error{"the entry moves nothing"};
    return ends;
}

Counts stockEntryRound(const std::string& name, const std::string& folder, std::vector<Act> acts,
                       void (*job)(common::Station&, const DoneBook&), int points, unsigned seed, Stop stop, int jobs,
                       bool oneEntry = false) {
    const Places places{folder + "/pristine", folder + "/work", folder + "/faults", std::move(acts), job, oneEntry};
    return killBetweenEnds({name, folder, job, {}, stop, jobs}, places, prepare, endsOf, judge, points, seed);
}

}  // namespace

Counts productionEntryRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    return stockEntryRound("production-entry", folder, productionActs(), enterProduction, points, seed, stop, jobs);
}

Counts directEntryRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    return stockEntryRound("direct-entry", folder, directActs(), enterDirectly, points, seed, stop, jobs);
}

Counts listEntryRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    return stockEntryRound("list-entry", folder, listActs(), enterList, points, seed, stop, jobs, true);
}

}  // namespace orvak::soak
