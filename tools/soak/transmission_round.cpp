#include <algorithm>
#include <filesystem>
#include <fstream>

#include "common/access/permissions.h"
#include "common/installation/preparation.h"
#include "data/tables/cad_cli.h"
#include "data/tables/cliente.h"
#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/numrem.h"
#include "data/tables/saldofil.h"
#include "demo/installation.h"
#include "demo/records.h"
#include "exchange/stores/reception.h"
#include "exchange/stores/remittance.h"
#include "exchange/stores/transmission.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/children.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/rounds.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;
using tables::Row;

/// The store's data folder, beside the head office's on the same disk, as on the PC that both share at night.
const os::Path storeFolder{"C:\\LOJA\\dados"};
const std::array storeTables{&data::cliente::table,  &data::cad_cli::table, &data::estoque::table,
                             &data::saldofil::table, &data::entra::table,   &data::numrem::table};

/// The term price that the head office hands over once an archive is out: a transmission after a killed one carries
/// it, which is as it should be, so the store's tables are compared without it.
constexpr std::string_view handedOver = "sprazo";

struct Places {
    std::string pristine;
    std::string work;
    std::string faults;
};

/// The store, a company of its own that a program without screens works.
class Store {
public:
    explicit Store(const common::Station& office) : station_{office.devices(), {"LOJA", storeFolder}} {
        common::prepareCompanyFolder(station_);
        station_.readSwitches();
        station_.admit({demo::userName, demo::userCode}, common::Permissions{});
    }
    common::Station& station() { return station_; }

private:
    common::Station station_;
};

void append(const common::Station& station, const tables::TableDef& table, const Row& row) {
    station.open(table).append(row);
}

/// The store starts as a copy of the head office; then each has a product and a customer that the other has not.
void prepare(const std::string& root) {
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    Inspection office{root};
    common::Station& station = office.station();
    const os::FileSystem& files = station.files();
    files.makeFolder(storeFolder);
    for (const os::Path& file : files.list(station.folders().company / "*.*")) {
        if (files.isFile(file)) files.copy(file, storeFolder / file.name());
    }
    append(station, data::estoque::table,
           demo::productRow(station, "2001", {.desc = "SO NA MATRIZ", .venda = 25}).set(data::estoque::prazo, 27));
    append(station, data::cliente::table, demo::customerRow(station, "0200009", {.name = "CLIENTE DA MATRIZ"}));
    Store store{station};
    // A remittance of two products, which the head office has packed for the store.
    {
        tables::Table lines = exchange::remittanceLines(station).open();
        for (const char* code : {"1002", "1003"}) {
            Row line = lines.blank();
            line.set(data::entra::codigo, code).set(data::entra::quant_e, 3);
            lines.append(line.set(data::entra::cod_fornec, "ENTRA").set(data::entra::dataen, station.day()));
        }
    }
    exchange::packRemittance(station, exchange::ownStoreNumber(store.station()), exchange::RemittanceKind::byCode)
        .orThrow();
    append(store.station(), data::estoque::table, demo::productRow(store.station(), "3001", {.desc = "SO NA LOJA"}));
    append(store.station(), data::cliente::table,
           demo::customerRow(store.station(), "0300007", {.name = "CLIENTE DA LOJA"}));
}

/// A step of the job, which is reported done as it answers.
struct Step {
    const char* reported;
    void (*run)(common::Station& office);
};

/// The head office transmits to the stores, and the store receives its products and customers, then the remittance.
/// The customers come after the products: their reception spends the archive.
const std::array<Step, 4> steps{{
    {"transmitted", [](common::Station& office) { exchange::transmitToStores(office, "").orThrow(); }},
    {"products received",
     [](common::Station& office) { exchange::receiveProducts(Store{office}.station()).orThrow(); }},
    {"customers received",
     [](common::Station& office) { exchange::receiveCustomers(Store{office}.station()).orThrow(); }},
    {"remittance received",
     [](common::Station& office) {
         Store store{office};
         // Once read, the remittance is not there to read again.
         if (store.station().open(data::numrem::table).firstOrBlank()[data::numrem::numero].toInt() == 0) {
             exchange::receiveRemittance(store.station()).orThrow();
         }
     }},
}};

/// The steps from the `from`th on, as the user takes up the job after a crash where it was last reported.
void transmitAndReceive(common::Station& office, const DoneBook& done, std::size_t from = 0) {
    for (std::size_t step = from; step < steps.size(); ++step) {
        steps.at(step).run(office);
        done.record(steps.at(step).reported);
    }
}

/// How many steps were reported done, which are the first ones.
std::size_t stepsReported(const std::vector<std::string>& done) {
    std::size_t reported = 0;
    while (reported < steps.size() && DoneBook::holds(done, steps.at(reported).reported)) ++reported;
    return reported;
}

/// Each of the store's tables that a reception writes, a text each, whatever the rows' order.
std::vector<std::string> storeContents(const common::Station& office) {
    Store store{office};
    std::vector<std::string> contents;
    for (const tables::TableDef* table : storeTables) {
        std::vector<std::string> rows;
        const tables::TableFile file = store.station().file(*table);
        if (file.exists()) {
            for (const Row& row : file.open().rows()) {
                std::string text;
                for (const tables::Column& column : row.layout().columns()) {
                    if (column.name != handedOver) text += '|' + row.value(column).text();
                }
                rows.push_back(std::move(text));
            }
        }
        std::ranges::sort(rows);
        contents.push_back(join(rows, "\n"));
    }
    return contents;
}

std::string joined(const std::vector<std::string>& tables) {
    std::string text;
    for (const std::string& table : tables) text += table + "\n\x1E\n";
    return text;
}

std::vector<std::string> split(const std::string& text) {
    std::vector<std::string> tables;
    std::size_t at = 0;
    for (std::size_t end = text.find("\n\x1E\n"); end != std::string::npos; end = text.find("\n\x1E\n", at)) {
        tables.push_back(text.substr(at, end - at));
        at = end + 3;
    }
    return tables;
}

/// The store's tables before the job, and after each of its steps.
using States = std::array<std::vector<std::string>, steps.size() + 1>;

/// After the restart each of the store's tables is as the steps reported done left it, or as the next step leaves it;
/// once the job is taken up at the first step not reported and run to its end, the store has every table as a whole
/// run leaves it: its own customers and products are kept.
std::vector<std::string> judge(const Places& places, const std::string& work, const States& states,
                               const std::vector<std::string>& done) {
    Inspection inspection{work};
    common::Station& office = inspection.station();
    {
        Store store{office};
        exchange::recoverReception(store.station());
    }
    inspection.checkTables(places.pristine);
    std::vector<std::string> faults = inspection.faults;
    const std::vector<std::string> found = storeContents(office);
    const std::size_t reported = stepsReported(done);
    const std::vector<std::string>& settled = states.at(reported);
    const std::vector<std::string>& next = states.at(std::min(reported + 1, steps.size()));
    for (std::size_t table = 0; table < storeTables.size(); ++table) {
        if (found[table] != settled[table] && found[table] != next[table]) {
            faults.push_back(format("the store's {} is half written, or short of what {} step(s) reported",
                                    storeTables[table]->name, reported));
        }
    }
    transmitAndReceive(office, DoneBook{}, reported);
    const std::vector<std::string> rerun = storeContents(office);
    const std::vector<std::string>& after = states.back();
    for (std::size_t table = 0; table < storeTables.size(); ++table) {
        if (rerun[table] != after[table]) {
            faults.push_back(
                format("the job run after the restart leaves the store's {} short", storeTables[table]->name));
        }
    }
    return faults;
}

States statesOf(const Places& places) {
    freshCopy(places.pristine, places.work);
    States states;
    for (std::size_t step = 0; step < states.size(); ++step) {
        fs::remove(places.faults);
        const Ending ending = inChild([&] {
            Office office{drivesAt(places.work)};
            if (step > 0) steps.at(step - 1).run(office.station());
            std::ofstream{places.faults} << joined(storeContents(office.station()));
        });
        if (ending.killed || ending.code != 0) throw std::runtime_error{"the transmission does not run"};
        std::ifstream in{places.faults};
        states.at(step) = split(std::string{std::istreambuf_iterator<char>{in}, {}});
    }
    if (states.front() == states.back()) throw std::runtime_error{"the transmission changes nothing at the store"};
    return states;
}

}  // namespace

Counts transmissionRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    const Places places{folder + "/pristine", folder + "/work", folder + "/faults"};
    prepare(places.pristine);
    const States states = statesOf(places);

    const Judge judged = [&](const Slot& slot, const std::vector<std::string>& done) {
        return judge(places, slot.work, states, done);
    };
    const Job job = [](common::Station& office, const DoneBook& done) { transmitAndReceive(office, done); };
    return killAtWrites({"transmission", folder, job, judged, stop, jobs}, points, seed);
}

}  // namespace orvak::soak
