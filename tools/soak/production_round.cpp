/*
 * Stops the execution of a production order at many points and judges what the tables hold after
 * each restart. productionRound hands killBetweenEnds the steps: prepare builds the installation,
 * endsOf measures it before and after a whole execution, executeAndReport is the work to be
 * stopped, and judge compares what is found with those two ends. Executed is the measure they
 * share, and it passes through textsAtEnds as a line of text.
 */
#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/seeds.h"
#include "data/tables/composi.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/entram.h"
#include "data/tables/envio.h"
#include "data/tables/estoque.h"
#include "data/tables/matprim.h"
#include "data/tables/notasaid.h"
#include "data/tables/ntenvio.h"
#include "data/tables/saida.h"
#include "data/tables/saidam.h"
#include "demo/installation.h"
#include "demo/records.h"
#include "platform/base/format.h"
#include "soak/inspection.h"
#include "soak/kills.h"
#include "soak/production_order.h"
#include "soak/rounds.h"
#include "stock/production/order_execution.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;
using namespace data;

constexpr std::string_view orderNumber = productionOrderNumber;
// Built as the program starts, from another file's function; that works in whatever order the
// files are initialised, since the function reads only a constexpr number and literals.
const stock::production::OrderToExecute order = productionOrder();
const auto& materials = productionMaterials;
constexpr char reportedExecuted[] = "executed";

struct Places {
    std::string pristine;
    std::string work;
    std::string faults;
};

void prepare(const std::string& root) {
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    Inspection inspection{root};
    addProductionOrder(inspection.station());
}

// Throws when the execution is refused, so that executeAndReport does not record a failed one.
void executeTheOrder(common::Station& station) {
    stock::production::executeOrder(station, order).orThrow();
}

/// What the order leaves in the tables: the sale, its items, the materials issued, the pieces reserved on the
/// order's lines, and the stock of the finished products and of the materials.
struct Executed {
    std::size_t headers = 0;
    std::size_t items = 0;
    std::size_t issues = 0;
    Decimal reserved;
    Decimal stock;
    Decimal material;

    friend bool operator==(const Executed&, const Executed&) = default;

    // The order of the fields is the one that parsed reads and that judge's messages name.
    std::string toString() const {
        return format("{} {} {} {} {} {}", headers, items, issues, reserved.toString(), stock.toString(),
                      material.toString());
    }
};

Executed executedIn(common::Station& station) {
    Executed executed;
    for (const tables::Row& sale : station.open(notasaid::table).rows()) {
        if (sale[notasaid::nota] == orderNumber) ++executed.headers;
    }
    for (const tables::Row& item : station.open(saida::table).rows()) {
        if (item[saida::nota] == orderNumber) ++executed.items;
    }
    // Every issue in the table counts, whichever order it is for: rows there beforehand are in
    // both ends alike.
    executed.issues = static_cast<std::size_t>(station.open(saidam::table).rows().count());
    for (const tables::Row& line : station.open(envio::table).rows()) {
        for (const auto& reserved : envio::q_reclNMembers) executed.reserved += line[reserved];
    }
    tables::Table products = station.open(estoque::table);
    for (const char* code : finishedProducts)
        executed.stock += (*products.find(estoque::byCodigo, {code}))[estoque::quant];
    tables::Table stored = station.open(matprim::table);
    for (const char* code : materials) executed.material += (*stored.find(matprim::byCodigo, {code}))[matprim::quant];
    return executed;
}

/// The execution, reported done once it has answered.
void executeAndReport(common::Station& station, const DoneBook& done) {
    // The record must come second: written first, a kill between the two would make judge demand
    // an execution that had not finished.
    executeTheOrder(station);
    done.record(reportedExecuted);
}

/// After the restart the order is executed whole, as it must be once it was reported executed, or not at all; once it
/// is not, it can be executed.
std::vector<std::string> judge(const Places& places, const std::string& work, const Executed& before,
                               const Executed& after, const std::vector<std::string>& done) {
    Inspection inspection{work};
    inspection.checkTables(places.pristine);
    std::vector<std::string> faults = inspection.faults;
    common::Station& station = inspection.station();
    // Recovery comes before the reading, since what the tables hold after it is what is judged.
    stock::production::recoverOrderExecution(station);
    const Executed found = executedIn(station);
    // Whole is right even when nothing was reported: the stop may fall between the last write and
    // the record.
    if (found == after) return faults;
    if (DoneBook::holds(done, reportedExecuted)) {
        faults.push_back("the order reported executed is lost (headers items issues reserved stock material): " +
                         found.toString());
        return faults;
    }
    if (found != before) {
        faults.push_back("half an execution (headers items issues reserved stock material): " + found.toString());
        return faults;
    }
    // Here the tables are as before and nothing was reported, so a fresh execution must reach the
    // same end as an undisturbed one.
    executeTheOrder(station);
    if (executedIn(station) != after) faults.emplace_back("the order executed after the restart is not whole");
    return faults;
}

// Reads toString's line back: "1 3 2 9 30 600" gives 1 header, 3 items, 2 issues, 9 reserved, 30
// in stock and 600 of material. A decimal that does not parse becomes zero.
Executed parsed(const std::string& line) {
    std::istringstream in{line};
    Executed executed;
    std::string reserved;
    std::string stock;
    std::string material;
    in >> executed.headers >> executed.items >> executed.issues >> reserved >> stock >> material;
    executed.reserved = Decimal::parse(reserved).value_or(Decimal{});
    executed.stock = Decimal::parse(stock).value_or(Decimal{});
    executed.material = Decimal::parse(material).value_or(Decimal{});
    return executed;
}

/// What the tables hold of the order before its execution and after a whole one.
std::pair<Executed, Executed> endsOf(const Places& places) {
    const auto texts = textsAtEnds(
        places.pristine, places.work, places.faults, executeTheOrder,
        [](common::Station& station) { return executedIn(station).toString(); }, "the order does not execute");
    const Executed ends[2] = {parsed(texts.first), parsed(texts.second)};
    // With equal ends judge would take an order that had not run for a whole one.
    if (ends[0] == ends[1]) throw std::runtime_error{"the order's execution moves nothing"};
    return {ends[0], ends[1]};
}

}  // namespace

Counts productionRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    const Places places{folder + "/pristine", folder + "/work", folder + "/faults"};
    return killBetweenEnds({"production", folder, executeAndReport, {}, stop, jobs}, places, prepare, endsOf, judge,
                           points, seed);
}

}  // namespace orvak::soak
