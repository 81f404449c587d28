#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/reindex/reindex.h"
#include "common/stock/movement_sum.h"
#include "data/seeds.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "maintenance/purge/movement_purge.h"
#include "platform/base/format.h"
#include "platform/tables/table_file.h"
#include "soak/inspection.h"
#include "soak/journal_spoiling.h"
#include "soak/kills.h"
#include "soak/leftovers.h"
#include "soak/rounds.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;
using namespace data;

const Date limit{2026, 2, 28};
constexpr int productCount = 6;
constexpr int monthsOfMovement = 3;
constexpr char reportedPurged[] = "purged";

struct Places {
    std::string pristine;
    std::string work;
    std::string faults;
    /// The installation as a whole purge leaves it.
    std::string whole;
    /// A full disk fails the purge without killing it: the purge must clear away what it had begun.
    bool stoppedByAFullDisk = false;
};

void add(common::Station& station, const tables::TableDef& table, const std::string& rows) {
    station.file(table).openOrCreate().appendAll(parseRows(table, rows));
}

/// Three months of notes bought and sales made of the six products, the first two of them up to the limit.
void prepare(const std::string& root) {
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    Inspection inspection{root};
    common::Station& station = inspection.station();
    const std::string emp = station.emp();
    std::string entries = "emp|codigo|n_fiscal|quant_e|dataen\n";
    std::string notes = "emp|codigo|cod_fornec|dt_emissao\n";
    std::string items = "emp|nota|cliente|codigo|tipo_c_d|quantidade|total1|datal\n";
    std::string sales = "emp|nota|cliente|data\n";
    for (int month = 1; month <= monthsOfMovement; ++month) {
        const std::string day = format("2026{:02}10", month);
        const std::string note = format("00090{}", month);
        const std::string sale = format("009000{}", month);
        notes += format("{}|{}|00001|{}\n", emp, note, day);
        sales += format("{}|{}|0000001|{}\n", emp, sale, day);
        for (int product = 1; product <= productCount; ++product) {
            entries += format("{}|100{}|{}|{}|{}\n", emp, product, note, 10 + product, day);
            items += format("{}|{}|0000001|100{}|{}|{}|{}|{}\n", emp, sale, product, product == month ? "D" : "C",
                            month, 10 * month, day);
        }
    }
    add(station, entra::table, entries);
    add(station, nfiscal::table, notes);
    add(station, saida::table, items);
    add(station, notasaid::table, sales);
}

/// The purge, killed before the reindex that its screen ends with.
void purgeTheMovement(common::Station& station) {
    maintenance::purge::purgeMovement(station, limit).orThrow();
}

/// What the purge moves: the rows up to the limit left in the working tables and those in the archive, and every
/// product's balance, which it keeps.
struct Purged {
    int leftUpToLimit = 0;
    int archived = 0;
    std::string balances;

    friend bool operator==(const Purged&, const Purged&) = default;
};

int countUpTo(const tables::Table& table, const tables::DateField& date) {
    int count = 0;
    for (const tables::Row& row : table.rows()) {
        if (!row[date].empty() && row[date] <= limit && row[saida::nota] != "ENCE") ++count;
    }
    return count;
}

Purged purgedIn(common::Station& station) {
    Purged purged;
    const tables::Table entries = station.open(entra::table);
    const tables::Table items = station.open(saida::table);
    purged.leftUpToLimit = countUpTo(entries, entra::dataen) + countUpTo(items, saida::datal);
    const os::Path archive = maintenance::purge::archiveFolder(station);
    for (const tables::TableDef* table : {&entra::table, &saida::table}) {
        const tables::TableFile file{station.files(), archive, *table};
        if (file.exists()) purged.archived += file.open().rows().count();
    }
    const common::MovementSums sums = common::sumMovements(
        entries, items, common::GoodsLines::of(station.file(data::notasaid::table)), {.company = station.emp()});
    for (int product = 1; product <= productCount; ++product) {
        purged.balances += sums.balanceOf(format("100{}", product)).toString() + ",";
    }
    return purged;
}

std::string toString(const Purged& purged) {
    return format("{} {} {}", purged.leftUpToLimit, purged.archived, purged.balances);
}

Purged parsed(const std::string& line) {
    Purged purged;
    std::istringstream{line} >> purged.leftUpToLimit >> purged.archived >> purged.balances;
    return purged;
}

/// The purge, reported done once it has answered.
void purgeAndReport(common::Station& station, const DoneBook& done) {
    purgeTheMovement(station);
    done.record(reportedPurged);
}

/// After the restart, which finishes a purge whose archive was whole, the movement is purged whole, as it must be once
/// the purge was reported finished, or not at all; every balance is kept, and a purge not made can be made.
std::vector<std::string> judge(const Places& places, const std::string& work, const Purged& before, const Purged& after,
                               const std::vector<std::string>& done) {
    Inspection inspection{work};
    common::Station& station = inspection.station();
    const os::Path journal = station.folders().network / "geral.pendente";
    const auto putBack = [&] { std::ignore = maintenance::purge::recoverPurge(station); };
    if (auto spoilt = spoiltJournalFaults(work, station.files(), journal, putBack); !spoilt.empty()) return spoilt;
    if (!maintenance::purge::recoverPurge(station)) return {"the restart does not finish the purge"};
    inspection.checkTables(places.pristine);
    std::vector<std::string> faults = inspection.faults;
    if (places.stoppedByAFullDisk) {
        for (const std::string& stray : strayFiles(work, {places.pristine, places.whole}))
            faults.push_back("left on the full disk: " + stray);
    }
    const Purged found = purgedIn(station);
    if (found == after) return faults;
    if (DoneBook::holds(done, reportedPurged)) {
        faults.push_back("the purge reported finished is lost (left archived balances): " + toString(found));
        return faults;
    }
    if (found != before) {
        faults.push_back("half a purge (left archived balances): " + toString(found));
        return faults;
    }
    purgeTheMovement(station);
    if (purgedIn(station) != after) faults.emplace_back("the purge made after the restart is not whole");
    return faults;
}

/// What the tables hold before the purge and after a whole one.
std::pair<Purged, Purged> endsOf(const Places& places) {
    const auto texts = textsAtEnds(
        places.pristine, places.work, places.faults, purgeTheMovement,
        [](common::Station& station) { return toString(purgedIn(station)); }, "the purge does not run");
    const Purged ends[2] = {parsed(texts.first), parsed(texts.second)};
    freshCopy(places.work, places.whole);
    if (ends[0].leftUpToLimit == 0 || ends[1].leftUpToLimit != 0) throw std::runtime_error{"the purge moves nothing"};
    if (ends[0].balances != ends[1].balances) throw std::runtime_error{"the purge changes the balances"};
    return {ends[0], ends[1]};
}

}  // namespace

Counts purgeRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    const Places places{folder + "/pristine", folder + "/work", folder + "/faults", folder + "/whole",
                        stop == Stop::diskFull};
    return killBetweenEnds({"purge", folder, purgeAndReport, {}, stop, jobs}, places, prepare, endsOf, judge, points,
                           seed);
}

}  // namespace orvak::soak
