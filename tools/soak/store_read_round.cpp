#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "common/reindex/reindex.h"
#include "data/tables/caifech.h"
#include "data/tables/estoque.h"
#include "data/tables/filial.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "demo/records.h"
#include "exchange/closing/closing_read.h"
#include "exchange/closing/closing_undo.h"
#include "exchange/closing/read_merge.h"
#include "exchange/closing/store_closing.h"
#include "exchange/table_moves.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/children.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/leftovers.h"
#include "soak/rounds.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;
using tables::Row;

constexpr int salesOfTheDay = 8;
// What the job reports: the read done, the undo about to begin, the undo done.
constexpr char reportedRead[] = "read";
constexpr char undoBegun[] = "undoing";
constexpr char reportedUndone[] = "undone";

struct Places {
    std::string store;
    std::string pristine;
    std::string work;
    std::string faults;
    /// The installation as a whole read leaves it, and as its undo then leaves it.
    std::string read;
    std::string undone;
    /// A full disk fails the read or its undo without killing it: the job must clear away what it had begun.
    bool stoppedByAFullDisk = false;
};

exchange::ClosingName closingOf(const common::Station& station) {
    return {.day = station.day(), .terminal = station.terminal(), .number = ""};
}

/// The day's sales at the store, with the writer's tables closed before the closing, which wants them all.
void sellTheDay(const common::Station& station) {
    const demo::SaleWriter writer{station};
    for (int sale = 0; sale < salesOfTheDay; ++sale) {
        const demo::Sale made{.items = {{.codigo = "100" + std::to_string(1 + sale % 6), .quantidade = 1 + sale % 3}},
                              .cliente = sale % 2 == 0 ? demo::walkInCustomer : "0100001",
                              .tipo = sale % 3 == 0 ? "D" : "C"};
        demo::SaleRows rows = writer.rowsOf("02" + zeroPadded(sale + 1, 5), made);
        // The store's lines leave their tax codes to the head office, whose repairs after the read fill them in.
        for (Row& item : rows.items) item.set(data::saida::st, "").set(data::saida::tb, "");
        station.open(data::notasaid::table).append(rows.header);
        station.open(data::saida::table).appendAll(rows.items);
        station.open(data::receber::table).append(rows.title);
    }
}

/// A day of sales at the store, closed into its archive, which the head office has received in `C:\LER`.
void prepare(const Places& places) {
    demo::installIn(places.store, {}, {}, SystemClock{}.now()).orThrow();
    demo::installIn(places.pristine, {}, {}, SystemClock{}.now()).orThrow();
    const Ending closed = inChild([&] {
        Inspection store{places.store};
        common::Station& station = store.station();
        sellTheDay(station);
        const exchange::ClosingName name = closingOf(station);
        station.files().write(station.folders().company / name.printedReport(), "FECHAMENTO\r\n");
        exchange::runStoreClosing(station, name).orThrow();
        const std::string archive = station.files().read(exchange::exchangeFolder / name.archive());
        Inspection office{places.pristine};
        office.station().files().makeFolder(exchange::exchangeFolder);
        office.station().files().write(exchange::exchangeFolder / name.archive(), archive);
    });
    if (closed.killed || closed.code != 0) throw std::runtime_error{"the store does not close its day"};
}

exchange::ClosingRead readTheClosing(common::Station& station) {
    const exchange::ClosingName name = closingOf(station);
    const exchange::ReadQuestions agree{.customerNames = [](const std::string&) { return true; }};
    return exchange::readStoreClosing(station, name, exchange::exchangeFolder / name.archive(), agree).value();
}

/// The head office reads the store's closing, then undoes the read from what it kept of it.
void readAndUndo(common::Station& station, const DoneBook& done) {
    readTheClosing(station);
    done.record(reportedRead);
    done.record(undoBegun);
    exchange::undoLastRead(station).orThrow();
    done.record(reportedUndone);
}

/// Every row of every table that a read touches, whatever their order, with the branch's closing count and the reads
/// recorded.
std::string contentsOf(const common::Station& station) {
    std::vector<std::string> rows;
    for (const tables::TableDef* table : exchange::readTables()) {
        if (table == &data::filial::table || table == &data::caifech::table) continue;
        for (const Row& row : station.open(*table).rows()) {
            std::string text{table->name};
            for (const tables::Column& column : row.layout().columns()) text += '|' + row.value(column).text();
            rows.push_back(std::move(text));
        }
    }
    std::ranges::sort(rows);
    rows.push_back(format("rz {}", station.filial()[data::filial::rz].toString()));
    rows.push_back(format("reads {}", station.open(data::caifech::table).rows().count()));
    return join(rows, "\n");
}

/// The sale lines and the stock balances, which a read followed by its repairs and an undo followed by its own must
/// leave as they were.
std::string linesAndBalances(const common::Station& station) {
    std::vector<std::string> rows;
    for (const Row& line : station.open(data::saida::table).rows()) {
        rows.push_back(format("line {} {} {}", line[data::saida::nota], line[data::saida::codigo],
                              line[data::saida::quantidade].toString()));
    }
    for (const Row& product : station.open(data::estoque::table).rows()) {
        rows.push_back(format("balance {} {} {}", product[data::estoque::emp], product[data::estoque::codigo],
                              product[data::estoque::quant].toString()));
    }
    std::ranges::sort(rows);
    return join(rows, "\n");
}

/// As the screens run them: the read and the undo each followed by the repairs, balances and indexes of the server.
std::vector<std::string> readAndUndoWithTheirRepairs(common::Station& station) {
    std::vector<std::string> faults;
    if (!common::reindex(station)) return {"the repairs before the read do not run"};
    const std::string before = linesAndBalances(station);
    const exchange::ClosingRead read = readTheClosing(station);
    if (!exchange::reindexAfterRead(station, read)) return {"the repairs after the read do not run"};
    exchange::undoLastRead(station).orThrow();
    if (!common::reindex(station)) return {"the repairs after the undo do not run"};
    const std::string after = linesAndBalances(station);
    if (after != before)
        faults.emplace_back("after the undo and its repairs, a line of the read stays or a balance differs");
    return faults;
}

/// The head office's tables before the read and after a whole one.
std::pair<std::string, std::string> endsOf(const Places& places) {
    freshCopy(places.pristine, places.work);
    std::string ends[2];
    for (std::string& end : ends) {
        fs::remove(places.faults);
        const Ending ending = inChild([&] {
            Office office{drivesAt(places.work)};
            if (&end == &ends[1]) readTheClosing(office.station());
            std::ofstream{places.faults} << contentsOf(office.station());
        });
        if (ending.killed || ending.code != 0) throw std::runtime_error{"the head office does not read the closing"};
        std::ifstream in{places.faults};
        end.assign(std::istreambuf_iterator<char>{in}, {});
    }
    freshCopy(places.work, places.read);
    const Ending undone = inChild([&] {
        Office office{drivesAt(places.work)};
        exchange::undoLastRead(office.station()).orThrow();
    });
    if (undone.killed || undone.code != 0) throw std::runtime_error{"the head office does not undo the read"};
    freshCopy(places.work, places.undone);
    if (ends[0] == ends[1]) throw std::runtime_error{"the read changes nothing"};
    return {ends[0], ends[1]};
}

/// What the tables must be after the restart, given what was reported done: the read once it was reported and its
/// undo not begun, the tables as they were once the undo was reported; else either.
std::optional<std::string> mustFind(const std::vector<std::string>& done, const std::string& before,
                                    const std::string& after) {
    if (DoneBook::holds(done, reportedUndone)) return before;
    if (DoneBook::holds(done, reportedRead) && !DoneBook::holds(done, undoBegun)) return after;
    return std::nullopt;
}

/// After the restart the read is there whole or not at all, and as reported; what is left can be run to its end, and
/// the undo gives back the tables as they were.
std::vector<std::string> judge(const Places& places, const std::string& work, const std::string& before,
                               const std::string& after, const std::vector<std::string>& done) {
    Inspection inspection{work};
    common::Station& station = inspection.station();
    // As the program's start does.
    exchange::recoverClosingRead(station);
    inspection.checkTables(places.pristine);
    std::vector<std::string> faults = inspection.faults;
    if (places.stoppedByAFullDisk) {
        for (const std::string& stray : strayFiles(work, {places.pristine, places.read, places.undone}))
            faults.push_back("left on the full disk: " + stray);
    }
    const std::string found = contentsOf(station);
    if (found != before && found != after) {
        faults.emplace_back("half a read, or half its undo");
        return faults;
    }
    if (const auto expected = mustFind(done, before, after); expected && found != *expected) {
        faults.push_back(format("the restart lost what was reported: {}", join(done, ", ")));
        return faults;
    }
    if (found == before) {
        readTheClosing(station);
        if (contentsOf(station) != after) faults.emplace_back("the read made after the restart is not whole");
    }
    exchange::undoLastRead(station).orThrow();
    if (contentsOf(station) != before) faults.emplace_back("the undo after the restart does not give the tables back");
    std::ranges::move(readAndUndoWithTheirRepairs(station), std::back_inserter(faults));
    return faults;
}

}  // namespace

Counts storeReadRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    const Places places{folder + "/store", folder + "/pristine", folder + "/work",      folder + "/faults",
                        folder + "/read",  folder + "/undone",   stop == Stop::diskFull};
    prepare(places);
    const auto [before, after] = endsOf(places);

    const Judge judged = [&](const Slot& slot, const std::vector<std::string>& done) {
        return judge(places, slot.work, before, after, done);
    };
    return killAtWrites({"store-read", folder, readAndUndo, judged, stop, jobs}, points, seed);
}

}  // namespace orvak::soak
