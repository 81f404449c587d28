// The names family's writes through links: a job that writes a file of a name that it does not choose, with that name
// planted as a symbolic link or a hard link to one of our tables.

#include <algorithm>
#include <array>

#include "common/installation/preparation.h"
#include "data/tables/catalogue.h"
#include "data/tables/cedente.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/estoque.h"
#include "data/tables/receber.h"
#include "data/tables/tbpag.h"
#include "finance/slips/bank_return.h"
#include "finance/slips/command_file.h"
#include "finance/slips/printing.h"
#include "finance/slips/registration.h"
#include "maintenance/console/interpreter.h"
#include "menus/console_procedures.h"
#include "platform/base/content_digest.h"
#include "platform/base/format.h"
#include "reports/cost_centre.h"
#include "soak/desk.h"
#include "soak/name_tries.h"

namespace orvak::soak::names {
namespace {

using tables::Row;

/// The title that the slips register, of the customer that the set names' order sells to.
constexpr char slipTitle[] = "0045871/01";
constexpr char slipCustomer[] = "0100001";

/// What a planted name must leave of the table that it leads to: its bytes, where the job does not write the table
/// itself, and otherwise its rows.
struct Victim {
    std::string digest;
    std::optional<std::size_t> rows;
};

Victim victimOf(const common::Station& station, const tables::TableDef& table) {
    Victim victim;
    // Opened first: an opening may seal the table anew.
    if (const Result<tables::Table> opened = station.file(table).tryOpen()) victim.rows = opened->rows().count();
    ContentDigest digest;
    digest.add(station.files().read(station.file(table).path()));
    victim.digest = digest.finish();
    return victim;
}

/// The work tables that every start makes afresh.
std::vector<std::string> workTables() {
    std::vector<std::string> names;
    for (const tables::TableDef* table : data::allTables()) {
        if (table->rebuild.when == tables::RebuildRule::When::always && table->rebuild.empty &&
            table->folder == tables::Folder::company && !table->perWorkstation) {
            names.push_back(std::string{table->file} + ".dbf");
        }
    }
    return names;
}

/// Presses Enter on each field of a report's screen, which runs it as the last is left.
bool enterEachField(const forms::Snapshot& top, forms::Autopilot& pilot, int& entered) {
    if (top.kind != forms::Snapshot::Kind::screen || entered >= 6) return false;
    ++entered;
    pilot.press({forms::Key::enter});
    return true;
}

}  // namespace

void prepareLinkWrites(const common::Station& station) {
    station.open(data::tbpag::table).append(station.open(data::tbpag::table).blank().set(data::tbpag::codigo, "B"));
    tables::Table assignors = station.open(data::cedente::table);
    assignors.append(assignors.blank()
                         .set(data::cedente::ccodigo, "01")
                         .set(data::cedente::ccnumero, "12345")
                         .set(data::cedente::ccontandv, "6")
                         .set(data::cedente::cconvenio, "1234512345")
                         .set(data::cedente::cccbanco, "001")
                         .set(data::cedente::ambiente, "1"));
    tables::Table titles = station.open(data::receber::table);
    titles.append(titles.blank()
                      .set(data::receber::dt_emissao, station.day())
                      .set(data::receber::numero, slipTitle)
                      .set(data::receber::dt_venc, station.day() + 5)
                      .set(data::receber::valor, Decimal{150})
                      .set(data::receber::tipo, "B")
                      .set(data::receber::codigo, slipCustomer)
                      .set(data::receber::emp, "00")
                      .set(data::receber::banco, "01"));
}

namespace {

/// One job with its name planted.
void tryJob(Desk& desk, std::string_view job, std::mt19937& random, Findings& found) {
    common::Station& station = desk.station();
    const os::FileSystem& files = desk.files();
    const os::Path data = station.folders().company;
    const bool hard = random() % 2 == 0;

    // Where the job writes, and the table of ours that the name is made to lead to.
    os::Path planted;
    const tables::TableDef* victim = pick(std::array{&data::estoque::table, &data::cliente::table}, random);
    if (job == "return") {
        planted = finance::slips::returnFolder(station) / pick(std::array{"RET1.TXT", "RET2.TXT", "RET3.TXT"}, random);
        if (random() % 3 == 0) victim = &data::config::table;
    } else if (job == "costcentre") {
        planted = "C:\\LER\\teste";
    } else if (job == "registration" || job == "printbatch") {
        planted = finance::slips::slipFolder(station) / (job == "registration" ? "incluibol.txt" : "lotelist.txt");
    } else if (job == "start") {
        planted = data / pick(workTables(), random);
    } else {
        const std::vector<os::Path> indexes = files.list(data / "*.idx");
        planted = indexes.at(random() % indexes.size());
        if (random() % 2 == 0) victim = &data::receber::table;
    }
    const os::Path target = station.file(*victim).path();
    // Taken before the name is planted: a table of two names in our folders may not be written by either.
    const Victim before = victimOf(station, *victim);
    files.remove(planted);
    link(files, planted, target, hard);
    const std::string tried = format("{} with {} {} {}", job, planted, hard ? "a hard link to" : "a link to", target);

    maintenance::Interpreter console{station, menus::consoleProcedures()};
    int entered = 0;
    const auto none = [](const forms::Snapshot&, forms::Autopilot&) { return false; };
    const auto reportFields = [&](const forms::Snapshot& top, forms::Autopilot& pilot) {
        return enterEachField(top, pilot, entered);
    };
    bool given = false;
    const auto returnFile = [&](const forms::Snapshot& top, forms::Autopilot& pilot) {
        if (given || top.kind != forms::Snapshot::Kind::screen) return false;
        pilot.press(forms::keysOf((returnsFolder / "BANCO.RET").text()));
        pilot.press({forms::Key::enter});
        given = true;
        return true;
    };
    Desk::Shown shown;
    if (job == "return") {
        shown = desk.work([&] { static_cast<void>(console.run("DO uploadret")); }, returnFile);
    } else if (job == "costcentre") {
        shown = desk.work([&] { reports::showCostCentre(station); }, reportFields);
    } else if (job == "registration" || job == "printbatch") {
        shown = desk.work(
            [&] {
                const Row title = *station.open(data::receber::table).find(data::receber::byNumero, {slipTitle});
                if (job == "printbatch") {
                    static_cast<void>(finance::slips::requestPrintBatch(station, slipCustomer, slipTitle));
                    return;
                }
                const Row payer =
                    *station.open(data::cliente::table).find(data::cliente::byCodigo, {std::string{slipCustomer}});
                static_cast<void>(finance::slips::registerSlip(station, title, payer));
            },
            none);
    } else if (job == "start") {
        shown = desk.work([&] { common::prepareTables(station); }, none);
    } else {
        shown = desk.work([&] { static_cast<void>(console.run("DO INDEXA")); }, none);
    }
    // A refusal is the job's to tell; what matters here is what became of our table.
    if (!shown.failure.empty() && !contains(shown.failure, planted.name())) {
        found.faults.push_back(format("{}: {}", tried, shown.failure.substr(0, 300)));
    }
    // Taken once the name is the job's own again, or gone where the job refused it.
    if (!files.isPlainFile(planted)) files.remove(planted);
    const Victim after = victimOf(station, *victim);
    const bool writesTheTable = job == "start" || job == "reindex";
    if (!after.rows || after.rows != before.rows || (!writesTheTable && after.digest != before.digest)) {
        found.faults.push_back(format("{}: the table was written through the name", tried));
    }
    found.outcomes.push_back(format("{}.{}", job, files.isPlainFile(planted) ? "replaced" : "refused"));
}

}  // namespace

void tryWritesThroughLinks(const Places& places, std::mt19937& random, Findings& found) {
    Desk desk{places.work};
    std::array jobs{"return", "costcentre", "registration", "printbatch", "start", "reindex"};
    std::ranges::shuffle(jobs, random);
    for (const std::string_view job : jobs) tryJob(desk, job, random, found);
}

}  // namespace orvak::soak::names
