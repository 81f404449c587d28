#include "common/installation/preparation.h"

#include <algorithm>

#include "common/settings/installation_settings.h"
#include "common/settings/sealed_settings.h"
#include "common/settings/setting_folders.h"
#include "data/master_tables.h"
#include "data/resources.h"
#include "data/table_setup.h"
#include "data/tables/conect.h"
#include "data/tables/config.h"
#include "data/tables/email.h"
#include "data/tables/envremu.h"
#include "platform/base/text.h"
#include "platform/odbc/connection.h"

namespace orvak::common {
namespace {

/// Writes a file that comes with the program into the program folder, unless the firm has put its own there.
void installIfMissing(const os::FileSystem& files, std::string_view name, std::string_view bytes) {
    if (!files.exists(files.home() / name)) files.replace(files.home() / name, bytes);
}

/// The settings files get the line ends that the firm's editors expect.
std::string settingsFile(std::string_view name) {
    return join(splitLines(data::resource(name)), "\r\n") + "\r\n";
}

/// Whether a secret's field holds it in the clear: a password, or the password of a connection string.
bool inTheClear(const tables::Row& row, const tables::TextField& field, bool connection) {
    const std::string stored = trim(row[field]);
    const std::string secret = connection ? odbc::passwordOf(stored) : stored;
    return !isBlank(secret) && !isSealed(secret);
}

/// Rewrites a one-row table where a secret of it lies in the clear: its write seals every secret of the row
/// (`tableSecrets`); one that would not fit its field sealed stays as it is, rather than lose its end.
void resealRow(const Station& station, const tables::TableDef& definition,
               std::initializer_list<const tables::TextField*> passwords,
               const tables::TextField* connection = nullptr) {
    // Each was set up just before.
    tables::Table table = station.open(definition);
    if (table.empty()) return;
    const tables::Row row = table.firstOrBlank();
    const bool clear =
        (connection != nullptr && inTheClear(row, *connection, true)) ||
        std::ranges::any_of(passwords, [&](const auto* field) { return inTheClear(row, *field, false); });
    if (clear) table.update(row, [](tables::Row&) {}).orThrow();
}

/// An older version kept the installation's passwords in the clear, and a hand may still write one so: each is sealed
/// as the start finds it (sealed_settings.h), and read opened where it is used.
void sealSecretsAtRest(const Station& station) {
    sealInstalledPasswords(station.files());
    resealRow(station, data::config::table, {&data::config::ftpsenha, &data::config::ftpsenhas},
              &data::config::conexao);
    // The mail password and the digital certificate's PIN.
    resealRow(station, data::email::table, {&data::email::em7, &data::email::pincode});
    resealRow(station, data::conect::table, {}, &data::conect::conexao);
}

}  // namespace

std::string deliveredSwitches() {
    return settingsFile("CONFIG.INI");
}

void prepareProgramFolder(const os::FileSystem& files, Date today) {
    const os::Path& home = files.home();
    for (const char* folder : {"C:\\ler", "C:\\boleto"}) files.makeFolder(folder);
    files.makeFolder(home / "boleto" / left(today.ymd(), 6));
    for (const char* name : {"versao", "ler", "backup", "tec", "IMPORT", "CONTIGE", "CONTFEITA", "TEMP", "consulta",
                             "DESCOMPACTA", "Empresa_XML", "ACBRENVIO"}) {
        files.makeFolder(home / name);
    }
    installIfMissing(files, "CONFIG.INI", deliveredSwitches());
    installIfMissing(files, "ORVAK.INI", settingsFile("ORVAK.INI"));
    installIfMissing(files, "img.png", data::resource("img.png"));
    data::setUpTable({files, home, data::envremu::table});
}

void prepareCompanyFolder(Station& station) {
    prepareCompanySwitches(station);
    prepareReferenceTables(station);
}

void prepareCompanySwitches(Station& station) {
    const os::FileSystem& files = station.files();
    const Folders& folders = station.folders();
    files.makeFolder(folders.photos());
    files.makeFolder(folders.issuedNotes());

    // A new company starts from the master beside the program; without one the start cannot go on.
    const os::Path switches = folders.company / "CONFIG.INI";
    if (!files.exists(switches)) files.copy(folders.program / "CONFIG.INI", switches);
    station.readSwitches();
}

void prepareReferenceTables(const Station& station) {
    data::copyMasterTables(tableFoldersOf(station));
    for (const std::string& notice : data::setUpConfig(tableFoldersOf(station))) station.tell(notice);
}

void prepareTables(const Station& station) {
    const std::vector<std::string> notices = data::setUpTables(
        tableFoldersOf(station), {.smtpServer = station.setting("email.servidor"),
                                  .mailSender = station.setting("email.remetente"),
                                  .mailPassword = sealSetting(station.files(), station.setting("email.senha")),
                                  .databaseServer = station.setting("remoto.servidor"),
                                  .databasePassword = sealSetting(station.files(), station.setting("remoto.senha")),
                                  .customerBase = station.setting("remoto.clientes"),
                                  .tell = [&](std::string_view text) { station.tell(text, ""); }});
    for (const std::string& notice : notices) station.tell(notice);
    sealSecretsAtRest(station);
}

void prepareMonthFolders(const Station& station) {
    const MonthFolders month = station.monthFolders();
    for (const os::Path& folder : {month.origempdf1, month.dirconsulta, month.novodiretorio, month.novodiretoriofor}) {
        station.files().makeFolder(folder);
    }
    // The monitor's own are made only in a folder of the monitor's; one of ours is refused where the monitor is used.
    if (monitorFolder(station, station.config())) {
        for (const os::Path& folder : {month.outrocaminho, month.origenfce, month.pdfnfce}) {
            station.files().makeFolder(folder);
        }
    }
    station.files().makeFolder("C:\\SINTEGRA");
}

data::TableFolders tableFoldersOf(const Station& station) {
    return {.files = station.files(),
            .company = station.folders().company,
            .network = station.folders().network,
            .naming = {.company = station.emp(), .workstation = trim(station.config()[data::config::computador])}};
}

}  // namespace orvak::common
