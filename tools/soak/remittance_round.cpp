#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/tables/entra.h"
#include "data/tables/entrarq.h"
#include "data/tables/estoque.h"
#include "data/tables/numrem.h"
#include "demo/installation.h"
#include "exchange/incoming_archive.h"
#include "exchange/stores/remittance.h"
#include "exchange/table_moves.h"
#include "platform/base/format.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/rounds.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;
using tables::Row;

/// The store that the remittance goes to, and how many lines it has.
constexpr char storeNumber[] = "02";
constexpr int linesSent = 36;
constexpr char reportedPacked[] = "packed";

struct Places {
    std::string pristine;
    std::string work;
    std::string faults;
};

/// The head office has typed a remittance by reference for the store, of its products over and over.
void prepare(const std::string& root) {
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    Inspection inspection{root};
    const common::Station& station = inspection.station();
    tables::Table lines = exchange::remittanceLines(station).open();
    const tables::Table products = station.open(data::estoque::table);
    std::vector<Row> sent;
    for (const Row& product : products.rows(data::estoque::byCodigo)) sent.push_back(product);
    for (int line = 0; line < linesSent; ++line) {
        const Row& product = sent.at(static_cast<std::size_t>(line) % sent.size());
        lines.append(exchange::remittanceLine(station, lines, product, 1 + line % 4));
    }
}

void packAndReport(common::Station& station, const DoneBook& done) {
    exchange::packRemittance(station, storeNumber, exchange::RemittanceKind::byReference).orThrow();
    done.record(reportedPacked);
}

/// What a pack leaves: the counter, the lines still typed, the lines kept in `entrarq`, and whether the archive of
/// the first remittance is in the company's folder and the same in `C:\LER`.
struct Packed {
    int counter = 0;
    int lines = 0;
    int kept = 0;
    bool archived = false;

    friend bool operator==(const Packed&, const Packed&) = default;
    std::string toString() const { return format("{} {} {} {}", counter, lines, kept, archived ? 1 : 0); }
};

Packed packedIn(const common::Station& station) {
    Packed packed;
    const tables::TableFile counter = station.file(data::numrem::table, station.folders().network);
    if (counter.exists()) packed.counter = counter.open().firstOrBlank()[data::numrem::numero].toInt();
    packed.lines = exchange::remittanceLines(station).open().rows().count();
    const tables::TableFile kept = station.file(data::entrarq::table);
    if (kept.exists()) packed.kept = kept.open().rows().count();
    const std::string name = exchange::remittanceArchiveName(storeNumber, 1);
    const os::FileSystem& files = station.files();
    const Result<std::string> here = files.tryRead(station.folders().company / name);
    const Result<std::string> there = files.tryRead(exchange::exchangeFolder / name);
    packed.archived = here && there && *here == *there && !here->empty();
    return packed;
}

Packed parsed(const std::string& line) {
    Packed packed;
    int archived = 0;
    std::istringstream{line} >> packed.counter >> packed.lines >> packed.kept >> archived;
    packed.archived = archived == 1;
    return packed;
}

/// After the restart the remittance is packed whole, its number spent and its lines gone, as it must be once it was
/// reported packed, or not at all; a remittance not packed can be packed, once.
std::vector<std::string> judge(const Places& places, const std::string& work, const Packed& before, const Packed& after,
                               const std::vector<std::string>& done) {
    Inspection inspection{work};
    inspection.checkTables(places.pristine);
    std::vector<std::string> faults = inspection.faults;
    common::Station& station = inspection.station();
    // As the program's start does.
    exchange::recoverRemittance(station);
    const Packed found = packedIn(station);
    if (found == after) return faults;
    if (DoneBook::holds(done, reportedPacked)) {
        faults.push_back("the remittance reported packed is lost (counter lines kept archived): " + found.toString());
        return faults;
    }
    if (found.counter != before.counter || found.lines != before.lines || found.kept != before.kept) {
        faults.push_back("half a remittance (counter lines kept archived): " + found.toString());
        return faults;
    }
    packAndReport(station, DoneBook{});
    if (packedIn(station) != after) {
        faults.push_back("the remittance packed after the restart is " + packedIn(station).toString());
    }
    return faults;
}

std::pair<Packed, Packed> endsOf(const Places& places) {
    const auto texts = textsAtEnds(
        places.pristine, places.work, places.faults,
        [](common::Station& station) { packAndReport(station, DoneBook{}); },
        [](common::Station& station) { return packedIn(station).toString(); }, "the remittance does not pack");
    const Packed ends[2] = {parsed(texts.first), parsed(texts.second)};
    if (ends[0].lines == 0 || ends[1].counter != ends[0].counter + 1) {
        throw std::runtime_error{"the remittance packs nothing"};
    }
    return {ends[0], ends[1]};
}

}  // namespace

Counts remittanceRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    const Places places{folder + "/pristine", folder + "/work", folder + "/faults"};
    return killBetweenEnds({"remittance", folder, packAndReport, {}, stop, jobs}, places, prepare, endsOf, judge,
                           points, seed);
}

}  // namespace orvak::soak
