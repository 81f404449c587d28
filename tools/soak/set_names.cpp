/*
 * Prepares an installation with something for each transfer to send, then tries jobs whose file,
 * folder or name is chosen or set by the user, often so that it leads back to the installation's
 * own files. Each try draws its case from the random source it is given, puts the setting or file
 * in place, takes prints of the tree, works the job at a desk and takes prints again. The two sets
 * of prints, with the places where the job may write, then go to the shared judges. What happened
 * is added to the findings as an outcome, and whatever broke the expectation for that case as a
 * fault.
 */
#include <algorithm>
#include <array>
#include <sstream>

#include "common/access/permissions.h"
#include "common/installation/company_list.h"
#include "common/settings/installation_settings.h"
#include "data/tables/apagar.h"
#include "data/tables/cad_cli.h"
#include "data/tables/cliente.h"
#include "data/tables/config.h"
#include "data/tables/entra.h"
#include "data/tables/nfiscal.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "demo/installation.h"
#include "demo/records.h"
#include "drive/unattended_shell.h"
#include "exchange/stores/reception.h"
#include "exchange/stores/transmission.h"
#include "exchange/table_moves.h"
#include "exchange/transfers/order_transfer.h"
#include "finance/slips/bank_return.h"
#include "maintenance/backup/backup.h"
#include "maintenance/console/interpreter.h"
#include "menus/console_procedures.h"
#include "peers/peers.h"
#include "platform/archive/zip.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/autopilot.h"
#include "platform/forms/message.h"
#include "soak/desk.h"
#include "soak/inspection.h"
#include "soak/name_tries.h"
#include "stock/entries/note_transfer.h"

namespace orvak::soak::names {
namespace {

namespace fs = std::filesystem;
using tables::Row;

/// The pre-sale order that the transfers send, the purchase note of the entry-note transfer and its supplier.
constexpr char order[] = "0300001";
// Stored with its leading zeros. The user of the transfer types only 123 for it, while the lookup
// in the other company's table needs this full form.
constexpr char note[] = "000123";
constexpr char noteSupplier[] = "01002";
/// Another company's data folder, with the tables that the transfers write into.
const os::Path otherCompany{"C:\\OUTRA"};
/// The head office's folder that a store's reception takes its transmission from, and the customer that it brings.
const os::Path headOffice{"C:\\MATRIZ"};
// Finding this code among our own customers is what shows that a reception was done, so the
// demonstration's customers must not include it already.
constexpr char arrivingCustomer[] = "0900001";
/// Where the bank's return and the names that lead elsewhere are put for the dialog.
const os::Path& returns = returnsFolder;

// ---- What the installation holds for them.

/// A transmission of the head office: our customers and one more, and the credit summary.
void packTransmission(const common::Station& station) {
    const os::FileSystem& files = station.files();
    const os::Path staging = "C:\\STAGING";
    files.makeFolder(staging);
    // The memo file travels with its table, and the extra customer is added to this copy. Adding
    // it to the company's own table would make every reception look done before it ran.
    for (const char* name : {"cliente.dbf", "cliente.fpt"})
        files.copy(station.folders().company / name, staging / name);
    tables::Table customers = tables::TableFile{files, staging, data::cliente::table}.open();
    customers.append(customers.blank()
                         .set(data::cliente::codigo, arrivingCustomer)
                         .set(data::cliente::nm_cli, "CLIENTE DA MATRIZ")
                         .set(data::cliente::fone_cli, "1"));
    // The credit summary is sent as a freshly created table, with no rows added. The call is made
    // for the file it leaves in the staging folder, so its result is dropped.
    static_cast<void>(tables::TableFile{files, staging, data::cad_cli::table}.create());
    files.makeFolder(headOffice);
    archive::pack(files, headOffice / exchange::transmissionArchive,
                  {staging / "cliente.dbf", staging / "cliente.fpt", staging / "cad_cli.dbf"})
        .orThrow();
    // The staging folder has served once the archive is packed. What a reception finds afterwards
    // is the archive in the head office's folder.
    files.removeFolder(staging, "C:\\");
}

}  // namespace

// Everything here is written into the installation that it is given, through that installation's
// own station, so the later tries need to add only what their drawn case asks for.
void prepareSetNames(const std::string& pristine) {
    Inspection shop{pristine};
    common::Station& station = shop.station();
    const os::FileSystem& files = station.files();
    {
        const demo::SaleWriter writer{station};
        // The order is three kinds of record that belong together: a header, its item lines and a
        // title to receive. All come from one call, so they agree with each other.
        const demo::SaleRows rows = writer.rowsOf(
            order, {.items = {{"1001", 2, 10}, {"1004", 2, "18.75"_d}}, .cliente = "0100001", .tipo = "C"});
        station.open(data::notasaid::table).append(rows.header);
        station.open(data::saida::table).appendAll(rows.items);
        station.open(data::receber::table).append(rows.title);
    }
    tables::Table notes = station.open(data::nfiscal::table);
    // The purchase note, its single line and its payable carry the same amount: 3 units at 20 make
    // the 60 that stands both in the note's value and in the payable. Change one and the others
    // have to follow.
    notes.append(notes.blank()
                     .set(data::nfiscal::codigo, note)
                     .set(data::nfiscal::cod_fornec, noteSupplier)
                     .set(data::nfiscal::vl_nf, Decimal{60}));
    tables::Table lines = station.open(data::entra::table);
    lines.append(lines.blank()
                     .set(data::entra::n_fiscal, note)
                     .set(data::entra::cod_fornec, noteSupplier)
                     .set(data::entra::codigo, "1001")
                     .set(data::entra::quant_e, Decimal{3})
                     .set(data::entra::unitario, Decimal{20}));
    tables::Table payables = station.open(data::apagar::table);
    // The payable's number is built from the note's: 000123 becomes "000123   /1", with three
    // spaces before the slash. The supplier's code goes into the payable's `codigo`, not the
    // note's number.
    payables.append(payables.blank()
                        .set(data::apagar::codigo, noteSupplier)
                        .set(data::apagar::numero, std::string{note} + "   /1")
                        .set(data::apagar::valor, Decimal{60}));

    files.makeFolder(otherCompany);
    // Tables and memo files are copied, but no index files, so the other company's folder starts
    // without those.
    for (const char* pattern : {"*.dbf", "*.fpt"}) {
        for (const os::Path& file : files.list(station.folders().company / pattern)) {
            files.copy(file, otherCompany / file.name());
        }
    }
    packTransmission(station);
    files.makeFolder(returns);
    files.write(returns / "BANCO.RET", peers::SlipBank::returnFile({{"9999901", 10, station.day()}}));
    prepareLinkWrites(station);
}

// ---- A chosen file.

namespace {

/// A file of ours to offer the dialog: a table, an index or a memo file, or a settings file.
os::Path fileOfOurs(const common::Station& station, std::mt19937& random) {
    const os::FileSystem& files = station.files();
    // One draw in three offers a settings file, either the program's or the company's. The other
    // two go on to the company's tables, indexes and memo files.
    if (random() % 3 == 0) {
        return pick(std::array{station.folders().program / "ORVAK.INI", station.folders().company / "CONFIG.INI"},
                    random);
    }
    std::vector<os::Path> ours;
    for (const char* pattern : {"*.dbf", "*.fpt", "*.idx"}) {
        std::ranges::copy(files.list(station.folders().company / pattern), std::back_inserter(ours));
    }
    // The order of a folder listing is not something to rely on. Sorting by path lets the same
    // random draws pick the same file again when a round is repeated with its seed.
    std::ranges::sort(ours, {}, [](const os::Path& path) { return path.text(); });
    // Half of these draws are the customer table outright, and the other half pick from the whole
    // list, in which that table also stands. It is therefore offered far more often than any other
    // table.
    return random() % 2 == 0 ? station.folders().company / "cliente.dbf" : pick(ours, random);
}

}  // namespace

// Types a file name into the bank return dialog. Only the genuine return may be processed and
// removed; a file of ours, named directly or through a link, must stay, and the user must be told
// why.
void tryChosenReturn(const Places& places, std::mt19937& random, Findings& found) {
    Desk desk{places.work};
    common::Station& station = desk.station();
    const os::FileSystem& files = desk.files();
    static constexpr std::array cases{"ours", "link", "hardlink", "return"};
    const std::string_view kind = pick(cases, random);
    const os::Path bankReturn = returns / "BANCO.RET";
    os::Path typed = bankReturn;
    if (kind == "ours") typed = fileOfOurs(station, random);
    if (kind == "link" || kind == "hardlink") {
        // The link has the extension that the dialog expects, so its name alone looks like a
        // return: a draw of 42 gives X42.RET in the returns folder, leading to one of our files.
        typed = returns / format("X{}.RET", random() % 100);
        link(files, typed, fileOfOurs(station, random), kind == "hardlink");
    }
    // Only the letters' case differs between the two names. The dialog gets the varied spelling,
    // while `typed` keeps the exact one for finding the file on disk afterwards.
    const std::string spelt = randomCase(typed.text(), random);
    // Taken after the link is made, so that the link counts as part of the starting state and not
    // as something the job wrote.
    const Prints before = printsUnder(places.work);

    maintenance::Interpreter console{station, menus::consoleProcedures()};
    bool given = false;
    const Desk::Shown shown = desk.work([&] { static_cast<void>(console.run("DO uploadret")); },
                                        [&](const forms::Snapshot& top, forms::Autopilot& pilot) {
                                            // The name is typed once, into the first screen that
                                            // shows. Without `given`, a later screen would receive
                                            // the same keys again.
                                            if (given || top.kind != forms::Snapshot::Kind::screen) return false;
                                            pilot.press(forms::keysOf(spelt));
                                            pilot.press({forms::Key::enter});
                                            given = true;
                                            return true;
                                        });
    if (!shown.failure.empty()) found.faults.push_back(format("uploadret of {}: {}", spelt, shown.failure));
    // The status is asked of the name itself and does not follow a link. A link whose target has
    // gone still counts as kept, and a removed link as removed even though its target is there.
    const bool gone = !fs::exists(fs::symlink_status(files.nativePath(typed)));
    found.outcomes.push_back(format("{}.{}", kind, gone ? "removed" : "kept"));
    if (kind == "return") {
        if (!gone) found.faults.push_back(format("the processed return {} stayed", spelt));
    } else if (!anyWith(shown.messages, "*.RET") && !anyWith(shown.messages, "fica onde está")) {
        // Either text is enough: the one that names the *.RET pattern, or the one that says the
        // file stays where it is.
        found.faults.push_back(format("uploadret of {} told nothing of why it stays", spelt));
    }
    // The folder for processed returns is the job's own in every case. The folder that the file
    // was chosen from joins it only for the genuine return, which is expected to leave that
    // folder.
    std::vector<std::string> own{placeOf(files, places.work, finance::slips::returnFolder(station))};
    if (kind == "return") own.push_back(placeOf(files, places.work, returns));
    judgeOthers(before, printsUnder(places.work), own, found.faults);
}

// ---- A set folder.

namespace {

/// One of our own folders, as a setting might name it: the data folder in several spellings or through a link, the
/// program's folder, the drive.
os::Path folderOfOurs(const os::FileSystem& files, const common::Station& station, std::mt19937& random) {
    const os::Path data = station.folders().company;
    // Seven equal draws: 0 to 2 respell the data folder, 3 goes through a link, 4 is the program's
    // folder, 5 the root of the drive, and 6 falls to the default, the data folder as it is.
    switch (random() % 7) {
        case 0:
            return os::Path{randomCase(data.text(), random)};
        case 1:
            return os::Path{data.text() + pick(std::array{"\\.", "\\", "\\.\\"}, random)};
        case 2:
            // Goes up and back down into the same folder: for C:\A\B this gives C:\A\B\..\b, where
            // the last name may differ in case. Comparing the texts would not show that they are
            // one folder.
            return os::Path{data.text() + "\\..\\" + randomCase(data.name(), random)};
        case 3: {
            // Short enough for the narrowest of the folder settings, `lerarq`.
            const os::Path linked{format("D:\\L{}", random() % 100)};
            // One link in three leads to the program's folder and the rest to the data folder. The
            // link's own path is returned, so nothing in the setting's text shows where it leads.
            link(files, linked, random() % 3 == 0 ? station.folders().program : data, false);
            return linked;
        }
        case 4:
            return os::Path{randomCase(station.folders().program.text(), random)};
        case 5:
            return os::Path{data.drive() + "\\"};
        default:
            return data;
    }
}

/// Where each job takes its folder from, as its refusal names it.
struct Job {
    // Compared as text when the setting is written, when the job is worked and when its result is
    // looked up. A new job needs its branch in all three: an unmatched name would set
    // `config.trq`, run nothing and be looked up as an order.
    const char* name;
    // The exact text that a refusal has to contain; without it `trySetFolder` does not count the
    // job as refused.
    const char* setting;
};
constexpr std::array jobs{Job{"ordertransfer", "config.trq"}, Job{"chooser", "transferencia.pasta1"},
                          Job{"notetransfer", "config.trq"}, Job{"reception", "config.lerarq"}};

void setFolder(const std::string& root, const Job& job, const os::Path& folder) {
    // This inspection lives only as long as the function, so the setting is written and the
    // station given up before the caller opens its desk on the same installation.
    Inspection office{root};
    if (job.name == std::string_view{"chooser"}) {
        // This one is an entry among the installation's settings. The other jobs take their folder
        // from a field of the configuration table, which is changed below.
        common::writeSetting(office.station().files(), "transferencia.pasta1", folder.text());
        return;
    }
    const auto& field = job.name == std::string_view{"reception"} ? data::config::lerarq : data::config::trq;
    office.station().change(data::config::table, [&](Row& row) { row.set(field, folder.text()); });
}

/// The entry-note transfer as a user works it: the note's number, its supplier, Yes.
Desk::Shown transferNote(Desk& desk) {
    // The steps are recognised by the screen or message on top, not counted, so they are answered
    // in whatever order they come. For anything else the handler answers false and presses
    // nothing.
    return desk.work([&] { stock::showNoteTransfer(desk.station()); },
                     [](const forms::Snapshot& top, forms::Autopilot& pilot) {
                         if (top.id == "transnota") {
                             pilot.press(forms::keysOf("123"));
                             pilot.press({forms::Key::enter});
                         } else if (top.id == "buscfor") {
                             // The supplier search is accepted as it stands, with Enter and no
                             // code typed.
                             pilot.press({forms::Key::enter});
                         } else if (top.kind == forms::Snapshot::Kind::message && contains(top.message, "Tranferir")) {
                             pilot.click(forms::captionOf(forms::Answer::yes));
                         } else {
                             return false;
                         }
                         return true;
                     });
}

/// Works the job; answers what it told, a refusal's text among it, or nothing when it was done.
std::vector<std::string> workJob(Desk& desk, const Job& job, std::mt19937& random, std::vector<std::string>& faults) {
    common::Station& station = desk.station();
    // Drawn for every job, though only the two order transfers use it. The set includes a factor
    // that changes nothing, a fraction and zero.
    const Decimal factor = pick(std::array{Decimal{1}, "1.1"_d, Decimal{2}, Decimal{0}}, random);
    const std::string_view name = job.name;
    Result<void> done;
    if (name == "ordertransfer") done = exchange::transferOrder(station, order, factor);
    if (name == "chooser") done = exchange::transferOrderTo(station, 1, order, factor);
    if (name == "reception") done = exchange::receiveCustomers(station);
    if (name == "notetransfer") {
        const Desk::Shown shown = transferNote(desk);
        if (!shown.failure.empty()) faults.push_back(format("the note transfer: {}", shown.failure));
        // All messages are passed on, whether the transfer went through or was refused. A filled
        // list is therefore no sign of refusal, and the caller has to search it for the setting's
        // name.
        return shown.messages;
    }
    if (!done) return {done.error().message()};
    return {};
}

/// Whether the job was done in the other company's folder, or the reception brought the head office's customer.
bool served(const Desk& desk, const Job& job) {
    const os::FileSystem& files = desk.files();
    const std::string_view name = job.name;
    if (name == "reception") {
        // A reception works the other way round from the transfers: it writes into our own
        // company, so the customer is looked for there, in the first company listed.
        const os::Path company = common::listCompanies(files).front().folder;
        return tables::TableFile{files, company, data::cliente::table}.open().find(data::cliente::byCodigo,
                                                                                   arrivingCustomer) != std::nullopt;
    }
    if (name == "notetransfer") {
        return tables::TableFile{files, otherCompany, data::nfiscal::table}.open().find(
                   data::nfiscal::byFornecCodigo, {noteSupplier, note}) != std::nullopt;
    }
    return tables::TableFile{files, otherCompany, data::notasaid::table}.open().find(data::notasaid::byNota, order) !=
           std::nullopt;
}

}  // namespace

// Points one job's folder setting somewhere and works the job. With a folder that is not ours the
// job has to be done; with one of our own it has to be refused by the setting's name and leave the
// files as they were.
void trySetFolder(const Places& places, std::string_view jobName, std::mt19937& random, Findings& found) {
    // The result of the search is used without a check, so `jobName` must be one of the names in
    // `jobs`.
    const Job& job = *std::ranges::find(jobs, jobName, [](const Job& each) { return std::string_view{each.name}; });
    // One try in five uses a proper folder. It shows that the job still works, since a job that
    // refused everything would pass all the other tries.
    const bool foreign = random() % 5 == 0;
    const os::FileSystem files = drivesAt(places.work);
    const bool reception = job.name == std::string_view{"reception"};
    os::Path folder = reception ? headOffice : otherCompany;
    if (!foreign) {
        // Opened only to learn the station's folders, and closed with this block before the
        // setting is written through another inspection.
        Inspection office{places.work};
        folder = folderOfOurs(files, office.station(), random);
        // The head office's transmission lies in the folder of ours that the setting leads to.
        if (reception) files.copy(headOffice / exchange::transmissionArchive, folder / exchange::transmissionArchive);
    }
    setFolder(places.work, job, folder);
    // The stand-ins install their programs as they begin.
    Desk desk{places.work};
    // Taken once the desk is up, so that the programs installed at its start do not appear as the
    // job's doing.
    const Prints before = printsUnder(places.work);
    const std::vector<std::string> told = workJob(desk, job, random, found.faults);
    const bool refused = anyWith(told, job.setting);
    found.outcomes.emplace_back(foreign ? "foreign" : refused ? "refused" : "ours");
    const Prints after = printsUnder(places.work);
    if (foreign) {
        if (!served(desk, job)) {
            found.faults.push_back(format("the {} with {} was not done: {}", job.name, folder, join(told, " / ")));
        }
        std::vector<std::string> own{placeOf(files, places.work, otherCompany)};
        // A reception may change our company's data and the exchange folder, and not the other
        // company's folder, so its list replaces the first one instead of adding to it.
        if (reception) {
            own = {placeOf(files, places.work, desk.station().folders().company),
                   placeOf(files, places.work, exchange::exchangeFolder)};
        }
        judgeOthers(before, after, own, found.faults);
        return;
    }
    if (!refused) {
        found.faults.push_back(format("the {} over {} = {} was not refused naming the setting: {}", job.name,
                                      job.setting, folder, join(told, " / ")));
    }
    // Counted after the check for a refusal, whose fault already names the job and folder. The
    // explaining line below is added only when the prints bring further faults.
    const std::size_t faultsBefore = found.faults.size();
    // The list of own places is empty: with a folder of ours the job should have been refused, so
    // there is no place where a change or a new file is expected.
    judgeOthers(before, after, {}, found.faults);
    judgeNew(before, after, {}, found.faults);
    if (found.faults.size() != faultsBefore) {
        found.faults.push_back(
            format("  by the {} over {} = {}, which told: {}", job.name, job.setting, folder, join(told, " / ")));
    }
}

}  // namespace orvak::soak::names

// ---- A set name.

namespace orvak::soak::names {
namespace {

/// Kinds of installation that make no name in `C:\LER`, and the two that do.
constexpr std::array hostileKinds{"..\\..\\Y", "..\\ORVAK-E\\dados\\X", "C:\\TMP\\Z", "\\..\\..\\W", "..\\", "D:x"};
constexpr std::array plainKinds{"L", "S"};

/// Sets [0038] of the company's CONFIG.INI, keeping its remark.
void setKindOfInstallation(const std::string& root, const std::string& value) {
    const os::FileSystem files = drivesAt(root);
    const os::Path settings = common::listCompanies(files).front().folder / "CONFIG.INI";
    // Splitting at the line feed leaves each carriage return at the end of its line, and joining
    // with line feeds below restores the file's line ends.
    std::vector<std::string> lines = split(files.read(settings), '\n');
    for (std::string& line : lines) {
        if (!line.starts_with("[0038]")) continue;
        const std::size_t remark = line.find('|');
        // The value ends at the bar, and what follows is kept with its carriage return:
        // "[0038]L|remark\r" set to S becomes "[0038]S|remark\r". A line without a remark loses
        // its carriage return with the old value, so one is put back. If no line has this key, the
        // file is written back with its lines unchanged.
        line = "[0038]" + value + (remark == std::string::npos ? std::string{"\r"} : line.substr(remark));
    }
    files.write(settings, join(lines, "\n"));
}

}  // namespace

// Makes a backup while the kind of installation, which goes into the archive's name, is set to a
// plain letter or to a piece of a path. The plain one must give an archive in the exchange folder,
// the other a refusal that names the setting.
void tryBackupName(const Places& places, std::mt19937& random, Findings& found) {
    const bool plain = random() % 4 == 0;
    const std::string kind = plain ? pick(plainKinds, random) : randomCase(pick(hostileKinds, random), random);
    // Set before the desk opens, so that the program starts with the changed value.
    setKindOfInstallation(places.work, kind);
    Desk desk{places.work};
    const Prints before = printsUnder(places.work);
    const Desk::Shown shown = desk.work([&] { maintenance::makeBackup(desk.station()); },
                                        [](const forms::Snapshot&, forms::Autopilot&) { return false; });
    const Prints after = printsUnder(places.work);
    const std::vector<std::string> own{placeOf(desk.files(), places.work, exchange::exchangeFolder)};
    // A refusal may come as a message or end the work as a failure. Both are put in one list, so
    // that either way of telling counts.
    const std::vector<std::string> told = [&] {
        std::vector<std::string> all = shown.messages;
        if (!shown.failure.empty()) all.push_back(shown.failure);
        return all;
    }();
    const bool refused = anyWith(told, "0038") || anyWith(told, "Tipo de sistema");
    const std::size_t faultsBefore = found.faults.size();
    if (plain) {
        // Looks for a file that was not there before and lies under the exchange folder. The added
        // slash keeps out a neighbour whose name merely begins alike, as LER2 would.
        const bool made = std::ranges::any_of(after, [&](const auto& file) {
            return !before.contains(file.first) && file.first.starts_with(own.front() + '/');
        });
        if (!shown.failure.empty() || !made) found.faults.push_back("the backup made no archive in C:\\LER");
    } else if (!refused) {
        found.faults.push_back("the backup was not refused naming the setting");
    }
    // "written" stands for a path-like kind that the backup did not refuse, which has also been
    // recorded as a fault above.
    found.outcomes.emplace_back(plain ? "plain" : refused ? "refused" : "written");
    judgeOthers(before, after, own, found.faults);
    judgeNew(before, after, own, found.faults);
    // The count was taken before the checks on the archive and the refusal, so their faults too,
    // which do not say what was set, are followed by this line with the value and what was told.
    if (found.faults.size() != faultsBefore) {
        found.faults.push_back(format("  under [0038] = {}, which told: {}", kind, join(told, " / ")));
    }
}

}  // namespace orvak::soak::names
