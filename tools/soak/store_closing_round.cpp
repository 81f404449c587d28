#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "common/access/permissions.h"
#include "common/installation/company_list.h"
#include "common/stock/movement_sum.h"
#include "data/seeds.h"
#include "data/tables/cliente.h"
#include "data/tables/entra.h"
#include "data/tables/filial.h"
#include "data/tables/mensagem.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "data/tables/segfech.h"
#include "demo/installation.h"
#include "demo/records.h"
#include "drive/unattended_shell.h"
#include "exchange/closing/closing_members.h"
#include "exchange/closing/store_closing.h"
#include "exchange/closing/weekday_copy.h"
#include "exchange/table_moves.h"
#include "maintenance/console/interpreter.h"
#include "menus/console_procedures.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/autopilot.h"
#include "platform/os/automation.h"
#include "soak/inspection.h"
#include "soak/journal_spoiling.h"
#include "soak/kills.h"
#include "soak/leftovers.h"
#include "soak/rounds.h"
#include "soak/store_closing_day.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;

constexpr int salesOfTheDay = 24;
constexpr int productCount = 6;
constexpr int entriesOfTheDay = 6;
constexpr char reportedClosed[] = "closed";

struct Places {
    std::string pristine;
    std::string work;
    std::string faults;
    /// The installation as a whole closing leaves it.
    std::string whole;
    /// A full disk fails the closing without killing it: the closing itself must have put the day back.
    bool stoppedByAFullDisk = false;
};

}  // namespace

exchange::ClosingName closingOf(const common::Station& station) {
    return {.day = station.day(), .terminal = station.terminal(), .number = ""};
}

namespace {

os::Path weekdayFolderOf(const common::Station& station) {
    return exchange::WeekdayCopy::folderOf(station.folders().company, station.day());
}

/// What the closing of the same weekday a week ago left: a copy of every table and memo file as they were then.
void copyLastWeek(const common::Station& station) {
    const os::Path folder = weekdayFolderOf(station);
    station.files().makeFolder(folder);
    for (const char* pattern : {"*.dbf", "*.fpt"}) {
        for (const os::Path& file : station.files().list(station.folders().company / pattern)) {
            station.files().copy(file, folder / file.name());
        }
    }
}

}  // namespace

void prepareClosingDay(const std::string& root) {
    demo::installIn(root, {}, {}, SystemClock{}.now()).orThrow();
    Inspection inspection{root};
    common::Station& station = inspection.station();
    copyLastWeek(station);
    const demo::SaleWriter writer{station};
    for (int sale = 0; sale < salesOfTheDay; ++sale) {
        const demo::Sale made{
            .items = {{.codigo = format("100{}", 1 + sale % productCount), .quantidade = 1 + sale % 3},
                      {.codigo = format("100{}", 1 + (sale + 1) % productCount), .quantidade = 1}}};
        demo::SaleRows rows = writer.rowsOf("01" + zeroPadded(sale + 1, 5), made);
        if (sale == 0) rows.header.set(data::notasaid::tipo1, "P");
        station.open(data::notasaid::table).append(rows.header);
        station.open(data::saida::table).appendAll(rows.items);
        station.open(data::receber::table).append(rows.title);
    }
    std::string entries = "emp|codigo|n_fiscal|quant_e|dataen\n";
    for (int entry = 1; entry <= entriesOfTheDay; ++entry) {
        entries += format("{}|100{}|00070{}|{}|{}\n", station.emp(), entry, entry, 10 + entry, station.day().ymd());
    }
    station.open(data::entra::table).appendAll(data::parseRows(data::entra::table, entries));
    station.change(data::cliente::table, [](tables::Row& customer) { customer.set(data::cliente::ocorre, "NOVO"); });
    // A message that the closing report listed, which the closing marks.
    station.open(data::mensagem::table)
        .appendAll(data::parseRows(data::mensagem::table, "numero|ativa|mensagem\n1|F|listada no fechamento\n"));
    const exchange::ClosingName name = closingOf(station);
    station.files().write(station.folders().company / name.printedReport(), "FECHAMENTO\r\n");
    tables::Table log = station.open(data::segfech::table);
    log.append(log.blank().set(data::segfech::data, station.day()).set(data::segfech::descricao, "NAO COMPLETOU "));
}

namespace {

/// The closing as the cash closing runs it, reported done once it has answered.
void closeAndReport(common::Station& station, const DoneBook& done) {
    exchange::runStoreClosing(station, closingOf(station)).orThrow();
    done.record(reportedClosed);
}

/// What the closing moves: the counter, the rows of the movement tables, whether the archive and the second copy of
/// its notes are there, and every product's balance, which it keeps.
struct Closed {
    int sequence = 0;
    std::string rows;
    bool archived = false;
    std::string balances;

    friend bool operator==(const Closed&, const Closed&) = default;
};

Closed closedIn(common::Station& station) {
    Closed closed;
    closed.sequence = station.filial()[data::filial::rz].toInt();
    const tables::Table entries = station.open(data::entra::table);
    const tables::Table items = station.open(data::saida::table);
    closed.rows = format("{}/{}/{}/{}", station.open(data::notasaid::table).rows().count(), items.rows().count(),
                         station.open(data::receber::table).rows().count(), entries.rows().count());
    const exchange::ClosingName name = closingOf(station);
    closed.archived =
        station.files().exists(exchange::exchangeFolder / name.archive()) ||
        station.files().exists(exchange::secondCopyFolder(station) / (name.member(exchange::notesMember) + ".dbf"));
    const common::MovementSums sums = common::sumMovements(
        entries, items, common::GoodsLines::of(station.file(data::notasaid::table)), {.company = station.emp()});
    for (int product = 1; product <= productCount; ++product) {
        closed.balances += sums.balanceOf(format("100{}", product)).toString() + ",";
    }
    return closed;
}

std::string toString(const Closed& closed) {
    return format("{} {} {} {}", closed.sequence, closed.rows, closed.archived ? 1 : 0, closed.balances);
}

Closed parsed(const std::string& line) {
    Closed closed;
    int archived = 0;
    std::istringstream{line} >> closed.sequence >> closed.rows >> archived >> closed.balances;
    closed.archived = archived != 0;
    return closed;
}

/// The data folder, last week's copy among it, and `C:\LER`, relative to the installation's root: what a closing put
/// back leaves as it found it, to the last file.
std::vector<fs::path> foldersPutBack(const common::Station& station) {
    const os::FileSystem& files = station.files();
    std::vector<fs::path> folders;
    for (const os::Path& folder : {station.folders().company, exchange::exchangeFolder})
        folders.push_back(fs::path{files.nativePath(folder)}.lexically_relative(files.root()));
    return folders;
}

/// The files of those folders under `work` that differ from the same under `pristine`.
std::vector<std::string> changedFolders(const common::Station& station, const std::string& work,
                                        const std::string& pristine) {
    std::vector<std::string> changed;
    for (const fs::path& folder : foldersPutBack(station)) {
        for (const std::string& file : changedFiles(work / folder, pristine / folder))
            changed.push_back((folder / file).string());
    }
    return changed;
}

/// Numbers of the day that no closing is filed under: the console's closing refuses each and changes nothing.
constexpr std::array refusedNumbers{"*", "?", "6", "0", "A"};

/// Types `number` into the support console's `DO FECHA` in the installation under `root`, as support would, and
/// answers the message that the closing shows.
std::string closeFromTheConsole(const std::string& root, const std::string& number) {
    os::FileSystem files = drivesAt(root);
    const SystemClock clock;
    std::ostringstream opened;
    drive::UnattendedShell shell{files, opened};
    const std::unique_ptr<os::Automation> automation = os::systemAutomation();
    forms::Desktop desktop;
    forms::Autopilot pilot{desktop};
    common::Station station{{files, clock, shell, *automation, &desktop}, common::listCompanies(files).front()};
    station.readSwitches();
    station.admit({demo::userName, demo::userCode}, common::Permissions{});
    maintenance::Interpreter console{station, menus::consoleProcedures()};
    pilot.start([&] { static_cast<void>(console.run("DO FECHA")); });
    if (pilot.snapshot().id != "argumentos") throw std::runtime_error{"DO FECHA asks for no number"};
    pilot.press(forms::keysOf(number));
    pilot.click("Executar");
    const std::string told = pilot.snapshot().message;
    while (pilot.running()) pilot.press({forms::Key::enter});
    return told;
}

/// Hands each of them to the console in a fresh copy of the day, which must refuse it and change nothing; answers how
/// many it refused.
long long refusedFromTheConsole(const Places& places) {
    freshCopy(places.pristine, places.work);
    Inspection inspection{places.work};
    long long refused = 0;
    for (const char* number : refusedNumbers) {
        const std::string told = closeFromTheConsole(places.work, number);
        if (told.find("(vazio, ou 1 a 5)") == std::string::npos)
            throw std::runtime_error{format("DO FECHA \"{}\" told: {}", number, told)};
        const std::vector<std::string> changed = changedFolders(inspection.station(), places.work, places.pristine);
        if (!changed.empty()) throw std::runtime_error{format("DO FECHA \"{}\" changed {}", number, changed.front())};
        ++refused;
    }
    return refused;
}

/// After the restart, which puts back a closing cut short, the day is closed whole, as it must be once the closing
/// was reported done, or it is as it was, with no archive, and closes whole now; no balance moves either way.
std::vector<std::string> judge(const Places& places, const std::string& work, const Closed& before, const Closed& after,
                               const std::vector<std::string>& done) {
    Inspection inspection{work};
    common::Station& station = inspection.station();
    const os::Path list = station.folders().company / "FECHANDO" / "ARQUIVOS.TXT";
    const auto putBack = [&] { exchange::recoverStoreClosing(station); };
    if (auto spoilt = spoiltJournalFaults(work, station.files(), list, putBack); !spoilt.empty()) return spoilt;
    if (!places.stoppedByAFullDisk && !exchange::recoverStoreClosing(station)) {
        const bool cutShort = station.files().exists(station.folders().company / "FECHANDO");
        if (cutShort) return {"the restart does not put back the closing cut short"};
    }
    inspection.checkTables(places.pristine);
    std::vector<std::string> faults = inspection.faults;
    for (const std::string& stray : strayFiles(work, {places.pristine, places.whole}))
        faults.push_back("left behind: " + stray);
    const Closed found = closedIn(station);
    if (found == after) return faults;
    // A closing put back keeps last week's copy of the weekday as it was.
    const fs::path weekday =
        fs::path{station.files().nativePath(weekdayFolderOf(station))}.lexically_relative(station.files().root());
    for (const std::string& changed : changedFiles(work / weekday, places.pristine / weekday))
        faults.push_back("last week's copy changed: " + changed);
    if (DoneBook::holds(done, reportedClosed)) {
        faults.push_back("the closing reported done is lost (counter rows archive balances): " + toString(found));
        return faults;
    }
    if (found != before) {
        faults.push_back("half a closing (counter rows archive balances): " + toString(found));
        return faults;
    }
    // The messages that the closing marks among them.
    for (const std::string& changed : changedFolders(station, work, places.pristine))
        faults.push_back("changed by the closing put back: " + changed);
    const Result<int> again = exchange::runStoreClosing(station, closingOf(station));
    if (!again) {
        faults.push_back("the closing cannot be run again: " + again.error().message());
    } else if (closedIn(station) != after) {
        faults.push_back("the closing run again is not whole: " + toString(closedIn(station)));
    }
    return faults;
}

/// What the tables hold before the closing and after a whole one.
std::pair<Closed, Closed> endsOf(const Places& places) {
    const auto texts = textsAtEnds(
        places.pristine, places.work, places.faults,
        [](common::Station& station) { exchange::runStoreClosing(station, closingOf(station)).orThrow(); },
        [](common::Station& station) { return toString(closedIn(station)); }, "the store closing does not run");
    freshCopy(places.work, places.whole);
    const Closed ends[2] = {parsed(texts.first), parsed(texts.second)};
    if (ends[0].sequence != 0 || ends[1].sequence != 1) throw std::runtime_error{"the store closing closes nothing"};
    if (ends[0].balances != ends[1].balances) throw std::runtime_error{"the store closing changes the balances"};
    return {ends[0], ends[1]};
}

}  // namespace

Counts storeClosingRound(const std::string& folder, int points, unsigned seed, Stop stop, int jobs) {
    const Places places{folder + "/pristine", folder + "/work", folder + "/faults", folder + "/whole",
                        stop == Stop::diskFull};
    Counts counts = killBetweenEnds({"store-closing", folder, closeAndReport, {}, stop, jobs}, places,
                                    prepareClosingDay, endsOf, judge, points, seed);
    counts[std::string{stop == Stop::diskFull ? "full." : ""} + "store-closing.console_refusals"] =
        refusedFromTheConsole(places);
    return counts;
}

}  // namespace orvak::soak
