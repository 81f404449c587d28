/*
 * Exercises removals, table openings and folder making on temporary drives, where an
 * installation's data folder is reached by links and second names from outside. The tests lay out
 * the installation, which reserves the data folder, plant the links of a row on top of it, and
 * only then call the file system. A throwing call and its try form, or a check and the action it
 * guards, are run on the same layout and have to agree. Snapshots or direct reads afterwards show
 * that a refusal left the files on the drives as they were.
 */
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/file_system.h"
#include "support/basics/temporary_root.h"

// What a removal takes out of a folder that others fill, and which tables of another company lead back into ours.
namespace orvak::os {
namespace {

using testing::HasSubstr;

// Only this folder is reserved by the common layout. Its parent holds the program and its
// settings, and links that lead to the parent are expected to be refused as well.
const Path data{R"(C:\ORVAK-E\dados)"};

/// An installation with a data folder of tables, indexes, settings and other files.
void layOut(support::TemporaryRoot& drives) {
    drives.files().reserveForData(data);
    // Each file holds its own name, so a later read tells whether it is still the same file. Of
    // these eight, a sweep of the data folder takes only nota.xml and leia.txt; the tables,
    // indexes, memo and settings have to outlive it.
    for (const char* name : {"notasaid.dbf", "notasaid.cdx", "cliente.fpt", "CONFIG.INI", "config.dbf", "velho.ntx",
                             "nota.xml", "leia.txt"}) {
        drives.put(data / name, name);
    }
    drives.put(R"(C:\ORVAK-E\ORVAK.INI)", "ini");
    drives.put(R"(C:\ORVAK-E\orvak.exe)", "program");
}

// The arguments run opposite to the standard call, which takes the existing file first. The target
// must exist already, while the folder of the new name is made here because the standard call
// makes none. Names on two drives can share a file, as the drives are folders under one root.
void hardLink(const FileSystem& files, const Path& name, const Path& target) {
    std::filesystem::create_directories(std::filesystem::path{files.nativePath(name)}.parent_path());
    std::filesystem::create_hard_link(files.nativePath(target), files.nativePath(name));
}

/// Every file under the drives with its contents.
std::map<std::string, std::string> contents(const support::TemporaryRoot& drives) {
    std::map<std::string, std::string> all;
    // The keys are the names as the drives list them, so the expected removals below must be
    // spelled the same way to be erased from a snapshot.
    for (const std::string& file : drives.everyFile()) all[file] = drives.files().read(file);
    return all;
}

using Prepare = std::function<void(support::TemporaryRoot&)>;

/// A folder to sweep, as a peer or a setting may leave it.
struct Sweep {
    std::string_view name;
    // May be empty, for a row that needs nothing beyond the common layout; the loop tests it
    // before calling.
    Prepare prepare;
    Path folder;
    // The folder is turned down as a whole, by a throw or an error result. Files that are merely
    // skipped inside an accepted folder do not count as a refusal.
    bool refused;
    /// The files of the folder that go; every other file on the drives stays as it was.
    std::vector<std::string> removed;
};

// Two outcomes are kept apart by the rows: a folder that leads into ours refuses the entire sweep,
// while a link or a protected kind of file inside a foreign folder is passed over and the sweep
// still succeeds.
TEST(KeptFiles, ARemovalByPatternTakesOnlyThePlainForeignFilesThatLieInTheFolderItNames) {
    // Rows that add files to be kept start from these two, so that a sweep which took nothing at
    // all could not pass them.
    const auto peerFiles = [](support::TemporaryRoot& drives) {
        drives.put(R"(C:\Unimake\Erro\a.err)", "a");
        drives.put(R"(C:\Unimake\Erro\b-nfe.xml)", "b");
    };
    const Sweep sweeps[]{
        {"the peer's own files",
         peerFiles,
         R"(C:\Unimake\Erro)",
         false,
         {R"(C:\Unimake\Erro\a.err)", R"(C:\Unimake\Erro\b-nfe.xml)"}},
        {"a folder that is a link to the data folder",
         [](support::TemporaryRoot& drives) { drives.link(R"(C:\Unimake\Erro)", data); },
         R"(C:\Unimake\Erro)",
         true,
         {}},
        {"a folder that is a link to the program's folder",
         [](support::TemporaryRoot& drives) { drives.link(R"(C:\Unimake\Erro)", R"(C:\ORVAK-E)"); },
         R"(C:\Unimake\Erro)",
         true,
         {}},
        {"a link on the way to the folder",
         [](support::TemporaryRoot& drives) { drives.link(R"(C:\Unimake)", R"(C:\ORVAK-E)"); },
         R"(C:\Unimake\dados)",
         true,
         {}},
        {"a folder of ours that leads into the data folder",
         [](support::TemporaryRoot& drives) { drives.link(R"(C:\ORVAK-E\uninfe)", data); },
         R"(C:\ORVAK-E\uninfe)",
         true,
         {}},
        {"links and other names of our files among the peer's",
         [&](support::TemporaryRoot& drives) {
             peerFiles(drives);
             // The names end in .err, like a.err, which is taken, so the ending does not protect
             // them. The targets of d.err and e.err are of kinds that a sweep takes even from the
             // data folder; what keeps these names is that they are links or second names.
             drives.link(R"(C:\Unimake\Erro\c.err)", data / "notasaid.dbf");
             drives.link(R"(C:\Unimake\Erro\d.err)", data / "nota.xml");
             // Nothing in this name points elsewhere, unlike a symbolic link. Only the link count,
             // now two, gives it away, which is what isPlainFile looks at.
             hardLink(drives.files(), R"(C:\Unimake\Erro\e.err)", data / "leia.txt");
         },
         R"(C:\Unimake\Erro)",
         false,
         {R"(C:\Unimake\Erro\a.err)", R"(C:\Unimake\Erro\b-nfe.xml)"}},
        {"tables, indexes, memos and settings of the peer's folder",
         [&](support::TemporaryRoot& drives) {
             peerFiles(drives);
             // The upper-case x.CDX and CONFIG.INI have to be kept as well as the lower-case
             // names. The folder then holds nine files, and the sweep counts two.
             for (const char* name : {"x.dbf", "x.CDX", "x.idx", "x.fpt", "x.dbt", "x.ntx", "CONFIG.INI"})
                 drives.put(Path{R"(C:\Unimake\Erro)"} / name, name);
         },
         R"(C:\Unimake\Erro)",
         false,
         {R"(C:\Unimake\Erro\a.err)", R"(C:\Unimake\Erro\b-nfe.xml)"}},
        {"the data folder as itself", {}, data, false, {(data / "nota.xml").text(), (data / "leia.txt").text()}},
        {"a data folder that is itself a link to where its files lie",
         [](support::TemporaryRoot& drives) {
             drives.put(R"(D:\real\velho.tmp)", "t");
             drives.link(R"(C:\ORVAK-E\loja)", R"(D:\real)");
             // Reserved under the link's own name, once the link is there. The folder is then ours
             // although its files lie on another drive, so the sweep goes through, and velho.tmp
             // is expected under D:\real, where the snapshot lists it.
             drives.files().reserveForData(R"(C:\ORVAK-E\loja)");
         },
         R"(C:\ORVAK-E\loja)",
         false,
         {R"(D:\real\velho.tmp)"}},
    };
    for (const Sweep& sweep : sweeps) {
        for (const bool trying : {false, true}) {
            SCOPED_TRACE(format("{}{}", sweep.name, trying ? ", tried" : ""));
            // Fresh drives for both forms of the call, since the first sweep would leave nothing
            // for the second to take.
            support::TemporaryRoot drives;
            layOut(drives);
            if (sweep.prepare) sweep.prepare(drives);
            const FileSystem& files = drives.files();
            // Taken after the row's preparation, so that planted files belong to what must
            // survive, and left mutable so that the expected losses can be struck out below.
            std::map<std::string, std::string> before = contents(drives);
            if (trying) {
                const Result<std::size_t> removed = files.tryRemoveMatching(sweep.folder, "*.*");
                EXPECT_EQ(!removed.ok(), sweep.refused);
                if (!removed.ok()) {
                    // The message carries the folder as the caller named it, even where that is a
                    // link to somewhere else.
                    EXPECT_THAT(removed.error().message(), HasSubstr(sweep.folder.text()));
                }
            } else if (sweep.refused) {
                EXPECT_THROW((void)files.removeMatching(sweep.folder, "*.*"), Error);
            } else {
                EXPECT_EQ(files.removeMatching(sweep.folder, "*.*"), sweep.removed.size());
            }
            // Erasing the expected names and comparing the rest catches both a file wrongly taken
            // and one wrongly left. A refused row erases nothing, so its drives must be unchanged.
            for (const std::string& gone : sweep.removed) before.erase(gone);
            EXPECT_EQ(contents(drives), before);
        }
    }
}

TEST(KeptFiles, OneForeignFileIsRemovedOnlyWhereARemovalByPatternWouldTakeIt) {
    support::TemporaryRoot root;
    layOut(root);
    const FileSystem& files = root.files();
    const Path peer{R"(C:\TEF_DIAL\resp)"};
    root.put(peer / "IntPos.001", "resposta");
    // Through this link, a path under the peer's folder names a file of ours, although the last
    // name on it is an ordinary file.
    root.link(R"(C:\TEF_DIAL\req)", data);
    root.link(peer / "IntPos.sts", data / "leia.txt");
    hardLink(files, peer / "IntPos.002", data / "nota.xml");
    root.put(peer / "tabela.dbf", "t");

    EXPECT_TRUE(files.tryRemoveForeign(peer / "IntPos.001").ok());
    EXPECT_FALSE(files.exists(peer / "IntPos.001"));
    // A file that is already absent counts as removed, not as a failure.
    EXPECT_TRUE(files.tryRemoveForeign(peer / "nenhum.001").ok());
    // Four reasons to keep a file: its folder is a link, it is a link itself, it is a second name
    // of our file, or it is a table.
    for (const Path& kept :
         {Path{R"(C:\TEF_DIAL\req\leia.txt)"}, peer / "IntPos.sts", peer / "IntPos.002", peer / "tabela.dbf"}) {
        const Result<void> removed = files.tryRemoveForeign(kept);
        // Stops the test here, because the next line reads an error that a success would not hold.
        ASSERT_FALSE(removed.ok()) << kept;
        EXPECT_THAT(removed.error().message(), HasSubstr(kept.parent().text()));
        EXPECT_TRUE(files.exists(kept)) << kept;
    }
    EXPECT_EQ(files.read(data / "leia.txt"), "leia.txt");
    EXPECT_EQ(files.read(data / "nota.xml"), "nota.xml");
}

/// Another company's folder, as a user or a copy may have left it.
struct Company {
    std::string_view name;
    // Receives the folder as an argument, so that ownCopies serves both the company beside the
    // program's folder and the one inside it.
    std::function<void(support::TemporaryRoot&, const Path&)> prepare;
    Path folder;
    /// The file named by the refusal; empty where the folder may be written.
    std::string named;
    /// The table whose opening is judged, and the memo and index files that it names.
    std::vector<std::string> opening{"notasaid.dbf"};
};

// Two judgements have to agree in every row: the check of the whole folder, and the refusal for
// one table opened with its companions.
TEST(KeptFiles, AForeignTableThatLeadsBackIntoOursIsRefusedByName) {
    // The copies have the same names and bytes as our files but are separate files. As the first
    // row accepts them, a refusal in a later row has to come from where a name leads, not from
    // what it holds.
    const auto ownCopies = [](support::TemporaryRoot& drives, const Path& folder) {
        for (const char* name : {"notasaid.dbf", "notasaid.cdx", "cliente.fpt"})
            drives.put(folder / name, drives.files().read(data / name));
    };
    const Path other{R"(C:\EMPRESA2)"};
    const Company companies[]{
        {"a company of its own", ownCopies, other, ""},
        {"a table that is a link to ours",
         [&](support::TemporaryRoot& drives, const Path& folder) {
             ownCopies(drives, folder);
             std::filesystem::remove(drives.files().nativePath(folder / "notasaid.dbf"));
             drives.link(folder / "notasaid.dbf", data / "notasaid.dbf");
         },
         other, "notasaid.dbf"},
        {"a table that is another name of ours",
         [&](support::TemporaryRoot& drives, const Path& folder) {
             ownCopies(drives, folder);
             // The copy has to go first, since a hard link cannot be made under a name that
             // exists.
             std::filesystem::remove(drives.files().nativePath(folder / "notasaid.dbf"));
             hardLink(drives.files(), folder / "notasaid.dbf", data / "notasaid.dbf");
         },
         other, "notasaid.dbf"},
        {"an index that is another name of ours",
         [&](support::TemporaryRoot& drives, const Path& folder) {
             ownCopies(drives, folder);
             std::filesystem::remove(drives.files().nativePath(folder / "notasaid.cdx"));
             // Planted in upper case after the lower-case copy is gone, so the folder holds one
             // index, and the refusal must spell it as the folder does.
             hardLink(drives.files(), folder / "NOTASAID.CDX", data / "notasaid.cdx");
         },
         other,
         "NOTASAID.CDX",
         {"notasaid.dbf", "NOTASAID.CDX"}},
        {"a memo that is a link to the program's settings",
         [&](support::TemporaryRoot& drives, const Path& folder) {
             ownCopies(drives, folder);
             std::filesystem::remove(drives.files().nativePath(folder / "cliente.fpt"));
             // The settings lie outside the data folder and still count as ours. The layout makes
             // no cliente.dbf, so the memo alone has to bring about the refusal of this opening.
             drives.link(folder / "cliente.fpt", R"(C:\ORVAK-E\ORVAK.INI)");
         },
         other,
         "cliente.fpt",
         {"cliente.dbf", "cliente.fpt"}},
        {"a folder that is a link to ours",
         [](support::TemporaryRoot& drives, const Path& folder) { drives.link(folder, data); }, other,
         R"(leva a C:\ORVAK-E\dados\)"},
        {"a company inside the program's folder",
         [&](support::TemporaryRoot& drives, const Path& folder) {
             ownCopies(drives, folder);
             // Both names belong to the company itself, so a table with two names is accepted as
             // long as neither is one of ours.
             hardLink(drives.files(), folder / "outra.dbf", folder / "notasaid.dbf");
         },
         R"(C:\ORVAK-E\EMP02)", ""},
        {"another name of ours inside the program's folder",
         [&](support::TemporaryRoot& drives, const Path& folder) {
             ownCopies(drives, folder);
             // No copy needs removing here, as ownCopies leaves config.dbf out.
             hardLink(drives.files(), folder / "config.dbf", data / "config.dbf");
         },
         R"(C:\ORVAK-E\EMP02)",
         "config.dbf",
         {"config.dbf"}},
        {"another name of a file that is not ours",
         [&](support::TemporaryRoot& drives, const Path& folder) {
             ownCopies(drives, folder);
             drives.put(R"(D:\copias\estoque.dbf)", "e");
             hardLink(drives.files(), folder / "estoque.dbf", R"(D:\copias\estoque.dbf)");
         },
         other,
         "",
         {"estoque.dbf"}},
    };
    for (const Company& company : companies) {
        SCOPED_TRACE(company.name);
        support::TemporaryRoot drives;
        layOut(drives);
        company.prepare(drives, company.folder);
        const FileSystem& files = drives.files();

        const Result<void> checked = files.checkForeignTables(company.folder);
        std::vector<Path> companions;
        for (const std::string& name : company.opening) companions.push_back(company.folder / name);
        // The first name is the table and the rest are its companions, so the list must not be
        // empty. With the default of one name the span is empty; with notasaid.dbf and
        // NOTASAID.CDX it holds just the index.
        const std::optional<Error> refused = files.writeRefusal(companions.front(), std::span{companions}.subspan(1));
        if (company.named.empty()) {
            EXPECT_TRUE(checked.ok()) << checked.error().message();
            EXPECT_FALSE(refused.has_value());
        } else {
            ASSERT_FALSE(checked.ok());
            // Where the company's folder is itself a link, the expected text is the place it leads
            // to instead of a file name.
            EXPECT_THAT(checked.error().message(), HasSubstr(company.named));
            ASSERT_TRUE(refused.has_value());
            EXPECT_THAT(refused->message(), HasSubstr(company.named));
        }
        // Our own tables stay ours to write, whatever other names they have elsewhere.
        EXPECT_FALSE(files.writeRefusal(data / "notasaid.dbf").has_value());
    }
}

TEST(KeptFiles, AFolderThatAJobMakesInsideOursIsRefusedWhereALinkTakesItIntoOursOrAboveThem) {
    const Path company{R"(C:\ORVAK-E\EMP02)"};
    const Path archive = data / "geral";
    struct Case {
        const char* what;
        Path folder;  ///< the folder that the job makes or enters
        // Where the link is planted: the folder itself or one above it. Without it the target is
        // not used.
        std::optional<Path> link;
        Path target;
        std::optional<Path> reached;  ///< where the refusal says it leads; nothing where it is made
        /// A link that the first one leads through, planted as it is written (relative where it is so), or none.
        std::optional<std::pair<Path, std::string>> through = {};
    };
    // The place named by a refusal is the end of the whole way. With copia linked to EMP02, the
    // folder copia\geral leads to EMP02\geral. The text ../c/ORVAK-E/EMP02 starts from the folder
    // of drive D, climbs to the root of the drives and goes down into drive C.
    const Case cases[]{
        {"a folder of its own", archive, {}, {}, {}},
        {"a folder of its own, inside one of its own", archive / "novo", {}, {}, {}},
        {"a link to a folder of another drive", archive, archive, R"(D:\arquivo)", {}},
        {"a link to another data folder", archive, archive, company, company},
        {"a link into another data folder", archive, archive, company / "fotoc", company / "fotoc"},
        {"a link to the program's folder", archive, archive, R"(C:\ORVAK-E)", R"(C:\ORVAK-E)"},
        {"a link to the drive", archive, archive, R"(C:\)", R"(C:\)"},
        {"a link to its own data folder", archive, archive, data, data},
        {"a link above it, on its way", data / R"(copia\geral)", data / "copia", company, company / "geral"},
        {"a chain of links, by another drive, to another data folder", archive, archive, R"(D:\passagem)", company,
         std::pair{Path{R"(D:\passagem)"}, std::string{"../c/ORVAK-E/EMP02"}}},
        {"a chain of links, by another drive, to the drive", archive, archive, R"(D:\raiz)", R"(C:\)",
         std::pair{Path{R"(D:\raiz)"}, std::string{"../c"}}},
        {"a relative link to another data folder", data / "copia", data / "copia", data / "relativa", company,
         std::pair{data / "relativa", std::string{"../EMP02"}}},
    };
    for (const Case& each : cases) {
        support::TemporaryRoot drives;
        layOut(drives);
        // A second data folder, so that links into it are refused, while the unreserved D:\arquivo
        // may be linked to.
        drives.files().reserveForData(company);
        drives.put(company / "UFALIQ.DBF", "ufaliq");
        drives.put(company / R"(fotoc\foto.jpg)", "foto");
        drives.put(R"(D:\arquivo\leia.txt)", "leia");
        if (each.through) {
            drives.files().makeFolder(each.through->first.parent());
            // Planted with the standard call so that the relative text is stored as written; it is
            // read from the folder that holds the link, which therefore has to exist first.
            std::filesystem::create_directory_symlink(each.through->second,
                                                      drives.files().nativePath(each.through->first));
        }
        if (each.link) drives.link(*each.link, each.target);
        const std::map<std::string, std::string> before = contents(drives);
        const Result<void> made = drives.files().tryMakeFolder(each.folder);
        if (!each.reached) {
            EXPECT_TRUE(made) << each.what << ": " << made.error().message();
            EXPECT_TRUE(drives.files().isFolder(each.folder)) << each.what;
            continue;
        }
        ASSERT_FALSE(made) << each.what;
        // The comma closes the path: without it, an expected C:\ORVAK-E would also match a message
        // that named C:\ORVAK-E\dados.
        EXPECT_THAT(made.error().message(), HasSubstr(format("A pasta {} leva a {},", each.folder, *each.reached)))
            << each.what;
        EXPECT_EQ(contents(drives), before) << each.what;
        // The check that makes nothing must turn down the same folder, for a job that enters it
        // instead of making it.
        EXPECT_EQ(drives.files().checkInnerFolder(each.folder).ok(), false) << each.what;
    }
}

}  // namespace
}  // namespace orvak::os
