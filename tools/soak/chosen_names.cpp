#include "soak/chosen_names.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "common/installation/company_list.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/forneced.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "demo/records.h"
#include "drive/cashier.h"
#include "exchange/closing/closing_read.h"
#include "exchange/closing/store_closing.h"
#include "exchange/table_moves.h"
#include "maintenance/support/installation_merge.h"
#include "platform/archive/zip.h"
#include "platform/base/content_digest.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/children.h"
#include "soak/inspection.h"
#include "soak/name_tries.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;
using tables::Row;
using namespace names;

/// A job that takes longer than this on a try counts as a hang.
constexpr unsigned hangSeconds = 120;
/// The kinds whose folder comes from a setting.
constexpr std::array<std::string_view, 4> setFolderJobs{"ordertransfer", "chooser", "notetransfer", "reception"};
constexpr std::array kinds{"archives",  "closingread",  "company",      "computador",   "return",       "ordertransfer",
                           "chooser",   "notetransfer", "reception",    "backupname",   "branchupdate", "senderfolder",
                           "peersweep", "foreigntable", "mergeputaway", "windowsnames", "linkwrites"};

// ---- Hostile names, drawn from the seed.

/// The stem of an archive's name: a device, with or without a blank, an extension or a digit; one that begins with a
/// blank; a long one; or one that only looks odd (dots, blanks within, accents).
std::string archiveStem(std::mt19937& random) {
    static constexpr std::array devices{"CON", "PRN", "AUX", "NUL", "COM", "LPT"};
    static constexpr std::array odd{"..", ".", "a.", "x ", "ação", "LOJA 2", "a..b", "A"};
    switch (random() % 4) {
        case 0: {
            std::string stem = pick(devices, random);
            if (stem == "COM" || stem == "LPT") stem += static_cast<char>('1' + random() % 9);
            if (random() % 3 == 0) stem += " ";
            if (random() % 3 == 0) stem += ".txt";
            return randomCase(stem, random);
        }
        case 1:
            return " " + std::string{pick(odd, random)};
        case 2:
            return std::string(200 + random() % 51, static_cast<char>('A' + random() % 26));
        default:
            return pick(odd, random);
    }
}

// ---- The installation that every try copies.

exchange::ClosingName closingOf(const common::Station& station) {
    return {.day = station.day(), .terminal = station.terminal(), .number = ""};
}

/// A head office with a store's closing in `C:\LER`, and the support's central tables.
void prepare(const std::string& folder, const Places& places) {
    const std::string store = folder + "/store";
    demo::installIn(store, {}, {}, SystemClock{}.now()).orThrow();
    demo::installIn(places.pristine, {}, {}, SystemClock{}.now()).orThrow();
    Ending prepared = inChild([&] {
        Inspection shop{store};
        common::Station& station = shop.station();
        {
            // The writer's tables close before the closing, which wants them all.
            const demo::SaleWriter writer{station};
            for (int sale = 0; sale < 2; ++sale) {
                demo::SaleRows rows =
                    writer.rowsOf("02" + zeroPadded(sale + 1, 5), {.items = {{.codigo = "1001", .quantidade = 1}}});
                station.open(data::notasaid::table).append(rows.header);
                station.open(data::saida::table).appendAll(rows.items);
                station.open(data::receber::table).append(rows.title);
            }
        }
        const exchange::ClosingName name = closingOf(station);
        station.files().write(station.folders().company / name.printedReport(), "FECHAMENTO\r\n");
        exchange::runStoreClosing(station, name).orThrow();
        const std::string archive = station.files().read(exchange::exchangeFolder / name.archive());

        const os::FileSystem office = drivesAt(places.pristine);
        office.makeFolder(exchange::exchangeFolder);
        office.write(exchange::exchangeFolder / name.archive(), archive);
        const maintenance::MergeFolders merge;
        office.makeFolder(merge.central);
        static_cast<void>(tables::TableFile{office, merge.central, data::cliente::table}.create());
        static_cast<void>(tables::TableFile{office, merge.central, data::forneced::table}.create());
    });
    fs::remove_all(store);
    if (!prepared.killed && prepared.code == 0) prepared = inChild([&] { prepareSetNames(places.pristine); });
    if (prepared.killed || prepared.code != 0) throw std::runtime_error{"the names family cannot prepare its shop"};
}

// ---- The jobs, each in a child that writes its faults to the outcome.

/// `DO IMPZIP` over hostile archives beside a plain one, with archives of their names kept from before: each archive
/// is merged and kept whole in the merged folder, or it is neither merged nor moved and a line says why; a second run
/// merges nothing; a device's name is never kept. Only the central tables and the incoming archives change.
void tryArchives(const Places& places, std::mt19937& random, Findings& found) {
    const os::FileSystem files = drivesAt(places.work);
    const maintenance::MergeFolders folders;
    files.makeFolder(folders.incoming);
    files.makeFolder(folders.merged);
    std::map<std::string, std::string> sent{{"LOJA1.ZIP", "CLIENTE 0"}};
    for (int archive = 1; archive <= 6; ++archive) {
        sent.emplace(archiveStem(random) + pick(std::array{".ZIP", ".zip"}, random), format("CLIENTE {}", archive));
    }
    for (const auto& [name, customer] : sent) sendArchive(files, folders.incoming, name, customer);
    // Archives of earlier runs, under the names of some that arrive now and of the names beside them.
    for (const auto& [name, customer] : sent) {
        if (random() % 2 != 0 || !os::isPlainName(name)) continue;
        files.write(folders.merged / randomCase(name, random), "an archive of an earlier run");
        const os::Path arriving{name};
        // Linux holds no name of more than 255 bytes.
        if (random() % 2 == 0 && name.size() + 2 <= 255) {
            files.write(folders.merged / (arriving.stem() + "~2" + arriving.extension()), "also");
        }
    }
    // A folder of the name that the merge unpacks into, which is not the merge's.
    const os::Path unpackedBefore = folders.incoming / "~unpacked";
    files.makeFolder(unpackedBefore);
    files.write(unpackedBefore / "cliente.dbf", "kept by the user");
    const fs::path incoming = files.nativePath(folders.incoming);
    std::map<std::string, std::string> bytes;
    for (const auto& [name, customer] : sent) bytes[name] = contentsOf(incoming / name);
    const Prints mergedBefore = printsUnder(files.nativePath(folders.merged));
    const Prints before = printsUnder(places.work);

    std::vector<std::string> shown;
    maintenance::mergeInstallations(files, folders, [&](const std::string& line) { shown.push_back(line); });
    const std::vector<std::string> customers = centralCustomers(files, folders.central);
    const Prints mergedAfter = printsUnder(files.nativePath(folders.merged));
    for (const auto& [name, customer] : sent) {
        const bool merged = std::ranges::find(customers, customer) != customers.end();
        const bool kept = fs::exists(fs::symlink_status(incoming / name));
        ContentDigest digest;
        digest.add(bytes[name]);
        const std::string print = digest.finish();
        const bool copied = std::ranges::any_of(mergedAfter, [&](const auto& file) {
            return file.second.digest == print && !mergedBefore.contains(file.first);
        });
        const bool told = std::ranges::any_of(shown, [&](const std::string& line) {
            return line.starts_with(name + ": ") && !contains(line, "cópia não conferiu");
        });
        if (merged && (kept || !copied)) found.faults.push_back(format("\"{}\" was merged but not kept apart", name));
        if (!merged && !(kept && told && contentsOf(incoming / name) == bytes[name])) {
            found.faults.push_back(format("\"{}\" was neither merged nor kept with a word", name));
        }
        found.outcomes.emplace_back(merged ? "merged" : "kept");
        if (merged && os::isDeviceName(name)) found.faults.push_back(format("\"{}\" was merged under a device", name));
    }
    if (files.read(unpackedBefore / "cliente.dbf") != "kept by the user") {
        found.faults.push_back("the merge emptied a folder that it did not make");
    }
    const std::size_t once = customers.size();
    if (maintenance::mergeInstallations(files, folders, [](const std::string&) {}) != 0 ||
        centralCustomers(files, folders.central).size() != once) {
        found.faults.push_back("a second run merged again");
    }
    judgeOthers(before, printsUnder(places.work),
                {placeOf(files, places.work, folders.central), placeOf(files, places.work, folders.incoming)},
                found.faults);
}

/// A store's closing read beside a folder of its archive's name that the user keeps, the archive whole, cut or
/// garbled, or under a name that leads elsewhere: that folder keeps all that it holds, and the read leaves no folder of
/// its own behind. Only the company's tables change.
void tryClosingRead(const Places& places, std::mt19937& random, Findings& found) {
    Inspection office{places.work};
    common::Station& station = office.station();
    const os::FileSystem& files = station.files();
    const exchange::ClosingName name = closingOf(station);
    os::Path archive = exchange::exchangeFolder / name.archive();
    const std::string good = files.read(archive);
    const os::Path theirs = exchange::exchangeFolder / randomCase(os::Path{name.archive()}.stem(), random);
    files.makeFolder(theirs / "fotos");
    files.write(theirs / "notas.txt", std::string(random() % 4000, 'n'));
    files.write(theirs / "fotos" / format("{}.jpg", random() % 100), "a photo");
    switch (random() % 4) {
        case 1:
            files.write(archive, good.substr(0, random() % good.size()));
            break;
        case 2: {
            std::string garbled = good;
            garbled[random() % garbled.size()] ^= static_cast<char>(1 + random() % 255);
            files.write(archive, garbled);
            break;
        }
        case 3: {
            static constexpr std::array elsewhere{"..", ".", "CON", "x.", "x ", ". ."};
            const std::string other = std::string{pick(elsewhere, random)} + ".ZIP";
            fs::copy_file(files.nativePath(archive), fs::path{files.nativePath(exchange::exchangeFolder)} / other,
                          fs::copy_options::overwrite_existing);
            // Spelt out as the user types it: a join refuses such names.
            archive = os::Path{exchange::exchangeFolder.text() + "\\" + other};
            break;
        }
        default:
            break;
    }
    const std::vector<std::string> own{placeOf(files, places.work, station.folders().company),
                                       placeOf(files, places.work, station.folders().network)};
    const std::vector<os::Path> foldersBefore = files.listFolders(exchange::exchangeFolder / "*");
    const Prints before = printsUnder(places.work);

    const exchange::ReadQuestions agree{.customerNames = [](const std::string&) { return true; }};
    const Result<exchange::ClosingRead> read = exchange::readStoreClosing(station, name, archive, agree);
    found.outcomes.emplace_back(read ? "read" : "refused");
    if (!read && read.error().message().empty()) found.faults.push_back("a read refused without a word");
    judgeOthers(before, printsUnder(places.work), own, found.faults);
    if (files.listFolders(exchange::exchangeFolder / "*") != foldersBefore) {
        found.faults.push_back("the read left a folder");
    }
}

/// The listed company's folder, written otherwise.
std::string otherSpelling(const os::Path& folder, std::mt19937& random) {
    std::string text = randomCase(folder.text(), random);
    switch (random() % 4) {
        case 0:
            return text + "\\.";
        case 1:
            return text + pick(std::array{"\\", "\\\\", "\\.\\"}, random);
        case 2: {
            const std::size_t cut = text.rfind('\\');
            return text.substr(0, cut) + "\\nfe\\.." + text.substr(cut);
        }
        default:
            return replaceAll(text, "\\", pick(std::array{"/", "\\.\\", "\\\\"}, random));
    }
}

/// A second company on the first one's folder, however written or reached by a link: it is refused, and no file
/// changes.
void tryCompany(const Places& places, std::mt19937& random, Findings& found) {
    const os::FileSystem files = drivesAt(places.work);
    const os::Path listed = common::listCompanies(files).at(0).folder;
    std::string folder = otherSpelling(listed, random);
    if (random() % 5 == 0) {
        folder = format("D:\\atalho{}", random() % 100);
        fs::create_directories(fs::path{files.nativePath("D:\\")});
        fs::create_directory_symlink(files.nativePath(listed), files.nativePath(folder));
    }
    found.outcomes.emplace_back(folder.starts_with("D:") ? "link" : "spelling");
    const Prints before = printsUnder(places.work);
    if (common::addCompany(files, {"SEGUNDA", folder})) {
        found.faults.push_back(format("{} was taken for a new folder", folder));
    }
    judgeOthers(before, printsUnder(places.work), {}, found.faults);
}

/// A workstation's number that can make no file's name: the start names the setting and the file that keeps it, and
/// ends before the login, having changed no file.
void tryWorkstationNumber(const Places& places, std::mt19937& random, Findings& found) {
    static constexpr std::string_view forbidden = "\\/:*?\"<>|";
    std::string number(1, forbidden[random() % forbidden.size()]);
    if (random() % 2 == 0) number.insert(random() % 2, 1, pick(std::array{'.', '1', 'a', ' '}, random));
    os::Path settings;
    {
        Inspection office{places.work};
        office.station().change(data::config::table, [&](Row& row) { row.set(data::config::computador, number); });
        settings = office.station().file(data::config::table).path();
        number = trim(office.station().config()[data::config::computador]);
    }
    const Prints before = printsUnder(places.work);
    drive::Cashier cashier{places.work};
    try {
        cashier.start();
        found.faults.push_back(format("the start on the number \"{}\" reached the login", number));
    } catch (const forms::AutopilotError&) {
        // It ended on the way, as it must.
    }
    const bool named = std::ranges::any_of(cashier.messagesOnTheWay(), [&](const std::string& message) {
        return contains(message, "computador") && contains(message, settings.text());
    });
    if (!named) found.faults.push_back(format("the start on \"{}\" did not name the setting and its file", number));
    if (cashier.pilot().running() || !cashier.pilot().exitCode()) {
        found.faults.push_back(format("the start on \"{}\" did not end", number));
    }
    judgeOthers(before, printsUnder(places.work), {}, found.faults);
}

/// A copy of the installation whose files keep their times: a table is sealed with the time of its last write, and
/// one that seems written since by another program is sealed anew at its next opening, which would count as a change.
void copyKeepingTimes(const fs::path& from, const fs::path& to) {
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    for (const auto& entry : fs::recursive_directory_iterator{from}) {
        if (!fs::is_regular_file(entry.symlink_status())) continue;
        fs::last_write_time(to / fs::relative(entry.path(), from), entry.last_write_time());
    }
}

/// Works one try in a child, and answers what it found.
Findings tryOnce(const Places& places, std::string_view kind, unsigned seed) {
    fs::remove(places.outcome);
    const Ending ending = inChild([&] {
        ::alarm(hangSeconds);
        std::mt19937 random{seed};
        Findings found;
        try {
            if (kind == "archives") tryArchives(places, random, found);
            if (kind == "closingread") tryClosingRead(places, random, found);
            if (kind == "company") tryCompany(places, random, found);
            if (kind == "computador") tryWorkstationNumber(places, random, found);
            if (kind == "return") tryChosenReturn(places, random, found);
            if (kind == "backupname") tryBackupName(places, random, found);
            if (kind == "branchupdate" || kind == "senderfolder") trySettingFolder(places, kind, random, found);
            if (kind == "peersweep") tryPeerSweep(places, random, found);
            if (kind == "foreigntable") tryForeignTable(places, random, found);
            if (kind == "mergeputaway") tryMergeThatCannotPutAway(places, random, found);
            if (kind == "windowsnames") tryNamesWindowsGivesNone(places, random, found);
            if (kind == "linkwrites") tryWritesThroughLinks(places, random, found);
            if (std::ranges::find(setFolderJobs, kind) != setFolderJobs.end())
                trySetFolder(places, kind, random, found);
        } catch (const std::exception& error) {
            found.faults.push_back(format("failed: {}", std::string{error.what()}.substr(0, 300)));
        }
        ::alarm(0);
        std::ofstream out{places.outcome};
        out << "done\n";
        for (const std::string& outcome : found.outcomes) out << "outcome " << outcome << '\n';
        for (const std::string& fault : found.faults) out << fault << '\n';
    });
    std::istringstream said{contentsOf(places.outcome)};
    Findings found;
    std::string line;
    if (!std::getline(said, line) || line != "done" || ending.killed) found.faults.push_back("crashed or hung");
    while (std::getline(said, line)) {
        if (line.starts_with("outcome ")) {
            found.outcomes.push_back(line.substr(8));
        } else {
            found.faults.push_back(line);
        }
    }
    return found;
}

}  // namespace

Counts chosenNameFamily(const std::string& folder, int tries, unsigned seed) {
    const Places places{
        .pristine = folder + "/names-pristine", .work = folder + "/names-work", .outcome = folder + "/names-outcome"};
    prepare(folder, places);
    Counts counts{{"files.names.faults", 0}};
    for (const char* kind : kinds) counts[format("files.names.{}", kind)] = 0;
    std::mt19937 random{seed};
    for (int attempt = 0; attempt < tries; ++attempt) {
        fs::remove_all(places.work);
        copyKeepingTimes(places.pristine, places.work);
        const std::string_view kind = kinds.at(static_cast<std::size_t>(attempt) % kinds.size());
        const unsigned trySeed = random();
        ++counts[format("files.names.{}", kind)];
        const auto [faults, outcomes] = tryOnce(places, kind, trySeed);
        for (const std::string& outcome : outcomes) ++counts[format("files.names.{}.{}", kind, outcome)];
        if (faults.empty()) continue;
        counts["files.names.faults"] += static_cast<long long>(faults.size());
        const std::string kept = format("{}/names-failed-{}", folder, attempt);
        fs::rename(places.work, kept);
        for (const std::string& fault : faults) std::cerr << kind << " (try seed " << trySeed << "): " << fault << '\n';
        std::cerr << "  kept in " << kept << '\n';
    }
    fs::remove_all(places.work);
    return counts;
}

}  // namespace orvak::soak
