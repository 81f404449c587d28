#include "maintenance/support/installation_merge.h"

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <tuple>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/tables/cliente.h"
#include "data/tables/forneced.h"
#include "platform/archive/zip.h"
#include "platform/os/disk_hook.h"
#include "platform/tables/table_file.h"
#include "support/basics/disk_faults.h"
#include "support/basics/outside_names.h"
#include "support/shop/shop.h"

namespace orvak::maintenance {
namespace {

using forms::Key;
using testing::ElementsAre;
using testing::HasSubstr;
using Customer = std::tuple<std::string, std::string, std::string, std::string>;  // name, CPF, phone, e-mail
using Supplier = std::pair<std::string, std::string>;                             // CNPJ, name

class InstallationMerge : public support::ShopTest {
protected:
    MergeFolders folders{"C:\\CLIENTE\\EMAIL", "C:\\DADOS", "C:\\DADOS1"};
    std::vector<std::string> shown;

    void fill(const os::Path& folder, std::initializer_list<Customer> customers,
              std::initializer_list<Supplier> suppliers) {
        shop.files().makeFolder(folder);
        tables::Table customerTable = tables::TableFile{shop.files(), folder, data::cliente::table}.create();
        for (const auto& [name, cpf, phone, mail] : customers) {
            tables::Row row = customerTable.blank();
            row.set(data::cliente::nm_cli, name).set(data::cliente::cpf_cli, cpf);
            row.set(data::cliente::fone_cli, phone).set(data::cliente::obs_, mail);
            customerTable.append(row);
        }
        tables::Table supplierTable = tables::TableFile{shop.files(), folder, data::forneced::table}.create();
        for (const auto& [cnpj, name] : suppliers) {
            tables::Row row = supplierTable.blank();
            supplierTable.append(row.set(data::forneced::cgc, cnpj).set(data::forneced::nome, name));
        }
    }

    /// An installation's archive with these tables.
    void send(const std::string& archive, std::initializer_list<Customer> customers,
              std::initializer_list<Supplier> suppliers) {
        const os::Path staging = os::Path{"C:\\STAGING"} / archive;
        shop.files().makeFolder(folders.incoming);
        fill(staging, customers, suppliers);
        const auto packed =
            archive::pack(shop.files(), folders.incoming / (archive + ".ZIP"), shop.files().list(staging / "*.*"));
        ASSERT_TRUE(packed);
    }

    int merge() {
        return mergeInstallations(shop.files(), folders, [this](const std::string& line) { shown.push_back(line); });
    }

    std::vector<std::string> customers() {
        std::vector<std::string> lines;
        const auto table = tables::TableFile{shop.files(), folders.central, data::cliente::table}.open();
        for (const tables::Row& row : table.rows()) {
            lines.push_back(row.get(data::cliente::codigo) + " " + row.get(data::cliente::nm_cli) + " " +
                            row.get(data::cliente::fone_cli) + row.get(data::cliente::obs_));
        }
        return lines;
    }

    tables::Table centralCustomers() {
        return tables::TableFile{shop.files(), folders.central, data::cliente::table}.open();
    }

    std::vector<std::string> suppliers() {
        std::vector<std::string> lines;
        const auto table = tables::TableFile{shop.files(), folders.central, data::forneced::table}.open();
        for (const tables::Row& row : table.rows()) {
            lines.push_back(row.get(data::forneced::codigo) + " " + row.get(data::forneced::cgc) + "/" +
                            row.get(data::forneced::nome));
        }
        return lines;
    }
};

TEST_F(InstallationMerge, KeepsOneOfEachCustomerAndSupplierAndMovesTheArchives) {
    fill(folders.central, {{"ANA", "1", "111", ""}, {"ZECA", "", "", ""}}, {{"", "XAVIER"}});
    send("LOJA1",
         {
             {"ANA", "1", "999", ""},          // the same customer: the central row stays
             {"BIA", "", "", "bia@loja.com"},  // an e-mail alone is enough
             {"BIA", "", "888", ""},           // same name, no CPF: the same one
             {"CAIO", "2", "", ""},            // neither phone nor e-mail
             {"ANA", "3", "777", ""},          // same name, another CPF
         },
         {{"", "YARA"}, {"111", "PAULO"}, {"111", "QUITO"}, {"", "XAVIER"}});
    send("LOJA2", {{"BRUNO", "4", "555", ""}}, {{"222", "RUI"}});

    EXPECT_EQ(merge(), 2);
    EXPECT_THAT(shop.files().list(folders.central / "*.idx"), testing::IsEmpty())
        << "the central folder holds tables only";
    EXPECT_THAT(customers(),
                ElementsAre("0000001 ANA 111", "0000002 ANA 777", "0000003 BIA bia@loja.com", "0000004 BRUNO 555"));
    EXPECT_THAT(suppliers(), ElementsAre("00001 /XAVIER", "00002 /YARA", "00003 111/PAULO", "00004 222/RUI"));
    for (const char* archive : {"LOJA1.ZIP", "LOJA2.ZIP"}) {
        EXPECT_FALSE(shop.files().exists(folders.incoming / archive));
        EXPECT_TRUE(shop.files().exists(folders.merged / archive));
    }
    EXPECT_TRUE(shop.files().list(folders.incoming / "*.dbf").empty());

    EXPECT_EQ(merge(), 0) << "each archive is merged once";
    EXPECT_EQ(customers().size(), 4U);
}

TEST_F(InstallationMerge, TheScreenShowsItsLinesUntilAKeyIsPressed) {
    fill(MergeFolders{}.central, {{"ANA", "1", "111", ""}}, {});
    std::string printed;
    cashier.start([&] { printed = mergeInstallationArchives(station); }).expectScreen("impzip");
    cashier.click("importa arquivo zip").expectText("0 arquivos");
    EXPECT_TRUE(cashier.running()) << "the count waits for a key";
    cashier.press(Key::enter).expectFinished();
    EXPECT_EQ(printed, "0 arquivos\n");
}

/// A disk on which every change that `refused` picks fails with an error of that number.
class RefusingDisk : public os::DiskHook {
public:
    RefusingDisk(std::function<bool(const os::DiskChange&)> refused, ErrorNumber number)
        : refused_{std::move(refused)}, number_{number} {}
    std::size_t admit(const os::DiskChange& change) override {
        if (refused_(change)) throw Error{number_, format("Recusado: {}", change.path)};
        return change.size;
    }

private:
    std::function<bool(const os::DiskChange&)> refused_;
    ErrorNumber number_;
};

/// An archive is moved to the merged folder before its rows are merged: one that cannot be put away there (the folder
/// a file, refusing writes or full, or the archive not leaving the incoming folder) is not merged, saying why, and the
/// next run, on a sound disk, merges it once.
TEST_F(InstallationMerge, AnArchiveThatCannotBePutAwayIsNotMerged) {
    const auto inMerged = [this](const os::DiskChange& change) { return isBelow(change.path, folders.merged); };
    const auto leavingIncoming = [this](const os::DiskChange& change) {
        return change.kind == os::DiskChange::Kind::remove && change.path == folders.incoming / "LOJA1.ZIP";
    };
    const struct {
        std::string cause;
        std::function<bool(const os::DiskChange&)> refused;
        ErrorNumber number = ErrorNumber::readOnly;
    } cases[]{
        {"C:\\DADOS1 é um arquivo, não uma pasta", nullptr},
        {"C:\\DADOS1 não aceita gravação", inMerged},
        {"disco cheio em C:\\DADOS1", inMerged, ErrorNumber::diskFull},
        {"não pôde ser retirado de DADOS", leavingIncoming},
    };
    for (const auto& [cause, refused, number] : cases) {
        SCOPED_TRACE(cause);
        shop.files().removeFolder("C:\\DADOS", "C:\\");
        if (shop.files().isFile(folders.merged)) shop.files().remove(folders.merged);
        if (shop.files().isFolder(folders.merged)) shop.files().removeFolder(folders.merged, "C:\\");
        fill(folders.central, {{"ANA", "1", "111", ""}}, {});
        send("LOJA1", {{"BIA", "2", "222", ""}}, {});
        const std::string bytes = shop.files().read(folders.incoming / "LOJA1.ZIP");
        if (refused) {
            shop.files().makeFolder(folders.merged);
            shop.files().setHook(std::make_shared<RefusingDisk>(refused, number));
        } else {
            shop.files().write(folders.merged, "a file where the folder should be");
        }
        shown.clear();

        EXPECT_EQ(merge(), 0);
        shop.files().setHook(nullptr);
        EXPECT_THAT(customers(), ElementsAre("0000001 ANA 111"));
        EXPECT_EQ(shop.files().read(folders.incoming / "LOJA1.ZIP"), bytes);
        if (refused) {
            EXPECT_THAT(shop.files().list(folders.merged / "*"), testing::IsEmpty());
        }
        EXPECT_THAT(shown, testing::Contains("LOJA1.ZIP: " + cause +
                                             ", não pode ser guardado em DADOS1; não foi juntado, mantido em DADOS"));

        if (!refused) shop.files().remove(folders.merged);
        EXPECT_EQ(merge(), 1);
        EXPECT_EQ(merge(), 0);
        EXPECT_THAT(customers(), ElementsAre("0000001 ANA 111", "0000002 BIA 222"));
        EXPECT_EQ(shop.files().read(folders.merged / "LOJA1.ZIP"), bytes);
    }
}

/// Where the central tables cannot be written, the archives moved go back to the incoming folder, to be merged later.
TEST_F(InstallationMerge, ArchivesGoBackWhenTheCentralTablesCannotBeWritten) {
    fill(folders.central, {{"ANA", "1", "111", ""}}, {});
    send("LOJA1", {{"BIA", "2", "222", ""}}, {});
    shop.files().write(folders.incoming / "DANIFICADO.ZIP", "not an archive");
    shop.files().setHook(std::make_shared<RefusingDisk>(
        [](const os::DiskChange& change) { return os::matchesWildcard("vrddbf*", change.path.name()); },
        ErrorNumber::diskFull));

    EXPECT_THROW(merge(), Error);
    shop.files().setHook(nullptr);
    EXPECT_TRUE(shop.files().isFile(folders.incoming / "LOJA1.ZIP"));
    EXPECT_FALSE(shop.files().exists(folders.merged / "LOJA1.ZIP"));
    EXPECT_THAT(customers(), ElementsAre(" ANA 111"));

    shown.clear();
    EXPECT_EQ(merge(), 1);
    EXPECT_THAT(customers(), ElementsAre("0000001 ANA 111", "0000002 BIA 222"));
    EXPECT_TRUE(shop.files().isFile(folders.incoming / "DANIFICADO.ZIP"));
    EXPECT_THAT(shown, testing::Contains(HasSubstr("DANIFICADO.ZIP: arquivo danificado")));
}

/// A merge killed at any of its writes is settled by the next run: each archive's rows stand in the central tables,
/// none twice, and each archive lies in one folder, merged.
TEST_F(InstallationMerge, AMergeKilledAtAnyWriteIsSettledByTheNextRun) {
    std::size_t point = 0;
    int status = 0;
    do {
        SCOPED_TRACE(point + 1);
        for (const char* folder : {"C:\\CLIENTE", "C:\\DADOS", "C:\\DADOS1", "C:\\STAGING"}) {
            if (shop.files().exists(folder)) shop.files().removeFolder(folder, "C:\\");
        }
        // Stored out of order: the merge writes their notes in another order into the new memo.
        fill(folders.central, {{"ZECA", "5", "555", ""}, {"ANA", "1", "111", ""}}, {{"", "XAVIER"}});
        centralCustomers()
            .updateAll(
                centralCustomers().rows(),
                [](tables::Row& row) { row.set(data::cliente::obsm, "notas de " + row.get(data::cliente::nm_cli)); })
            .orThrow();
        send("LOJA1", {{"BIA", "2", "222", ""}, {"ANA", "1", "999", ""}}, {{"111", "PAULO"}});
        send("LOJA2", {{"CAIO", "3", "", "caio@loja.com"}}, {{"222", "RUI"}});
        const pid_t child = ::fork();
        if (child == 0) {
            support::DiskFaults::install(shop.files())->strike(support::DiskFault::kill, ++point);
            merge();
            std::_Exit(0);
        }
        ::waitpid(child, &status, 0);
        ++point;

        merge();
        EXPECT_THAT(customers(), ElementsAre("0000001 ANA 111", "0000002 BIA 222", "0000003 CAIO caio@loja.com",
                                             "0000004 ZECA 555"));
        for (const tables::Row& row : centralCustomers().rows()) {
            if (row.isEmpty(data::cliente::obsm)) continue;
            EXPECT_EQ(row.get(data::cliente::obsm), "notas de " + row.get(data::cliente::nm_cli))
                << "the table and its memo are of one merge";
        }
        EXPECT_THAT(suppliers(), ElementsAre("00001 /XAVIER", "00002 111/PAULO", "00003 222/RUI"));
        for (const char* archive : {"LOJA1.ZIP", "LOJA2.ZIP"}) {
            EXPECT_FALSE(shop.files().exists(folders.incoming / archive)) << archive;
            EXPECT_TRUE(shop.files().exists(folders.merged / archive)) << archive;
        }
        EXPECT_EQ(merge(), 0);
    } while (WIFSIGNALED(status) && !HasFailure());
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_GT(point, 10U);
}

/// An archive's members land apart from the other archives: one named like the next archive does not replace it.
TEST_F(InstallationMerge, AMemberNamedLikeAnotherArchiveDoesNotReplaceIt) {
    fill(folders.central, {}, {});
    send("LOJA2", {{"BRUNO", "4", "555", ""}}, {});
    const os::Path staging{"C:\\STAGING\\LOJA1"};
    fill(staging, {{"BIA", "2", "222", ""}}, {});
    shop.files().write(staging / "LOJA2.ZIP", "not the archive of LOJA2");
    ASSERT_TRUE(archive::pack(shop.files(), folders.incoming / "LOJA1.ZIP", shop.files().list(staging / "*.*")));

    EXPECT_EQ(merge(), 2);
    EXPECT_THAT(customers(), ElementsAre("0000001 BIA 222", "0000002 BRUNO 555"));
    EXPECT_TRUE(archive::members(shop.files(), folders.merged / "LOJA2.ZIP"));
    EXPECT_TRUE(shop.files().list(folders.incoming / "*").empty());
    EXPECT_TRUE(shop.files().listFolders(folders.incoming / "*").empty());
}

/// Only the plain files of the incoming folder are archives sent to it: a link, another name of a file kept elsewhere
/// or a pipe is left where it is, and nothing that it leads to is read or moved.
TEST_F(InstallationMerge, LeavesWhatIsNoPlainFileOfTheFolderWithAWord) {
    fill(folders.central, {}, {});
    send("LOJA1", {{"BIA", "2", "222", ""}}, {});
    const os::Path kept{"C:\\GUARDADO"};
    fill(kept / "LOJA9", {{"OUTRO", "9", "999", ""}}, {});
    ASSERT_TRUE(archive::pack(shop.files(), kept / "LOJA9.ZIP", shop.files().list(kept / "LOJA9" / "*.*")));
    shop.root.link(folders.incoming / "ATALHO.ZIP", kept / "LOJA9.ZIP");
    const auto native = [&](const os::Path& path) { return shop.files().nativePath(path); };
    std::filesystem::create_hard_link(native(kept / "LOJA9.ZIP"), native(folders.incoming / "OUTRO.ZIP"));
    ASSERT_EQ(::mkfifo(native(folders.incoming / "FILA.ZIP").c_str(), 0600), 0);

    EXPECT_EQ(merge(), 1);
    EXPECT_THAT(customers(), ElementsAre("0000001 BIA 222"));
    for (const char* name : {"ATALHO.ZIP", "OUTRO.ZIP", "FILA.ZIP"}) {
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(native(folders.incoming / name)))) << name;
        EXPECT_FALSE(shop.files().exists(folders.merged / name)) << name;
        EXPECT_THAT(shown,
                    testing::Contains(std::string{name} + ": não é um arquivo comum desta pasta, mantido em DADOS"));
    }
    EXPECT_TRUE(archive::members(shop.files(), kept / "LOJA9.ZIP"));
}

/// Every file of the drive but the central tables, by its place under the root, with its bytes.
std::map<std::string, std::string> filesOutside(const os::FileSystem& files, const MergeFolders& folders) {
    std::map<std::string, std::string> found;
    const std::filesystem::path root = files.nativePath("C:\\");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        const std::optional<os::Path> path = files.fromNative(entry.path().string());
        if (!entry.is_regular_file() || !path || files.liesInside(*path, folders.central)) continue;
        if (files.liesInside(*path, folders.incoming) || files.liesInside(*path, folders.merged)) continue;
        found.emplace(path->text(), files.read(*path));
    }
    return found;
}

/// An archive is unpacked into the merge's own folder, whatever its name: one that would make a folder named after it
/// the incoming one, its parent, a device or another name is merged like any other, and nothing outside changes.
TEST_F(InstallationMerge, AnArchiveWhoseNameLeadsOutOfTheFolderMergesWithinIt) {
    fill(folders.central, {{"ANA", "1", "111", ""}}, {{"1", "XAVIER"}});
    send("LOJA1", {{"BIA", "2", "222", ""}}, {});
    send("LOJA2", {{"CAIO", "3", "333", ""}}, {});
    std::vector<std::string> archives{"LOJA1.ZIP", "LOJA2.ZIP"};
    // Other systems hold names that are no path of the folder on Windows; they come as they would from outside.
    const auto native = [&](const os::Path& folder, const std::string& name) {
        return shop.files().nativePath(folder) + '/' + name;
    };
    for (const std::string_view name : support::namesLeadingElsewhere) {
        // Only what a folder can hold comes here as an archive; the archive's name is its stem and `.ZIP`.
        if (name.find_first_of("\\/:") != std::string_view::npos) continue;
        const std::string archive = std::string{name} + ".ZIP";
        std::filesystem::copy_file(native(folders.incoming, "LOJA1.ZIP"), native(folders.incoming, archive));
        archives.push_back(archive);
    }
    ASSERT_THAT(archives, testing::IsSupersetOf({"...ZIP", "..ZIP", "CON.ZIP", "x..ZIP", "x .ZIP"}));
    const std::map<std::string, std::string> before = filesOutside(shop.files(), folders);

    // A device's name is no file on Windows: such an archive could not leave the folder, and is not merged.
    EXPECT_EQ(merge(),
              std::ranges::count_if(archives, [](const std::string& name) { return !os::isDeviceName(name); }));
    EXPECT_EQ(filesOutside(shop.files(), folders), before);
    EXPECT_THAT(customers(), ElementsAre("0000001 ANA 111", "0000002 BIA 222", "0000003 CAIO 333"));
    EXPECT_THAT(suppliers(), ElementsAre("00001 1/XAVIER"));
    for (const std::string& archive : archives) {
        const bool device = os::isDeviceName(archive);
        EXPECT_EQ(std::filesystem::is_regular_file(native(folders.merged, archive)), !device) << archive;
        EXPECT_EQ(std::filesystem::is_regular_file(native(folders.incoming, archive)), device) << archive;
    }
    EXPECT_TRUE(shop.files().listFolders(folders.incoming / "*").empty());
}

/// An archive is merged only when it can leave the incoming folder for the merged one under its name: one that no
/// file there can bear is kept unread, saying why, and is not merged by any later run either.
TEST_F(InstallationMerge, AnArchiveThatCannotBeKeptUnderItsNameIsNotMerged) {
    fill(folders.central, {{"ANA", "1", "111", ""}}, {});
    const std::string longName = std::string(250, 'L') + ".ZIP";
    std::map<std::string, std::string> causes{
        {"CON.ZIP", "nome de dispositivo do Windows"},     {"AUX .ZIP", "nome de dispositivo do Windows"},
        {"COM1.ZIP", "nome de dispositivo do Windows"},    {"LPT1.ZIP", "nome de dispositivo do Windows"},
        {"NUL.txt.ZIP", "nome de dispositivo do Windows"}, {" .ZIP", "nome começa com espaço"},
        {longName, "nome com mais de 236 caracteres"},     {"CONIN$.ZIP", "nome de dispositivo do Windows"},
        {"conout$.ZIP", "nome de dispositivo do Windows"}, {"CLOCK$.txt.ZIP", "nome de dispositivo do Windows"}};
    for (const std::string_view name : support::namesWindowsCannotHold) {
        causes.emplace(std::string{name} + ".ZIP", "nome com caracteres que o Windows não aceita");
    }
    send("REFUSED", {{"OUTRO", "9", "999", ""}}, {{"9", "OUTRO"}});
    // By the names on disk: a path drops the blank that begins ` .ZIP`.
    const auto incoming = [&](const std::string& name) {
        return std::filesystem::path{shop.files().nativePath(folders.incoming)} / name;
    };
    for (const auto& [name, cause] : causes) std::filesystem::copy_file(incoming("REFUSED.ZIP"), incoming(name));
    shop.files().remove(folders.incoming / "REFUSED.ZIP");
    send("LOJA1", {{"BIA", "2", "222", ""}}, {{"1", "XAVIER"}});

    for (const int run : {1, 2}) {
        shown.clear();
        EXPECT_EQ(merge(), run == 1 ? 1 : 0);
        EXPECT_THAT(customers(), ElementsAre("0000001 ANA 111", "0000002 BIA 222")) << run;
        EXPECT_THAT(suppliers(), ElementsAre("00001 1/XAVIER")) << run;
        for (const auto& [name, cause] : causes) {
            EXPECT_TRUE(std::filesystem::is_regular_file(incoming(name))) << name;
            EXPECT_THAT(shown,
                        testing::Contains(name + ": " + cause +
                                          ", não pode ser guardado em DADOS1; não foi juntado, mantido em DADOS"));
        }
        EXPECT_THAT(shown, testing::Not(testing::Contains(HasSubstr("cópia não conferiu"))));
    }
    EXPECT_TRUE(shop.files().isFile(folders.merged / "LOJA1.ZIP"));
}

/// An archive whose name is taken in the merged folder, by one that an earlier run kept there or by one merged before
/// it, is kept beside it under a name of its own: no archive kept there is ever overwritten.
TEST_F(InstallationMerge, AnArchiveWhoseNameIsTakenIsKeptBesideTheOther) {
    fill(folders.central, {}, {});
    shop.files().makeFolder(folders.merged);
    shop.files().write(folders.merged / "A.ZIP", "another installation's archive");
    shop.files().write(folders.merged / "A~2.zip", "and a third one's");
    send("a", {{"BIA", "2", "222", ""}}, {});
    send("A~3", {{"CAIO", "3", "333", ""}}, {});
    const std::string first = shop.files().read(folders.incoming / "a.ZIP");
    const std::string second = shop.files().read(folders.incoming / "A~3.ZIP");

    EXPECT_EQ(merge(), 2);
    EXPECT_THAT(customers(), ElementsAre("0000001 BIA 222", "0000002 CAIO 333"));
    EXPECT_EQ(shop.files().read(folders.merged / "A.ZIP"), "another installation's archive");
    EXPECT_EQ(shop.files().read(folders.merged / "A~2.zip"), "and a third one's");
    EXPECT_EQ(shop.files().read(folders.merged / "a~3.ZIP"), first);
    EXPECT_EQ(shop.files().read(folders.merged / "A~3~2.ZIP"), second);
    EXPECT_TRUE(shop.files().list(folders.incoming / "*.ZIP").empty());
}

/// The folder that an archive is unpacked into is the merge's own: one of that name that was there before stays.
TEST_F(InstallationMerge, LeavesAFolderThatItDidNotMake) {
    fill(folders.central, {}, {});
    send("LOJA1", {{"BIA", "2", "222", ""}}, {});
    shop.files().makeFolder(folders.incoming / "~unpacked");
    shop.files().write(folders.incoming / "~unpacked" / "notas.txt", "kept by someone");

    EXPECT_EQ(merge(), 1);
    EXPECT_THAT(customers(), ElementsAre("0000001 BIA 222"));
    EXPECT_EQ(shop.files().read(folders.incoming / "~unpacked" / "notas.txt"), "kept by someone");
    EXPECT_THAT(shop.files().listFolders(folders.incoming / "*"), ElementsAre(folders.incoming / "~unpacked"));
}

/// A table of an archive is read whole before any of its rows is taken: an archive whose `cliente.dbf` is no table is
/// refused by name and kept, its folder goes, and the others are merged.
TEST_F(InstallationMerge, AnArchiveWhoseTableIsNoTableIsKeptByName) {
    fill(folders.central, {{"ANA", "1", "111", ""}}, {});
    send("LOJA1", {{"BIA", "2", "222", ""}}, {});
    const os::Path junk{"C:\\STAGING\\AJUNK"};
    fill(junk, {}, {{"9", "OUTRO"}});
    shop.files().write(junk / "cliente.dbf", std::string(600, 'x'));
    ASSERT_TRUE(archive::pack(shop.files(), folders.incoming / "AJUNK.ZIP", shop.files().list(junk / "*.*")));

    EXPECT_EQ(merge(), 1);
    EXPECT_THAT(customers(), ElementsAre("0000001 ANA 111", "0000002 BIA 222"));
    EXPECT_THAT(suppliers(), testing::IsEmpty()) << "nothing of the archive refused";
    EXPECT_TRUE(shop.files().isFile(folders.incoming / "AJUNK.ZIP"));
    EXPECT_THAT(shown, testing::Contains("AJUNK.ZIP: cliente.dbf não é uma tabela válida, mantido em DADOS"));
    EXPECT_FALSE(shop.files().exists(folders.incoming / "AJUNK"));
    EXPECT_TRUE(shop.files().isFile(folders.merged / "LOJA1.ZIP"));
}

/// An archive too large to be a store's is kept unread beside the others, which are merged.
TEST_F(InstallationMerge, KeepsAnArchiveTooLargeForAStoreUnread) {
    fill(folders.central, {}, {});
    send("LOJA1", {{"BIA", "2", "222", ""}}, {});
    shop.files().write(folders.incoming / "GRANDE.ZIP", "PK");
    std::filesystem::resize_file(shop.files().nativePath(folders.incoming / "GRANDE.ZIP"), std::uint64_t{300} << 30);

    EXPECT_EQ(merge(), 1);
    EXPECT_THAT(customers(), ElementsAre("0000001 BIA 222"));
    EXPECT_TRUE(shop.files().exists(folders.incoming / "GRANDE.ZIP"));
    EXPECT_THAT(shown, testing::Contains(
                           "GRANDE.ZIP: 307200.0 MB, mais do que qualquer arquivo de uma loja, mantido em DADOS"));
}

TEST_F(InstallationMerge, RefusesWhileACentralTableIsInUse) {
    fill(folders.central, {{"ANA", "1", "111", ""}}, {});
    send("LOJA1", {{"BIA", "2", "222", ""}}, {});
    {
        const auto inUse = tables::TableFile{shop.files(), folders.central, data::forneced::table}.open();
        EXPECT_THROW(merge(), Error);
    }
    EXPECT_THAT(customers(), ElementsAre(" ANA 111"));
    EXPECT_TRUE(shop.files().exists(folders.incoming / "LOJA1.ZIP"));
}

TEST_F(InstallationMerge, RefusesAndNamesTheCentralTableWhenItIsMissing) {
    send("LOJA1", {{"BIA", "2", "222", ""}}, {});
    shop.files().makeFolder(folders.central);
    try {
        merge();
        ADD_FAILURE() << "merged without a central table";
    } catch (const Error& error) {
        // A refusal, which the error handler only tells: the program goes on.
        EXPECT_EQ(error.number(), ErrorNumber::refused) << error.message();
        EXPECT_THAT(error.message(), HasSubstr("cliente.dbf"));
    }
    EXPECT_TRUE(shop.files().exists(folders.incoming / "LOJA1.ZIP"));
}

}  // namespace
}  // namespace orvak::maintenance
