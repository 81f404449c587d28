/*
 * Runs the preparation steps of a start on the fixture's shop and then looks at the folders,
 * settings files and tables they leave behind. Secrets are checked from two sides: the raw bytes
 * of a file must not show them, and the revealing functions must give them back unchanged. Further
 * tests cover how the settings file is replaced, where a new company's switches come from, and
 * which folders the company list refuses. Most tests change the shop first and prepare afterwards,
 * because a step fills in only what is missing.
 */
#include "common/installation/preparation.h"

#include <map>

#include "common/installation/company_list.h"
#include "common/settings/installation_settings.h"
#include "common/settings/sealed_settings.h"
#include "data/tables/conect.h"
#include "data/tables/config.h"
#include "data/tables/email.h"
#include "platform/base/text.h"
#include "platform/odbc/connection.h"
#include "support/shop/shop.h"

namespace orvak::common {
namespace {

using Preparation = support::ShopTest;

TEST_F(Preparation, ANewCompanyGetsItsFoldersTablesAndTheInstallationsSettings) {
    // Both settings must stand before `prepareTables` runs, since it takes them as the first
    // values of the new company's tables.
    shop.setting("remoto.senha", "outra");
    const std::string customers = "DRIVER={MySQL ODBC 3.51 Driver};Server=matriz;Database=cli;Uid=web;PASSWORD=cli-9";
    shop.setting("remoto.clientes", customers);
    ASSERT_TRUE(addCompany(shop.files(), {"FILIAL", "D:\\filial"}));
    // Entry 0 of the list is the fixture's own company, so the one just added is entry 1.
    Station second{shop.devices(), listCompanies(shop.files()).at(1)};

    prepareCompanyFolder(second);
    // A new company has no CNPJ yet, which is why the month folder looked for below stands under
    // fourteen zeros.
    EXPECT_EQ(second.cnpj(), "");
    prepareTables(second);
    prepareMonthFolders(second);

    for (const char* made :
         {"D:\\filial\\fotoc", "D:\\filial\\nfeita", "D:\\filial\\config.ini", "D:\\filial\\tabmun.dbf",
          "C:\\ACBrMonitorPLUS\\Arqs\\00000000000000\\NFe\\202603\\NFe", "C:\\SINTEGRA"}) {
        EXPECT_TRUE(shop.files().exists(made)) << made;
    }
    // The field must hold a connection without the readable password, and revealing it must bring
    // the password back in its place.
    const std::string connection = second.config()[data::config::conexao];
    EXPECT_THAT(connection, testing::Not(testing::HasSubstr("outra")));
    EXPECT_THAT(revealConnection(shop.files(), connection), testing::HasSubstr("PASSWORD=outra"));
    const std::string mailPassword = second.open(data::email::table).firstOrBlank()[data::email::em7];
    // Trimmed first, so that mere padding of the field cannot make a password in the clear look
    // different from the expected one.
    EXPECT_NE(trim(mailPassword), "R8KW2Q5M");
    EXPECT_EQ(revealSetting(shop.files(), mailPassword), "R8KW2Q5M");
    // The shared customer base's connection, taken from the installation's settings.
    EXPECT_THAT(shop.files().read(second.file(data::conect::table).path()), testing::Not(testing::HasSubstr("cli-9")));
    // The whole string is compared, so the server, database and user must come through the seal as
    // well as the password.
    EXPECT_EQ(revealConnection(shop.files(), second.open(data::conect::table).firstOrBlank()[data::conect::conexao]),
              customers);
}

// Plants readable secrets in ORVAK.INI and in three tables, shows that they can be read as they
// are, and lets one start seal them. A second start must then change nothing, and later writes
// must seal by themselves.
TEST_F(Preparation, PasswordsKeptInTheClearByAnOlderVersionAreStillReadAndSealedByTheNextStart) {
    const std::map<std::string, std::string> passwords{
        {"suporte.senha", "parvek31"}, {"erros.senha", "erros-1"},
        {"aviso.senha", "aviso-2"},    {"email.senha", "email-3"},
        {"remoto.senha", "remoto-4"},  {"boleto.token", "0123456789abcdef0123456789abcdef"},
        {"serasa.token", "serasa-7"}};
    const os::Path ini = shop.files().home() / "ORVAK.INI";
    // As an older version wrote them: each line in the clear.
    std::vector<std::string> lines = splitLines(shop.files().read(ini));
    for (std::string& line : lines) {
        for (const auto& [key, password] : passwords) {
            // The equals sign belongs to the comparison, so a key does not match a longer one that
            // begins with the same letters.
            if (line.starts_with(key + "=")) line = key + "=" + password;
        }
    }
    const std::string titles =
        "DRIVER={MySQL ODBC 3.51 Driver};Server=matriz;Database=tit;Uid=web;PASSWORD=tit-5;OPTION=3";
    for (std::string& line : lines) {
        // Kept apart from the passwords above because only a part of this value is secret: the
        // later check looks for its password alone in the file, not for the whole string.
        if (line.starts_with("remoto.titulos=")) line = "remoto.titulos=" + titles;
    }
    // The file is replaced as a whole, because `writeSetting` would seal the values on their way
    // in.
    shop.files().replace(ini, join(lines, "\r\n"));
    // This password contains a semicolon, the character that parts the entries of a connection
    // string, so it shows whether a password is sealed and revealed in one piece.
    const std::string connection =
        "DRIVER={MySQL ODBC 3.51 Driver};Server=remoto;Database=web;Uid=root;PASSWORD=qu;rel";
    // Written as an older version left them, past the seal that our own writes keep.
    os::FileSystem unsealed = shop.files();
    unsealed.setFieldSeal(nullptr);
    const auto inTheClear = [&](const tables::TableDef& table, const tables::TextField& field, std::string_view value) {
        // Each on the bare file system: a write through ours would seal the secrets planted before it.
        tables::Table opened = tables::TableFile{unsealed, station.file(table).path().parent(), table}.open();
        // A table without rows first gets a blank one, since `update` needs a stored row to
        // change.
        if (opened.empty()) opened.append(opened.blank());
        // A failed update throws here; otherwise the test would go on with nothing planted.
        opened.update(opened.firstOrBlank(), [&](tables::Row& row) { row.set(field, value); }).orThrow();
        // Proves that the secret really lies readable in the file. Without this, the later checks
        // that it is gone would pass even if it had never been there.
        ASSERT_THAT(shop.files().read(station.file(table).path()), testing::HasSubstr(std::string{value}));
    };
    inTheClear(data::config::table, data::config::ftpsenha, "ftp-antiga");
    inTheClear(data::config::table, data::config::conexao, odbc::withPassword(connection, "qu;rel"));
    inTheClear(data::email::table, data::email::em7, "em7-antiga");
    inTheClear(data::email::table, data::email::pincode, "pin-4321");
    inTheClear(data::conect::table, data::conect::conexao, odbc::withPassword(connection, "cli-antiga"));
    const auto bytesOf = [&](const tables::TableDef& table) { return shop.files().read(station.file(table).path()); };
    // These two tables received two secrets each, so both are looked for again once all writes are
    // done: the second write must not have sealed or lost the first. An ASSERT inside the lambda
    // also ends only the lambda, while this one ends the test.
    ASSERT_THAT(bytesOf(data::config::table),
                testing::AllOf(testing::HasSubstr("ftp-antiga"), testing::HasSubstr("qu;rel")));
    ASSERT_THAT(bytesOf(data::email::table),
                testing::AllOf(testing::HasSubstr("em7-antiga"), testing::HasSubstr("pin-4321")));
    // Before any start has sealed them, readable values must be returned as they stand.
    for (const auto& [key, password] : passwords) EXPECT_EQ(station.setting(key), password) << key;
    EXPECT_EQ(station.setting("remoto.titulos"), titles);

    prepareTables(station);
    // These copies of the files serve twice: to look for readable secrets now, and to compare with
    // the files after the second start.
    const std::string installed = shop.files().read(ini);
    const std::string settings = shop.files().read(station.file(data::config::table).path());
    const std::string mail = shop.files().read(station.file(data::email::table).path());
    for (const auto& [key, password] : passwords) {
        EXPECT_THAT(installed, testing::Not(testing::HasSubstr(password))) << key;
        EXPECT_EQ(station.setting(key), password) << key;
    }
    EXPECT_THAT(installed, testing::Not(testing::HasSubstr("tit-5")));
    EXPECT_EQ(station.setting("remoto.titulos"), titles);
    // Every secret is looked for in all three tables, not just in the one where it was planted.
    for (const std::string& stored : {settings, mail, bytesOf(data::conect::table)}) {
        for (const char* password : {"qu;rel", "em7-antiga", "pin-4321", "ftp-antiga", "cli-antiga"})
            EXPECT_THAT(stored, testing::Not(testing::HasSubstr(password)));
    }
    EXPECT_EQ(revealSetting(shop.files(), station.config()[data::config::ftpsenha]), "ftp-antiga");
    EXPECT_EQ(revealConnection(shop.files(), station.open(data::conect::table).firstOrBlank()[data::conect::conexao]),
              odbc::withPassword(connection, "cli-antiga"));
    const std::string storedConnection = station.open(data::config::table).firstOrBlank()[data::config::conexao];
    EXPECT_EQ(revealConnection(shop.files(), storedConnection), odbc::withPassword(connection, "qu;rel"));
    EXPECT_EQ(revealSetting(shop.files(), station.open(data::email::table).firstOrBlank()[data::email::em7]),
              "em7-antiga");
    EXPECT_EQ(revealSetting(shop.files(), station.open(data::email::table).firstOrBlank()[data::email::pincode]),
              "pin-4321");

    // Sealed once, a value is not sealed again.
    prepareTables(station);
    // Whole files are compared, so sealing a sealed value again would show as changed bytes even
    // if it could still be revealed.
    EXPECT_EQ(shop.files().read(ini), installed);
    EXPECT_EQ(shop.files().read(station.file(data::config::table).path()), settings);
    EXPECT_EQ(shop.files().read(station.file(data::email::table).path()), mail);

    // A password saved afresh is written sealed.
    writeSetting(shop.files(), "email.senha", "nova-senha");
    EXPECT_THAT(shop.files().read(ini), testing::Not(testing::HasSubstr("nova-senha")));
    EXPECT_EQ(station.setting("email.senha"), "nova-senha");
    // The same holds for a connection string saved afresh: its password is sealed within it, and
    // reading gives back the full string.
    writeSetting(shop.files(), "remoto.titulos", odbc::withPassword(titles, "tit-6"));
    EXPECT_THAT(shop.files().read(ini), testing::Not(testing::HasSubstr("tit-6")));
    EXPECT_EQ(station.setting("remoto.titulos"), odbc::withPassword(titles, "tit-6"));
}

/// What a write of ORVAK.INI that a kill cut short left beside it goes at the next write of the file, which is whole
/// either way; a build that another program is writing just now, and every other file, stay.
TEST_F(Preparation, TheSettingsFileIsWrittenWholeAndWhatAKillLeftOfItsBuildsGoes) {
    const os::FileSystem& files = shop.files();
    const os::Path home = files.home();
    // A leftover is recognised by the file's name, eight hexadecimal digits and `.new`; the second
    // name shows that capitals do not matter.
    const std::vector<std::string> dead{"ORVAK.INI.0a1b2c3d.new", "orvak.ini.99887766.new"};
    // Each of these lacks one mark of a leftover: the first is too recent, the second belongs to
    // another file, and the third does not have the form of a build.
    const std::vector<std::string> kept{"ORVAK.INI.12345678.new", "CONFIG.INI.0a1b2c3d.new", "ORVAK.INI.bak"};
    // Age tells an abandoned build from one still being written, so the dead ones are dated five
    // minutes back.
    const auto before = std::chrono::system_clock::now() - std::chrono::minutes{5};
    for (const std::string& name : dead) {
        files.write(home / name, "[configuracao]\r\nchave=");
        files.setModified(home / name, before);
    }
    for (const std::string& name : kept) files.write(home / name, "kept");
    // Made as old as the dead ones, so that only its name can be what saves it.
    files.setModified(home / "CONFIG.INI.0a1b2c3d.new", before);

    // An ordinary write of one setting is what clears the leftovers away; no separate call does
    // it.
    writeSetting(files, "email.senha", "nova-senha");
    for (const std::string& name : dead) EXPECT_FALSE(files.exists(home / name)) << name;
    for (const std::string& name : kept) EXPECT_EQ(files.read(home / name), "kept") << name;
    EXPECT_EQ(readSetting(files, "email.senha"), "nova-senha");
}

// Each password goes into the connection built by default, and must be quoted so that the driver
// reads it as one value. By that rule `a;b` is written `{a;b}` and `a}b` is written `{a}}b}`.
TEST_F(Preparation, TheRemotePasswordComesWholeIntoTheDefaultConnection) {
    // As the driver reads a value: a semicolon or a brace only within braces, a closing one doubled.
    for (const auto& [password, written] : std::vector<std::pair<std::string, std::string>>{
             {"outra", "PASSWORD=outra"}, {"Zz};Yy;Xx", "PASSWORD={Zz}};Yy;Xx}"}, {"{ab", "PASSWORD={{ab}"}}) {
        shop.setting("remoto.senha", password);
        // `prepareTables` gives first values only, so the field is emptied on each pass; otherwise
        // the connection of the previous password would stay.
        shop.config(data::config::conexao, "");
        prepareTables(station);
        // The password is the last entry of the default connection, so comparing the end also
        // shows that nothing of it spills over behind the quoting.
        EXPECT_THAT(
            revealConnection(shop.files(), station.open(data::config::table).firstOrBlank()[data::config::conexao]),
            testing::EndsWith(written))
            << password;
    }
}

TEST_F(Preparation, ANewCompanyCopiesTheMasterBesideTheProgramAndCannotStartWithoutOne) {
    ASSERT_TRUE(addCompany(shop.files(), {"FILIAL", "D:\\filial"}));
    Station second{shop.devices(), listCompanies(shop.files()).at(1)};
    const os::Path master = second.folders().program / "CONFIG.INI";
    const os::Path file = second.folders().company / "CONFIG.INI";
    prepareProgramFolder(shop.files(), station.day());
    ASSERT_TRUE(shop.files().exists(master)) << "the start puts the delivered file beside the program";
    // The text differs from the delivered one, so the check below can tell a copy of the master
    // from a fresh copy of what the program delivers.
    shop.files().replace(master, "[0015]N|fechamento dispensado\r\n");

    prepareCompanySwitches(second);
    EXPECT_EQ(shop.files().read(file), "[0015]N|fechamento dispensado\r\n");
    EXPECT_FALSE(second.switches().mterm);

    // Both files have to go: with its own file still in place the company would need no master.
    shop.files().remove(file);
    shop.files().remove(master);
    EXPECT_THROW(prepareCompanySwitches(second), Error);
    // The failed step must leave no file behind, since the next start would take it for the
    // company's own and no longer copy the master.
    EXPECT_FALSE(shop.files().exists(file));
}

TEST_F(Preparation, ADamagedSwitchesFileIsNamedAndKept) {
    const os::Path file = station.folders().company / "CONFIG.INI";
    shop.files().write(file, "[0001]muitos|\r\n");
    // Puts a good master beside the program, so the test also shows that a damaged company file is
    // not replaced by it.
    prepareProgramFolder(shop.files(), station.day());
    // The message must contain the file's full path, so that the user knows which file to mend.
    EXPECT_THAT([&] { prepareCompanyFolder(station); }, testing::ThrowsMessage<Error>(testing::HasSubstr(file.text())));
    EXPECT_EQ(shop.files().read(file), "[0001]muitos|\r\n");
}

TEST_F(Preparation, TheListTakesOnlyCompaniesThatItCanFindAgain) {
    // Refused are a blank name, a folder without a drive, a folder with too long a name, a third
    // entry that is no full path, and the listed company's own folder in other capitals.
    for (const Company& company : {Company{" ", "D:\\a"},
                                   {"A", "dados2"},
                                   {"A", "D:\\uma pasta de nome comprido demais"},
                                   {"A", "D:\\a", "servidor"},
                                   {"A", "c:\\orvak-E\\DADOS"}}) {
        EXPECT_FALSE(addCompany(shop.files(), company)) << company.folder.text();
    }
    // Only the fixture's own company is left, so no refused entry reached the list.
    EXPECT_EQ(listCompanies(shop.files()).size(), 1U);
}

/// A folder is the listed company's when it leads there, however it is written.
TEST_F(Preparation, AFolderThatLeadsToAListedCompanysIsRefused) {
    const std::string owner = listCompanies(shop.files()).at(0).name;
    shop.root.link("D:\\atalho", "C:\\ORVAK-E\\dados");
    // All four lead to `C:\ORVAK-E\dados`: through a closing dot, through `nfe` and back up,
    // through a dot after the drive with a backslash at the end, and through the link made above.
    for (const char* folder :
         {"C:\\ORVAK-E\\DADOS\\.", "C:\\ORVAK-E\\nfe\\..\\dados", "C:\\.\\ORVAK-E\\dados\\", "D:\\atalho"}) {
        const Result<void> added = addCompany(shop.files(), {"OUTRA", folder});
        // Must end the test when the folder was accepted, because the next line reads an error
        // that exists only after a refusal.
        ASSERT_FALSE(added) << folder;
        EXPECT_EQ(added.error().message(), "Esta pasta já pertence à empresa " + owner) << folder;
    }
    EXPECT_EQ(listCompanies(shop.files()).size(), 1U);
    // A name that merely begins like the listed folder's is another folder, so the comparison must
    // not stop at the common beginning.
    EXPECT_TRUE(addCompany(shop.files(), {"OUTRA", "C:\\ORVAK-E\\dados2"}));
}

}  // namespace
}  // namespace orvak::common
