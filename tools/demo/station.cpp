#include "demo/station.h"

#include <filesystem>

#include "common/installation/company_list.h"
#include "common/installation/preparation.h"
#include "data/tables/cest.h"
#include "data/tables/config.h"
#include "data/tables/email.h"
#include "data/tables/impaprox.h"
#include "data/tables/ncm.h"
#include "data/tables/pastatr.h"
#include "data/tables/ufaliq.h"
#include "data/tables/unidade.h"
#include "demo/print_batches.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/automation.h"
#include "platform/os/file_system.h"
#include "platform/os/shell.h"

namespace orvak::demo {
namespace {

using common::Station;
using tables::Row;
namespace config = data::config;
namespace fs = std::filesystem;

constexpr char stationsFolder[] = "stations";
constexpr int firstTerminal = 2;
constexpr int lastTerminal = 99;

Row firstRowOf(const os::FileSystem& files, const os::Path& folder, const tables::TableDef& table) {
    return tables::TableFile{files, folder, table}.open().rows().first().value();
}

/// What each PC keeps of its own is set up as on the first, but for its number; its sender's folders are its own.
void takeSettingsOf(Station& station, const os::FileSystem& first, const os::Path& firstFolder,
                    const std::string& terminal) {
    const Row settings = firstRowOf(first, firstFolder, config::table);
    station.change(config::table, [&](Row& row) {
        row.copyFrom(settings).set(config::nterminal, terminal).set(config::computador, terminal);
    });
    const Row mail = firstRowOf(first, firstFolder, data::email::table);
    station.change(data::email::table, [&](Row& row) { row.copyFrom(mail); });
    for (const tables::TextField* folder : {&config::enviorp, &config::retornorp, &config::assinado}) {
        if (!isBlank(settings[*folder])) station.files().makeFolder(os::Path{trim(settings[*folder])});
    }
    const os::Path switches = station.folders().company / "CONFIG.INI";
    station.files().write(switches, first.read(firstFolder / "CONFIG.INI"));
    station.readSwitches();
}

/// The lists of its company folder that the installer fills in on the first computer: each PC keeps its own copy, so
/// that a product of a unit that the first one added is saved at every station.
constexpr const tables::TableDef* installedLists[] = {&data::unidade::table, &data::ufaliq::table, &data::ncm::table,
                                                      &data::cest::table, &data::impaprox::table};

void takeListsOf(const Station& station, const os::FileSystem& first, const os::Path& firstFolder) {
    for (const tables::TableDef* list : installedLists) {
        const tables::TableFile from{first, firstFolder, *list};
        if (!from.exists()) continue;
        tables::Table own = station.file(*list).create();
        own.appendAll(from.open().rows());
        own.reindex();
    }
}

/// A link that the station's drives follow to the first computer's, made relative so that the folders may move.
/// Stations made at once each make the share's link: one that is there already and leads to the same folder is it.
void link(const fs::path& from, const fs::path& to) {
    fs::create_directories(from.parent_path());
    const fs::path target = fs::relative(to, from.parent_path());
    std::error_code failed;
    fs::create_directory_symlink(target, from, failed);
    std::error_code unreadable;  // a link that leads nowhere is not the one wanted
    if (failed && !fs::equivalent(from, to, unreadable)) {
        throw fs::filesystem_error{"cannot link a station's drive", target, from, failed};
    }
}

/// Held while the computer `name` is made, so that two scripts that name it at once make it once, with one number.
/// The lock ends with the process, so that a computer stopped half-way is made again.
os::File holdMaking(const os::FileSystem& first, const std::string& name) {
    os::File making = first.open(first.home() / format("station-{}.lock", name), os::OpenMode::openOrCreate);
    making.lock({}, os::LockMode::exclusive);
    return making;
}

/// Takes the lowest number that no station has. A folder for each number taken keeps two stations made at once from
/// taking the same.
std::string takeTerminalNumber(const fs::path& stations) {
    const fs::path taken = stations / ".terminals";
    fs::create_directories(taken);
    for (int number = firstTerminal; number <= lastTerminal; ++number) {
        const std::string terminal = format("{:02}", number);
        if (fs::create_directory(taken / terminal)) return terminal;
    }
    throw std::runtime_error{"an installation has at most 99 terminals"};
}

}  // namespace

Result<void> installStation(const common::Devices& devices, const os::FileSystem& first, const std::string& terminal) {
    if (tables::TableFile{devices.files, devices.files.home(), data::pastatr::table}.exists()) {
        return refusal("there is an installation in that folder already");
    }
    const common::Company server = common::listCompanies(first).front();
    common::prepareProgramFolder(devices.files, devices.clock.today());
    Station{devices, common::listCompanies(devices.files).front()}.change(data::pastatr::table, [&](Row& row) {
        row.set(data::pastatr::nomeemp, server.name).set(data::pastatr::rede, networkFolder);
    });

    Station station{devices, common::listCompanies(devices.files).front()};
    prepareCompanyFolder(station);
    prepareTables(station);
    takeSettingsOf(station, first, server.folder, terminal);
    takeListsOf(station, first, server.folder);
    prepareMonthFolders(station);
    installPrintStandIns(station);
    return {};
}

std::string stationRoot(const std::string& root, const std::string& name) {
    return (fs::absolute(root) / stationsFolder / name).string();
}

Result<std::string> installStationIn(const std::string& root, const std::string& name, const DateTime& now) {
    if (!os::isPlainName(name)) return refusal("a computer's name must be a plain name: " + name);
    const os::FileSystem first{fs::absolute(root).string()};
    const std::string own = stationRoot(root, name);
    const os::File making = holdMaking(first, name);
    if (fs::is_directory(own)) return own;

    const std::string terminal = takeTerminalNumber(fs::absolute(root) / stationsFolder);
    const fs::path share = fs::path{first.nativePath(os::Path{networkFolder})};
    link(share, first.nativePath(common::listCompanies(first).front().folder));
    // Made aside, so that a station stopped half-way is made again whole.
    const std::string building = own + ".new";
    fs::remove_all(building);
    fs::create_directories(building);
    const fs::path shares = fs::path{first.root()} / *share.lexically_relative(first.root()).begin();
    link(fs::path{building} / shares.filename(), shares);

    os::FileSystem files{building};
    const ManualClock clock{now};
    const auto shell = os::systemShell(files);
    const auto automation = os::systemAutomation();
    if (const auto made = installStation({files, clock, *shell, *automation}, first, terminal); !made)
        return made.error();
    fs::rename(building, own);
    return own;
}

}  // namespace orvak::demo
