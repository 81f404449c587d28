#include "platform/os/file_system.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/attempt.h"
#include "platform/os/single_instance.h"
#include "support/basics/disk_faults.h"
#include "support/basics/outside_names.h"
#include "support/basics/temporary_root.h"

namespace orvak::os {
namespace {

using namespace std::literals;
using support::DiskFault;
using testing::ElementsAre;

class Files : public testing::Test {
protected:
    support::TemporaryRoot root;
    FileSystem& files = root.files();
};

TEST_F(Files, FindsNamesWhateverTheirCaseAndKeepsTheFirstSpelling) {
    root.put(R"(c:\orvak-e\Dados\Ação.DBF)", "one");
    files.write(R"(DADOS\AÇÃO.dbf)", "two");
    EXPECT_EQ(files.read(R"(\Orvak-e/dados\ação.dbf)"), "two");
    EXPECT_THAT(root.names(R"(dados\*)"), ElementsAre("Ação.DBF"));
    EXPECT_EQ(files.nativePath(R"(DADOS\Nova\x)"), root.folder() + "/c/ORVAK-E/Dados/Nova/x");
    EXPECT_EQ(files.nativePath(R"(\\Servidor\dados\x)"), root.folder() + "/unc/Servidor/dados/x");
    EXPECT_FALSE(files.exists(""));
}

TEST_F(Files, FollowsAFolderThatChangesItsCaseOrGoes) {
    // The folders are named in another case than the disk's, so each name is looked for along the way.
    root.put(R"(c:\orvak-e\Dados\a.dbf)", "one");
    EXPECT_EQ(files.read(R"(C:\ORVAK-e\DADOS\a.dbf)"), "one");
    EXPECT_EQ(files.nativePath(R"(C:\ORVAK-e\DADOS\b.dbf)"), root.folder() + "/c/ORVAK-E/Dados/b.dbf");

    const std::string disk = root.folder() + "/c/ORVAK-E";
    std::filesystem::rename(disk + "/Dados", disk + "/dAdos");
    EXPECT_EQ(files.read(R"(C:\ORVAK-e\DADOS\a.dbf)"), "one");
    EXPECT_EQ(files.nativePath(R"(C:\ORVAK-e\DADOS\b.dbf)"), root.folder() + "/c/ORVAK-E/dAdos/b.dbf");

    std::filesystem::remove_all(disk + "/dAdos");
    root.put(R"(c:\orvak-e\dAdos)", "a file where the folder was");
    EXPECT_EQ(files.nativePath(R"(C:\ORVAK-e\DADOS\b.dbf)"), root.folder() + "/c/ORVAK-E/dAdos/b.dbf");
    EXPECT_FALSE(files.exists(R"(C:\ORVAK-e\DADOS\a.dbf)"));
    std::filesystem::remove(disk + "/dAdos");
    EXPECT_EQ(files.nativePath(R"(C:\ORVAK-e\DADOS\b.dbf)"), root.folder() + "/c/ORVAK-E/DADOS/b.dbf");
}

TEST_F(Files, NoPathLeadsOutOfTheRoot) {
    for (const std::string& path :
         {R"(..\..\..\x)"s, "/../../x"s, R"(\\..\..\..\x)"s, R"(\\a\..\..\x)"s, "C:\\..\0\\x"s, R"(C:\.. \.. \x)"s}) {
        const std::string native = files.nativePath(path);
        EXPECT_THAT(native, testing::StartsWith(root.folder() + '/'));
        EXPECT_THAT(native + '/', testing::Not(testing::HasSubstr("/../")));
    }
    for (const Path path : {R"(D:\LER\a.zip)", R"(\\servidor\dados\a)"}) {
        EXPECT_EQ(files.fromNative(files.nativePath(path)), path);
    }
    for (const std::string& outside : {"/etc/passwd"s, root.folder() + "/c/../../x", root.folder() + "2/c/x"}) {
        EXPECT_EQ(files.fromNative(outside), std::nullopt) << outside;
    }
}

TEST_F(Files, ResolvesTheLinksOnAPathAndJudgesDataFoldersWhereTheyLead) {
    root.put(R"(C:\ORVAK-E\dados\cliente.dbf)");
    root.link(R"(C:\livre\cliente.pdf)", R"(C:\ORVAK-E\dados\cliente.dbf)");
    root.link(R"(C:\livre\pasta)", R"(C:\ORVAK-E\dados)");
    // One that leads to a file not made yet, which writing through it would make.
    root.link(R"(C:\livre\novo.pdf)", R"(C:\ORVAK-E\dados\novo.dbf)");
    // A link that leads off the drives.
    std::filesystem::create_symlink("/etc", files.nativePath(R"(C:\livre\fora)"));
    files.reserveForData(R"(C:\ORVAK-E\dados)");
    for (const auto& [path, target] :
         std::vector<std::pair<Path, Path>>{{R"(C:\livre\cliente.pdf)", R"(C:\ORVAK-E\dados\cliente.dbf)"},
                                            {R"(C:\livre\pasta\novo\saida.pdf)", R"(C:\ORVAK-E\dados\novo\saida.pdf)"},
                                            {R"(C:\livre\..\livre\pasta)", R"(C:\ORVAK-E\dados)"},
                                            {R"(C:\livre\novo.pdf)", R"(C:\ORVAK-E\dados\novo.dbf)"},
                                            {R"(C:\livre\fora\passwd)", R"(C:\livre\fora\passwd)"},
                                            {R"(C:\livre\nada.pdf)", R"(C:\livre\nada.pdf)"}}) {
        EXPECT_EQ(files.resolved(path), target) << path;
        EXPECT_EQ(files.inDataFolder(path), files.inDataFolder(target)) << path;
    }
    EXPECT_TRUE(files.inDataFolder(R"(C:\livre\pasta\saida.pdf)"));
    EXPECT_TRUE(files.inDataFolder(R"(C:\livre\novo.pdf)"));
    EXPECT_FALSE(files.inDataFolder(R"(C:\livre\saida.pdf)"));
}

TEST_F(Files, APlainFileIsOnlyItselfWhereverALinkWouldLead) {
    root.put(R"(C:\ORVAK-E\dados\apagar.dbf)", "apagar");
    root.put(R"(C:\ORVAK-E\dados\sozinho.dbf)", "sozinho");
    root.link(R"(C:\ORVAK-E\dados\dentro.dbf)", R"(C:\ORVAK-E\dados\apagar.dbf)");
    root.link(R"(C:\ORVAK-E\pasta)", R"(C:\ORVAK-E\dados)");
    const auto native = [&](const Path& path) { return files.nativePath(path); };
    // Off the drives, where the program cannot follow it.
    std::filesystem::create_symlink("/etc/hostname", native(R"(C:\ORVAK-E\dados\fora.dbf)"));
    std::filesystem::create_symlink("/nowhere/at/all", native(R"(C:\ORVAK-E\dados\perdido.dbf)"));
    std::filesystem::create_hard_link(native(R"(C:\ORVAK-E\dados\apagar.dbf)"),
                                      native(R"(C:\ORVAK-E\dados\outro.dbf)"));
    ASSERT_EQ(::mkfifo(native(R"(C:\ORVAK-E\dados\fila.dbf)").c_str(), 0600), 0);
    for (const auto& [path, plain] : std::vector<std::pair<Path, bool>>{{R"(C:\ORVAK-E\dados\sozinho.dbf)", true},
                                                                        {R"(C:\ORVAK-E\pasta\sozinho.dbf)", true},
                                                                        {R"(C:\ORVAK-E\dados\dentro.dbf)", false},
                                                                        {R"(C:\ORVAK-E\dados\fora.dbf)", false},
                                                                        {R"(C:\ORVAK-E\dados\perdido.dbf)", false},
                                                                        {R"(C:\ORVAK-E\dados\outro.dbf)", false},
                                                                        {R"(C:\ORVAK-E\dados\fila.dbf)", false},
                                                                        {R"(C:\ORVAK-E\dados)", false},
                                                                        {R"(C:\ORVAK-E\dados\nada.dbf)", false}}) {
        EXPECT_EQ(files.isPlainFile(path), plain) << path;
    }
}

TEST_F(Files, AWalkTakesThePlainFilesLeavesTheOthersAndPassesOverWhatWasSetAside) {
    root.put(R"(C:\ORVAK-E\dados\apagar.dbf)");
    root.put(R"(C:\ORVAK-E\dados\recx~recusada.dbf)");
    root.put(R"(C:\ORVAK-E\dados\recx~RECUSADA2.FPT)");
    root.put(R"(C:\ORVAK-E\dados\~recusada.dbf)");
    root.put(R"(C:\fora.dbf)");
    root.link(R"(C:\ORVAK-E\dados\ligado.dbf)", R"(C:\fora.dbf)");
    root.link(R"(C:\ORVAK-E\dados\ligado~recusada.dbf)", R"(C:\fora.dbf)");
    const auto native = [&](const Path& path) { return files.nativePath(path); };
    std::filesystem::create_hard_link(native(R"(C:\fora.dbf)"), native(R"(C:\ORVAK-E\dados\outro.dbf)"));
    ASSERT_EQ(::mkfifo(native(R"(C:\ORVAK-E\dados\fila.dbf)").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(native(R"(C:\ORVAK-E\dados\fila~recusada.dbf)").c_str(), 0600), 0);

    const FolderWalk walked = files.walk(R"(C:\ORVAK-E\dados\*.*)");
    const auto names = [](const std::vector<Path>& paths) {
        std::vector<std::string> found;
        for (const Path& path : paths) found.push_back(path.name());
        return found;
    };
    EXPECT_THAT(names(walked.files), ElementsAre("apagar.dbf", "~recusada.dbf"));
    EXPECT_THAT(names(walked.passedOver), ElementsAre("fila.dbf", "ligado.dbf", "outro.dbf"));
    EXPECT_THAT(names(files.plainFiles(R"(C:\ORVAK-E\dados)", {"*.fpt", "a*.dbf"})), ElementsAre("apagar.dbf"));

    for (const auto& [name, setAside] : std::vector<std::pair<Path, bool>>{{"apgx~recusada.dbf", true},
                                                                           {"apgx~recusada12.fpt", true},
                                                                           {"grupo~Recusada.ABN", true},
                                                                           {"apgx~recusadas.dbf", false},
                                                                           {"apgx.dbf", false},
                                                                           {"~recusada.dbf", false}}) {
        EXPECT_EQ(isSetAside(name), setAside) << name;
    }
    EXPECT_EQ(setAsideName(R"(C:\dados\grupo.ABN)"), Path{R"(C:\dados\grupo~recusada.ABN)"});
    EXPECT_EQ(setAsideName("recx.dbf", 2), Path{"recx~recusada2.dbf"});
}

TEST_F(Files, APipeOrADeviceIsRefusedAsItIsOpenedNotWaitedOnOrReadForever) {
    // What another program can leave in a folder that the program reads: a pipe that nobody writes, and names of
    // devices that never end.
    files.makeFolder(R"(C:\LER)");
    const auto native = [&](const Path& path) { return files.nativePath(path); };
    ASSERT_EQ(::mkfifo(native(R"(C:\LER\fila.xml)").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", native(R"(C:\LER\zeros.xml)"));
    std::filesystem::create_symlink("/dev/urandom", native(R"(C:\LER\acaso.xml)"));
    for (const Path& file : {Path{R"(C:\LER\fila.xml)"}, Path{R"(C:\LER\zeros.xml)"}, Path{R"(C:\LER\acaso.xml)"}}) {
        auto reading = std::async(std::launch::async, [&] {
            return std::pair{files.tryRead(file).ok(), files.tryCopy(file, R"(C:\LER\copia.xml)").ok()};
        });
        if (reading.wait_for(10s) != std::future_status::ready) {
            // Lets the reading go, so that the test ends.
            const int writer = ::open(native(file).c_str(), O_WRONLY | O_NONBLOCK);
            ::close(writer);
            ADD_FAILURE() << file << " was waited on or read without end";
            files.remove(R"(C:\LER\copia.xml)");
            continue;
        }
        EXPECT_EQ(reading.get(), std::pair(false, false)) << file;
        EXPECT_FALSE(files.exists(R"(C:\LER\copia.xml)")) << file;
    }
}

TEST_F(Files, TellsALinkToAKeptFileWhereverItLies) {
    root.put(R"(C:\ORVAK-E\dados\filial.dbf)", "filial");
    root.put(R"(C:\ORVAK-E\Empresa_XML\11222333000181\202603\nota-nfe.xml)", "<NFe/>");
    root.put(R"(C:\livre\solto.txt)", "solto");
    files.makeFolder(R"(C:\RELAT)");
    const auto hardLink = [&](const Path& link, const Path& target) {
        std::filesystem::create_hard_link(files.nativePath(target), files.nativePath(link));
    };
    hardLink(R"(C:\RELAT\rel.pdf)", R"(C:\ORVAK-E\dados\filial.dbf)");
    hardLink(R"(C:\RELAT\nota.pdf)", R"(C:\ORVAK-E\Empresa_XML\11222333000181\202603\nota-nfe.xml)");
    hardLink(R"(C:\RELAT\solto.pdf)", R"(C:\livre\solto.txt)");
    root.link(R"(C:\RELAT\atalho.pdf)", R"(C:\RELAT\rel.pdf)");
    root.put(R"(C:\ORVAK-E\orvak.exe)", "programa");
    root.put(R"(C:\ORVAK-E\relatorio.pdf)", "%PDF");
    root.link(R"(C:\RELAT\programa.pdf)", R"(C:\ORVAK-E\orvak.exe)");
    files.reserveForData(R"(C:\ORVAK-E\dados)");
    files.reserveForData(R"(C:\ORVAK-E\Empresa_XML)");
    for (const auto& [path, kept] : std::vector<std::pair<Path, std::optional<Path>>>{
             {R"(C:\RELAT\rel.pdf)", R"(C:\ORVAK-E\dados\filial.dbf)"},
             {R"(C:\RELAT\atalho.pdf)", R"(C:\ORVAK-E\dados\filial.dbf)"},
             {R"(C:\RELAT\nota.pdf)", R"(C:\ORVAK-E\Empresa_XML\11222333000181\202603\nota-nfe.xml)"},
             {R"(C:\RELAT\programa.pdf)", R"(C:\ORVAK-E\orvak.exe)"},
             {R"(C:\ORVAK-E\relatorio.pdf)", std::nullopt},
             {R"(c:\orvak-e\RELATORIO.PDF)", std::nullopt},
             {R"(C:\RELAT\solto.pdf)", std::nullopt},
             {R"(C:\livre\solto.txt)", std::nullopt},
             {R"(C:\RELAT\novo.pdf)", std::nullopt}}) {
        EXPECT_EQ(files.keptFileReachedAs(path), kept) << path;
        EXPECT_FALSE(files.inDataFolder(path)) << path;
    }
    EXPECT_EQ(files.status(R"(C:\RELAT\rel.pdf)")->identity, files.status(R"(C:\ORVAK-E\dados\filial.dbf)")->identity);
}

/// What a writing at a name planted at one of our files comes to: written whole, the name is a plain file of its own
/// holding what was written; added to, the writing is refused naming the name and the file it led to.
void expectHeldAt(const FileSystem& files, const Result<void>& result, bool whole, const Path& written,
                  const Path& target, const std::string& wrote, const std::string& tried) {
    if (whole) {
        EXPECT_TRUE(result.ok()) << tried;
        EXPECT_TRUE(files.isPlainFile(written)) << tried;
        EXPECT_EQ(files.read(written), wrote) << tried;
        return;
    }
    ASSERT_FALSE(result.ok()) << tried;
    EXPECT_THAT(result.error().message(), testing::HasSubstr(written.text())) << tried;
    EXPECT_THAT(result.error().message(), testing::HasSubstr(target.text())) << tried;
}

enum class Shape { link, relative, chain, hard };

/// Plants `name` as a link of that shape to `target`: absolute, relative, a chain through `via`, or another name.
void plant(const support::TemporaryRoot& root, Shape shape, const Path& name, const Path& target, const Path& via) {
    const FileSystem& files = root.files();
    const std::filesystem::path link = files.nativePath(name);
    if (shape == Shape::link) root.link(name, target);
    if (shape == Shape::relative) {
        std::filesystem::create_symlink(std::filesystem::relative(files.nativePath(target), link.parent_path()), link);
    }
    if (shape == Shape::chain) {
        root.link(via, target);
        root.link(name, via);
    }
    if (shape == Shape::hard) std::filesystem::create_hard_link(files.nativePath(target), link);
}

/// Every way of opening a file to write it, at a name planted as a symbolic link and as a hard link to one of our
/// tables: written whole, the name gets a file of its own; written in part, it is refused naming both, unwritten.
TEST_F(Files, NoWriterWritesThroughALinkOrASecondNameIntoAnotherFile) {
    const Path table = R"(C:\ORVAK-E\dados\estoque.dbf)";
    const Path written = R"(C:\REMESSA\RETORNO\RET1.TXT)";
    files.reserveForData(table.parent());
    struct Writer {
        std::string name;
        std::function<void(const FileSystem&, const Path&)> write;
        bool whole;
    };
    const std::vector<Writer> writers{
        {"write", [](const FileSystem& on, const Path& file) { on.write(file, "log"); }, true},
        {"create", [](const FileSystem& on, const Path& file) { on.open(file, OpenMode::create).write(0, "log"); },
         true},
        {"replace", [](const FileSystem& on, const Path& file) { on.replace(file, "log"); }, true},
        {"append", [](const FileSystem& on, const Path& file) { on.append(file, "log"); }, false},
        {"openOrCreate",
         [](const FileSystem& on, const Path& file) { on.open(file, OpenMode::openOrCreate).write(0, "log"); }, false},
        {"update", [](const FileSystem& on, const Path& file) { on.open(file, OpenMode::update).write(0, "log"); },
         false},
    };
    for (const Writer& writer : writers) {
        for (const bool symbolic : {true, false}) {
            const std::string tried = writer.name + (symbolic ? " through a link" : " through a hard link");
            root.put(table, "the products");
            files.remove(written);
            files.makeFolder(written.parent());
            if (symbolic) {
                root.link(written, table);
            } else {
                std::filesystem::create_hard_link(files.nativePath(table), files.nativePath(written));
            }
            const Result<void> result = attempt([&] { writer.write(files, written); });
            EXPECT_EQ(files.read(table), "the products") << tried;
            EXPECT_EQ(files.status(table)->names, writer.whole ? 1U : symbolic ? 1U : 2U) << tried;
            expectHeldAt(files, result, writer.whole, written, table, "log", tried);
        }
    }
}

/// A file's mode and time are changed as it is written: every change of them, at a name planted as a link (absolute,
/// relative, a chain) or as another name of a file, in our data and outside the installation alike, is refused naming
/// the name, and what it leads to keeps its mode and its time; the file itself, at its own name, is changed.
TEST_F(Files, ATimeOrAModeIsChangedOnlyWhereTheNameIsTheFileItself) {
    const Path data = R"(C:\ORVAK-E\dados)";
    files.reserveForData(data);
    const auto lastYear = std::chrono::system_clock::now() - 24h * 365;
    struct Change {
        std::string name;
        std::function<void(const FileSystem&, const Path&)> make;
    };
    const std::vector<Change> changes{
        {"clearAttributes", [](const FileSystem& on, const Path& file) { on.clearAttributes(file); }},
        {"setModified", [&](const FileSystem& on, const Path& file) { on.setModified(file, lastYear); }},
    };
    const Path request = R"(C:\TEF_DIAL\REQ\INTPOS.001)";
    const auto modeOf = [&](const Path& file) {
        return std::filesystem::status(files.nativePath(file)).permissions() & std::filesystem::perms::all;
    };
    for (const Change& change : changes) {
        for (const Path& target : {data / "cliente.dbf", Path{R"(C:\OUTROS\leitura.txt)"}}) {
            for (const std::optional<Shape> shape :
                 {std::optional<Shape>{}, std::optional{Shape::link}, std::optional{Shape::relative},
                  std::optional{Shape::chain}, std::optional{Shape::hard}}) {
                const std::string tried = change.name + " at " + target.text() + " shape " +
                                          (shape ? std::to_string(static_cast<int>(*shape)) : "itself");
                files.remove(request);
                files.remove(data / "via");
                files.makeFolder(request.parent());
                root.put(target, "kept");
                std::filesystem::permissions(files.nativePath(target), std::filesystem::perms::owner_read |
                                                                           std::filesystem::perms::group_read |
                                                                           std::filesystem::perms::others_read);
                const auto before = files.modified(target);
                const Path changed = shape ? request : target;
                if (shape) plant(root, *shape, request, target, data / "via");

                const Result<void> result = attempt([&] { change.make(files, changed); });
                if (!shape) {
                    EXPECT_TRUE(result.ok()) << tried;
                    EXPECT_TRUE(change.name == "setModified" ? files.modified(target) < before
                                                             : (modeOf(target) & std::filesystem::perms::owner_write) !=
                                                                   std::filesystem::perms::none)
                        << tried;
                    continue;
                }
                ASSERT_FALSE(result.ok()) << tried;
                EXPECT_THAT(result.error().message(), testing::HasSubstr(request.text())) << tried;
                EXPECT_EQ(modeOf(target), std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                              std::filesystem::perms::others_read)
                    << tried;
                EXPECT_EQ(files.modified(target), before) << tried;
                EXPECT_EQ(files.read(target), "kept") << tried;
            }
        }
    }
}

/// Other writers' names (a report's PDF, a label's print file, a fiscal file) planted at a table, an index or a memo of
/// ours, by a link, a relative link, a chain of two links and a hard link: written whole the name gets a file of its
/// own, added to it is refused naming it and where it leads, and what it led to keeps its bytes either way.
TEST_F(Files, EveryShapeOfLinkAtEveryKindOfFileIsHeld) {
    const Path data = R"(C:\ORVAK-E\dados)";
    files.reserveForData(data);
    const std::vector<Path> targets{data / "estoque.dbf", data / "CUSTO.idx", data / "cliente.fpt"};
    const std::vector<Path> writtenNames{R"(C:\RELAT\vendas.pdf)", R"(C:\ORVAK-E\IMPRESSORA\etiqueta.txt)",
                                         R"(C:\SINTEGRA\SINTEGRA.TXT)"};
    for (std::size_t each = 0; each < targets.size(); ++each) {
        const Path& target = targets[each];
        const Path& written = writtenNames[each];
        for (const Shape shape : {Shape::link, Shape::relative, Shape::chain, Shape::hard}) {
            for (const bool whole : {true, false}) {
                const std::string tried = written.text() + " shape " + std::to_string(static_cast<int>(shape)) +
                                          (whole ? " written" : " added to");
                root.put(target, "ours");
                files.remove(written);
                files.remove(data / "via");
                files.makeFolder(written.parent());
                plant(root, shape, written, target, data / "via");
                const Result<void> result =
                    attempt([&] { whole ? files.write(written, "new") : files.append(written, "new"); });
                EXPECT_EQ(files.read(target), "ours") << tried;
                EXPECT_EQ(files.status(target)->names, shape == Shape::hard && !whole ? 2U : 1U) << tried;
                expectHeldAt(files, result, whole, written, target, "new", tried);
            }
        }
    }
}

/// A hard link is judged by the names that the file bears in our folders: our table written under its own name while
/// a backup in our folders keeps a hard-linked copy of it, and a file whose other names lie elsewhere, are written in
/// place as ever.
TEST_F(Files, OurTableIsWrittenInPlaceWhereABackupKeepsAnotherNameOfIt) {
    const Path table = R"(C:\ORVAK-E\dados\estoque.dbf)";
    const Path backup = R"(C:\ORVAK-E\copias\2026-12-30\ESTOQUE.DBF)";
    const Path elsewhere = R"(C:\LER\diario.txt)";
    files.reserveForData(table.parent());
    root.put(table, "the products");
    root.put(elsewhere, "day ");
    files.makeFolder(backup.parent());
    files.makeFolder(R"(D:\arquivo)");
    std::filesystem::create_hard_link(files.nativePath(table), files.nativePath(backup));
    std::filesystem::create_hard_link(files.nativePath(elsewhere), files.nativePath(R"(D:\arquivo\diario.txt)"));

    files.open(table, OpenMode::update).write(0, "THE");
    files.append(elsewhere, "one");
    EXPECT_EQ(files.read(backup), "THE products");
    EXPECT_EQ(files.read(R"(D:\arquivo\diario.txt)"), "day one");

    // Under another name of ours, the same file is another table.
    std::filesystem::create_hard_link(files.nativePath(table), files.nativePath(R"(C:\ORVAK-E\dados\cfopnfdf.dbf)"));
    const Result<File> opened = files.tryOpen(R"(C:\ORVAK-E\dados\cfopnfdf.dbf)", OpenMode::update);
    ASSERT_FALSE(opened.ok());
    EXPECT_THAT(opened.error().message(), testing::HasSubstr("estoque.dbf"));
}

TEST_F(Files, ListsAndRemovesByPattern) {
    for (const char* name : {"c.xml", "B.XML", "a.xml", "a.dbf", R"(sub.xml\d.xml)"}) root.put(name);
    EXPECT_THAT(root.names("*.xml"), ElementsAre("a.xml", "B.XML", "c.xml"));
    EXPECT_THAT(files.listFolders("*"), ElementsAre(R"(C:\ORVAK-E\sub.xml)"));
    EXPECT_TRUE(files.list(R"(Z:\*)").empty());

    EXPECT_EQ(files.removeMatching(files.home(), "*.XML"), 3U);
    EXPECT_FALSE(files.remove("a.xml"));
    files.removeFolder("", files.home().parent());
    files.removeFolder("SUB.xml", files.home());
    EXPECT_THAT(root.names("*"), ElementsAre("a.dbf"));
    EXPECT_TRUE(files.listFolders("*").empty());
}

TEST_F(Files, AFileLargerThanItsReaderStatesIsRefusedByNameUnread) {
    files.write("retorno.ret", "0123456789");
    EXPECT_EQ(files.read("retorno.ret", 10), "0123456789");
    EXPECT_EQ(files.tryRead("retorno.ret").value(), "0123456789");
    // Far larger than the memory at hand: it must not be read to be refused.
    std::filesystem::resize_file(files.nativePath("retorno.ret"), std::uint64_t{300} << 30);
    const Result<std::string> refused = files.tryRead("retorno.ret", 9);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().number(), ErrorNumber::refused);
    EXPECT_EQ(refused.error().message(),
              "O arquivo C:\\ORVAK-E\\retorno.ret tem 307200.0 MB (322122547200 bytes), mais do "
              "que qualquer arquivo desse tipo: não foi lido");
    EXPECT_THROW((void)files.read("retorno.ret", 9), Error);
}

/// No file or folder is made under a name that Windows gives none, a device's or one with `*?"<>|`, by any road that
/// makes one; such a name that another system holds is listed by a walk as one that no path can hold.
TEST_F(Files, MakesNoFileUnderANameThatWindowsGivesNone) {
    const Path folder{R"(C:\RELATORIOS)"};
    root.put(folder / "rel.pdf", "pdf");
    std::vector<std::string> refused{"CONIN$.pdf", "conout$", "CLOCK$.txt", "CON.pdf", "lpt1"};
    refused.insert(refused.end(), support::namesWindowsCannotHold.begin(), support::namesWindowsCannotHold.end());
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        // Spelt out, as a user types a whole path: a join would refuse some of them already.
        const Path path{folder.text() + '\\' + name};
        const std::function<void()> makers[]{
            [&] { files.write(path, "x"); },
            [&] { files.replace(path, "x"); },
            [&] { files.append(path, "x"); },
            [&] { files.copy(folder / "rel.pdf", path); },
            [&] { files.rename(folder / "rel.pdf", path); },
            [&] { files.makeFolder(Path{path.text() + "\\sub"}); },
            [&] { (void)files.open(path, OpenMode::createNew); },
        };
        for (const auto& make : makers) {
            const Result<void> made = attempt(make);
            ASSERT_FALSE(made);
            EXPECT_EQ(made.error().number(), ErrorNumber::pathRefused);
            EXPECT_THAT(made.error().message(), testing::HasSubstr(name));
        }
        EXPECT_THAT(root.names(folder / "*"), ElementsAre("rel.pdf"));
        std::ofstream{files.nativePath(folder) + '/' + name} << "made elsewhere";
        EXPECT_THAT(files.walk(folder / "*").unnamable, testing::Contains(name));
        std::filesystem::remove(files.nativePath(folder) + '/' + name);
    }
}

/// A name from outside becomes one entry of its folder or nothing, as it is and as an archive's stem; and a folder is
/// removed only from strictly inside the one it was meant for, whichever way its path or a link on it leads.
TEST_F(Files, ANameFromOutsideReachesNoFurtherThanItsFolder) {
    const Path data{R"(C:\DADOS)"};
    root.put(R"(C:\DADOS\LOJA1.ZIP)");
    root.put(R"(C:\CLIENTE\EMAIL\cliente.dbf)");
    root.put(R"(C:\ORVAK-E\ORVAK.INI)");
    for (const std::string_view name : support::namesLeadingElsewhere) {
        for (const std::string& made : {std::string{name}, Path{name}.stem()}) {
            const Result<Path> entry = entryIn(data, made);
            if (!entry) {
                EXPECT_THAT(entry.error().message(), testing::HasSubstr(made)) << "the refusal names it";
                continue;
            }
            EXPECT_TRUE(files.liesInside(*entry, data)) << made;
            EXPECT_EQ(files.absolute(*entry).name(), made) << made;
        }
        const std::string stem = Path{name}.stem();
        if (stem.find_first_not_of(". ") == std::string::npos) {
            EXPECT_FALSE(entryIn(data, stem)) << name;
        }
    }
    EXPECT_TRUE(entryIn(data, "LOJA1"));

    root.link(R"(C:\DADOS\atalho)", R"(C:\CLIENTE)");
    for (const Path folder : {R"(C:\DADOS)", R"(C:\DADOS\..)", R"(C:\DADOS\.)", R"(C:\DADOS\. .)", R"(C:\DADOS\a\..)",
                              R"(C:\DADOS\x\..\..)", R"(C:\)", R"(C:\DADOS\atalho\EMAIL)", R"(D:\DADOS\x)",
                              R"(C:\DADOS1\x)", R"(\\server\x)"}) {
        EXPECT_THROW(files.removeFolder(folder, data), Error) << folder;
    }
    // A pattern is one name of its folder: the files it removes lie there, and one that leads elsewhere is refused.
    root.put(R"(C:\DADOS\LOJA1\cliente.dbf)");
    std::vector<std::string> patterns{R"(..\*.*)", R"(*\..\..\*.*)", R"(C:*.*)", R"(\\server\x\*)", "*/../*", ". ."};
    patterns.insert(patterns.end(), support::namesLeadingElsewhere.begin(), support::namesLeadingElsewhere.end());
    for (const std::string& pattern : patterns) {
        try {
            (void)files.removeMatching(R"(C:\DADOS\LOJA1)", pattern);
        } catch (const Error& refused) {
            EXPECT_THAT(refused.message(), testing::HasSubstr(pattern));
        }
    }
    EXPECT_THROW((void)files.removeMatching(R"(C:\DADOS\LOJA1)", ".."), Error);
    EXPECT_TRUE(files.isFile(R"(C:\DADOS\LOJA1\cliente.dbf)"));
    EXPECT_TRUE(files.isFile(R"(C:\CLIENTE\EMAIL\cliente.dbf)"));
    EXPECT_TRUE(files.isFile(R"(C:\DADOS\LOJA1.ZIP)"));
    EXPECT_TRUE(files.isFile(R"(C:\ORVAK-E\ORVAK.INI)"));

    // A link inside is removed as itself, and a folder inside with all that it holds.
    files.removeFolder(R"(C:\DADOS\atalho)", data);
    EXPECT_TRUE(files.isFile(R"(C:\CLIENTE\EMAIL\cliente.dbf)"));
    root.put(R"(C:\DADOS\LOJA1\cliente.dbf)");
    files.removeFolder(R"(c:/dados/loja1)", data);
    EXPECT_FALSE(files.exists(R"(C:\DADOS\LOJA1)"));
}

TEST_F(Files, CopiesWithTheTimeAndRenamesOverAnotherFile) {
    const std::string bytes(600'000, '\xE7');
    const auto lastYear = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) - 9000h;
    root.put("a", bytes);
    root.put("C", "old");
    files.setModified("a", lastYear);

    files.copy("a", "A");
    files.copy("a", "b");
    files.rename("B", "c");
    EXPECT_THAT(root.names("*"), ElementsAre("a", "C"));
    EXPECT_EQ(files.read("c"), bytes);
    EXPECT_EQ(files.modified("c"), lastYear);
}

/// Another program may leave a pipe, not a file, under the name of its reply: reading or writing it fails at once
/// instead of waiting for ever for the other end.
TEST_F(Files, APipeUnderAFilesNameFailsAtOnce) {
    const Path pipe = R"(C:\ACBrMonitorPLUS\SAINFE.TXT)";
    files.makeFolder(pipe.parent());
    const std::string native = files.nativePath(pipe);
    ASSERT_EQ(::mkfifo(native.c_str(), 0600), 0);
    const std::vector<std::pair<std::string, std::function<bool()>>> uses{
        {"read", [&] { return files.tryRead(pipe).ok(); }},
        {"write", [&] { return attempt([&] { files.write(pipe, std::string(1 << 20, 'x')); }).ok(); }},
    };
    for (const auto& [use, tried] : uses) {
        auto done = std::async(std::launch::async, tried);
        if (done.wait_for(5s) == std::future_status::ready) {
            EXPECT_FALSE(done.get()) << use;
            continue;
        }
        ADD_FAILURE() << use << " waits for the other end of the pipe";
        // Gives the waiting call its other end, and drains it, so that the test can end.
        const int other = ::open(native.c_str(), O_RDWR | O_NONBLOCK);
        std::array<char, 4096> drained{};
        while (done.wait_for(10ms) != std::future_status::ready)
            std::ignore = ::read(other, drained.data(), drained.size());
        ::close(other);
    }
}

TEST_F(Files, NumbersItsFailures) {
    root.put("a");
    EXPECT_EQ(files.tryRead("falta").error().number(), ErrorNumber::fileNotFound);
    EXPECT_EQ(files.tryRename("falta", "b").error().number(), ErrorNumber::fileNotFound);
    EXPECT_EQ(files.tryCopy("a", R"(Z:\LER\a)").error().number(), ErrorNumber::invalidPath);
    EXPECT_EQ(files.tryMakeFolder(R"(a\b)").error().number(), ErrorNumber::invalidPath);
    EXPECT_EQ(files.tryOpen("A", OpenMode::createNew).error().number(), ErrorNumber::cannotCreateFile);
}

/// A file written whole, by `replace` or by `write`, is the old one or the new one wherever the disk fails or the
/// program dies, never one cut short.
TEST_F(Files, AWholeWriteLeavesTheOldOrTheNewWhereverItFails) {
    const auto faults = support::DiskFaults::install(files);
    const std::vector<std::pair<std::string, std::function<void()>>> writers{
        {"replace", [&] { files.replace("a", "new contents"); }},
        {"write", [&] { files.write("a", "new contents"); }},
    };
    for (const auto& [name, writeWhole] : writers) {
        for (const DiskFault fault : {DiskFault::error, DiskFault::diskFull, DiskFault::crash, DiskFault::tornCrash}) {
            std::size_t change = 0;
            do {
                files.removeMatching(files.home(), "*");
                files.write("a", "old contents");
                faults->strike(fault, ++change);
                try {
                    const bool replaced = attempt(writeWhole).ok();
                    EXPECT_NE(replaced, faults->struck()) << name;
                    EXPECT_THAT(root.names("*"), ElementsAre("a")) << name;
                } catch (const support::SimulatedCrash&) {
                    EXPECT_TRUE(faults->struck()) << name;
                }
                faults->heal();
                EXPECT_THAT(files.read("a"), testing::AnyOf("old contents", "new contents")) << name;
            } while (faults->struck());
            EXPECT_GT(change, 1U) << name;
            EXPECT_EQ(files.read("a"), "new contents") << name;
        }
    }
}

TEST_F(Files, AppendsFromSeveralWritersLoseNothing) {
    constexpr int writerCount = 4;
    constexpr int linesEach = 500;
    constexpr std::string_view line = "line\n";
    {
        std::vector<std::jthread> writers;
        writers.reserve(writerCount);
        for (int writer = 0; writer < writerCount; ++writer) {
            writers.emplace_back([&] {
                for (int written = 0; written < linesEach; ++written) files.append("log", line);
            });
        }
    }
    EXPECT_EQ(files.size("log"), writerCount * linesEach * line.size());
}

TEST_F(Files, AnOpenFileReadsAndWritesByPositionAndNoticesItsReplacement) {
    File file = files.open("a", OpenMode::create);
    file.write(2, "cdef");
    file.truncate(5);
    std::string buffer(4, '.');
    EXPECT_EQ(file.read(3, buffer), 2U);
    EXPECT_EQ(buffer, "de..");

    EXPECT_EQ(files.status("A")->identity, file.identity());
    files.replace("a", "other");
    EXPECT_NE(files.status("A")->identity, file.identity());
    EXPECT_EQ(file.readAll(), "\0\0cde"s);
}

TEST_F(Files, LocksBelongToTheOpenFile) {
    constexpr ByteRange row{.offset = std::uint64_t{1} << 40};
    File first = files.open("a", OpenMode::create);
    File second = files.open("a", OpenMode::update);
    first.lock(row, LockMode::shared);
    files.read("a");  // Closing a third handle must not drop the lock.
    EXPECT_FALSE(second.tryLock(row, LockMode::exclusive, 2ms));
    EXPECT_TRUE(second.tryLock({row.offset + 1}, LockMode::exclusive));
    EXPECT_TRUE(second.tryLock(row, LockMode::shared));
    second.unlock(row);

    const std::jthread closer{[held = std::move(first)]() mutable { const File closing = std::move(held); }};
    EXPECT_TRUE(second.tryLock(row, LockMode::exclusive, 30s));
}

TEST_F(Files, OnlyOneInstanceRunsAtATime) {
    auto first = SingleInstance::claim(files, "orvak");
    EXPECT_TRUE(first);
    EXPECT_FALSE(SingleInstance::claim(files, "orvak"));
    EXPECT_TRUE(SingleInstance::claim(support::TemporaryRoot{}.files(), "orvak"));
    first.reset();
    EXPECT_TRUE(SingleInstance::claim(files, "orvak"));
}

}  // namespace
}  // namespace orvak::os
