/*
 * Runs FileSystem, File and SingleInstance against the real Windows file calls, in a folder made
 * for the running test. The fixture empties and makes that folder before the body and removes it
 * afterwards, so the tests share no files and may run in whatever order. Where a link, a second
 * name or a mark is needed, the body plants it with a Win32 call on the native path, then asks the
 * classes what they see, change or refuse. Links and Wine need care: what the system cannot make
 * or follow is skipped, not failed.
 */
#include <filesystem>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/error.h"
#include "platform/os/file_system.h"
#include "platform/os/single_instance.h"
#include "platform/os/windows_api.h"

namespace orvak::os {
namespace {

using namespace std::literals;
using testing::ElementsAre;

/// A folder of its own in the system's temporary folder, on the real drives.
class WindowsFiles : public testing::Test {
protected:
    // The test's folder is the home of `files`, and an empty path stands for that home, so the
    // relative names used in the tests land inside it.
    WindowsFiles() : files{"", folder()} {
        removeAll();
        files.makeFolder("");
    }
    ~WindowsFiles() override { removeAll(); }

    /// Whatever an earlier run left under this name goes: Wine gives a new process an earlier one's number.
    void removeAll() const {
        // The overload with an error code does not throw when a removal fails. This also runs in
        // the destructor, where an escaping exception would end the process.
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path{native::widen(files.nativePath(files.absolute("")))},
                                    ignored);
    }

    // Static because it runs while `files` is still being built. The process number and the test's
    // name keep runs apart: test `T` in process 42 gets `orvak-42\T` under the temporary folder.
    // GetTempPathW returns the length without the closing null, so just that many characters are
    // narrowed.
    static Path folder() {
        std::array<wchar_t, MAX_PATH + 1> temporary{};
        const DWORD length = GetTempPathW(temporary.size(), temporary.data());
        const std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        return Path{native::narrow({temporary.data(), length})} / ("orvak-" + std::to_string(GetCurrentProcessId())) /
               test;
    }

    std::vector<std::string> names(const Path& pattern) const {
        std::vector<std::string> found;
        for (const Path& path : files.list(pattern)) found.push_back(path.name());
        return found;
    }

    FileSystem files;
};

// The file is made in one case and asked for in others, accented letters included. A native path
// keeps the spelling it was asked with, while a listing gives the one on the disk: `ação.dbf`
// stays so in the first, and `*.dbf` finds `Ação.DBF`.
TEST_F(WindowsFiles, NamesMeanWhatTheySayWhateverTheirCase) {
    files.write("Ação.DBF", "one");
    files.makeFolder("Nova");
    files.write(R"(Nova\x.txt)", "two");
    EXPECT_EQ(files.read("AÇÃO.dbf"), "one");
    EXPECT_EQ(files.read((files.home() / "nova/X.TXT").text()), "two");
    EXPECT_EQ(files.nativePath("ação.dbf"), (files.home() / "ação.dbf").text());
    EXPECT_EQ(files.fromNative(files.nativePath(R"(nova\x.txt)")), files.home() / R"(nova\x.txt)");
    EXPECT_THAT(names("*.dbf"), ElementsAre("Ação.DBF"));
    EXPECT_TRUE(files.isFolder("NOVA"));
    EXPECT_EQ(files.size("ação.dbf"), 3U);
    EXPECT_GT(files.freeSpace(""), 0U);
    files.removeFolder("Nova", files.home());
    EXPECT_FALSE(files.exists(R"(nova\x.txt)"));
}

TEST_F(WindowsFiles, ReadsWritesAndKeepsTheTime) {
    // Whole seconds, so that the comparison after the copy does not hang on how finely a time is
    // kept. 9000 hours are 375 days, far from the time that a fresh write would leave.
    const auto lastYear = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) - 9000h;
    // The byte E7 repeated is not valid UTF-8, so a text conversion on the way would change the
    // content and show.
    const std::string bytes(600'000, '\xE7');
    files.write("a", bytes);
    files.setModified("a", lastYear);
    files.copy("a", "b");
    EXPECT_EQ(files.read("b"), bytes);
    EXPECT_EQ(files.modified("b"), lastYear);

    // Writing at 1,000,000 in a file of 600,000 bytes stretches it: three more bytes make
    // 1,000,003. The read from there asks for eight and gets the three that are left, a short
    // count and not an error.
    File file = files.open("b", OpenMode::update);
    file.write(1'000'000, "end");
    EXPECT_EQ(file.size(), 1'000'003U);
    std::array<char, 8> tail{};
    EXPECT_EQ(file.read(1'000'000, tail), 3U);
    file.truncate(10);
    file.sync();
    EXPECT_EQ(file.readAll(), bytes.substr(0, 10));
    // Identity belongs to the file and not to its name: `B` and `b` are one file, while `a` has
    // the same origin but is another.
    EXPECT_EQ(file.identity(), files.open("B", OpenMode::read).identity());
    EXPECT_NE(file.identity(), files.open("a", OpenMode::read).identity());
}

TEST_F(WindowsFiles, ReplacesAFileInOneStepOrLeavesItAsItWas) {
    files.write("saida.txt", "old");
    {
        // Windows 10 replaces a file that others hold open, as Linux does; older systems refuse it.
        const File reader = files.open("saida.txt", OpenMode::read);
        try {
            files.replace("saida.txt", "new");
            EXPECT_EQ(files.read("saida.txt"), "new");
        } catch (const Error& error) {
            EXPECT_EQ(error.number(), ErrorNumber::fileInUse);
            EXPECT_EQ(files.read("saida.txt"), "old");
        }
        // Whether or not the replacement went through, the handle opened before it still reads the
        // old bytes, and the listing shows that no helper file stays behind.
        EXPECT_EQ(reader.readAll(), "old");
        EXPECT_THAT(names("*"), ElementsAre("saida.txt"));
    }
    // The reader is closed by now, so here the replacement has to succeed on older systems too.
    files.replace("saida.txt", "new");
    EXPECT_EQ(files.read("saida.txt"), "new");

    files.write("other.txt", "other");
    // Renaming onto a name that is taken, here in another case, replaces that file: one file is
    // left, with the content of `other.txt`.
    files.rename("other.txt", "SAIDA.TXT");
    EXPECT_EQ(files.read("saida.txt"), "other");
    EXPECT_EQ(names("*").size(), 1U);
}

// A Windows lock belongs to the open handle, not to the process, so two File objects in one test
// stand in for two programs. The table is empty: ranges past the end can be locked as well.
TEST_F(WindowsFiles, LocksExcludeOtherOpenFilesOfTheSameProcess) {
    files.write("tabela.dbf", "");
    File first = files.open("tabela.dbf", OpenMode::update);
    File second = files.open("tabela.dbf", OpenMode::update);
    const ByteRange record{.offset = 1'000'000'000, .length = 10};
    // Beyond 4,294,967,295, so the offset does not fit in 32 bits and its high half must reach the
    // system too.
    const ByteRange beyond{.offset = 5'000'000'000, .length = 1};

    ASSERT_TRUE(first.tryLock(record, LockMode::shared));
    EXPECT_TRUE(second.tryLock(record, LockMode::shared));
    // `second` gives up its own shared lock first, so that the refusal below can come only from
    // `first`. The record covers bytes 1,000,000,000 to 1,000,000,009, and the byte tried is the
    // last of them: one shared byte is enough to collide.
    second.unlock(record);
    EXPECT_FALSE(second.tryLock({.offset = record.offset + 9, .length = 1}, LockMode::exclusive));
    EXPECT_TRUE(second.tryLock(beyond, LockMode::exclusive));
    // `second` holds this byte throughout, so waiting 50 ms does not help and the answer is still
    // false.
    EXPECT_FALSE(first.tryLock(beyond, LockMode::shared, 50ms));
    first.unlock(record);
    EXPECT_TRUE(second.tryLock(record, LockMode::exclusive));
}

TEST_F(WindowsFiles, OnlyOneInstanceClaimsAName) {
    // The claim lasts as long as the object. While `first` lives, the same name in another case is
    // refused, but the same name with a different third argument is a separate claim. After the
    // reset the name is free again.
    std::optional<SingleInstance> first = SingleInstance::claim(files, "caixa");
    ASSERT_TRUE(first);
    EXPECT_FALSE(SingleInstance::claim(files, "CAIXA"));
    EXPECT_TRUE(SingleInstance::claim(files, "caixa", "OUTRO"));
    first.reset();
    EXPECT_TRUE(SingleInstance::claim(files, "caixa"));
}

TEST_F(WindowsFiles, ResolvesALinkAndTheNameOfAFileNotMadeYet) {
    files.makeFolder("dados");
    files.write(R"(dados\cliente.dbf)", "x");
    // Neither `novo` nor the file is there, so they are added as given to the resolved home. The
    // home is resolved on both sides because the temporary folder may itself be reached by another
    // name.
    EXPECT_EQ(files.resolved(R"(novo\saida.pdf)"), files.resolved("") / R"(novo\saida.pdf)");
    const std::wstring link = native::widen(files.nativePath("livre"));
    const std::wstring target = native::widen(files.nativePath("dados"));
    // Making a symbolic link takes a privilege or developer mode. Without either the rest is
    // skipped, with the check above already made.
    if (!CreateSymbolicLinkW(link.c_str(), target.c_str(),
                             SYMBOLIC_LINK_FLAG_DIRECTORY | SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE)) {
        GTEST_SKIP() << "this system makes no links for this user";
    }
    // Wine names an open file by the name it was opened under, links and all, where Windows names where it lies.
    if (GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr) {
        GTEST_SKIP() << "Wine does not say where a link leads";
    }
    EXPECT_EQ(files.resolved(R"(livre\cliente.dbf)"), files.resolved(R"(dados\cliente.dbf)"));
    EXPECT_EQ(files.resolved(R"(livre\novo.pdf)"), files.resolved("dados") / "novo.pdf");
    // Only the folder's real name is reserved. A file not yet made, named through the link, still
    // counts as lying in it.
    files.reserveForData("dados");
    EXPECT_TRUE(files.inDataFolder(R"(livre\novo.pdf)"));
}

// Two pairs of names are planted alike, but only `rel.pdf` shares its file with one in the
// reserved `dados`. `outro.pdf` also has a second name, yet both lie outside what `program` keeps,
// so it gives nothing, as does a file that is missing.
TEST_F(WindowsFiles, TellsAHardLinkToAKeptFileByItsFileId) {
    files.makeFolder("dados");
    files.makeFolder("relat");
    files.write(R"(dados\filial.dbf)", "filial");
    files.write(R"(relat\solto.txt)", "solto");
    for (const auto& [link, target] : {std::pair{R"(relat\rel.pdf)", R"(dados\filial.dbf)"},
                                       std::pair{R"(relat\outro.pdf)", R"(relat\solto.txt)"}}) {
        // CreateHardLinkW fails when the new name is already taken.
        std::ignore = files.remove(link);
        const std::wstring name = native::widen(files.nativePath(link));
        ASSERT_TRUE(CreateHardLinkW(name.c_str(), native::widen(files.nativePath(target)).c_str(), nullptr)) << link;
    }
    // As the program sees them, from a folder of its own.
    files.makeFolder("programa");
    FileSystem program{"", files.absolute("programa")};
    program.reserveForData(files.absolute("dados"));
    EXPECT_EQ(files.status(R"(relat\rel.pdf)")->names, 2U);
    EXPECT_EQ(program.keptFileReachedAs(files.absolute(R"(relat\rel.pdf)")), files.absolute(R"(dados\filial.dbf)"));
    EXPECT_EQ(program.keptFileReachedAs(files.absolute(R"(relat\outro.pdf)")), std::nullopt);
    EXPECT_EQ(program.keptFileReachedAs(files.absolute(R"(relat\novo.pdf)")), std::nullopt);
}

TEST_F(WindowsFiles, APlainFileIsNoLinkNorAnotherNameOfOne) {
    files.makeFolder("dados");
    files.write(R"(dados\apagar.dbf)", "apagar");
    files.write(R"(dados\sozinho.dbf)", "sozinho");
    const auto native = [&](const Path& path) { return native::widen(files.nativePath(path)); };
    ASSERT_TRUE(CreateHardLinkW(native(R"(dados\outro.dbf)").c_str(), native(R"(dados\apagar.dbf)").c_str(), nullptr));
    // Kept rather than asserted, since the system may refuse the link; the hard link checks hold
    // either way.
    const bool linked =
        CreateSymbolicLinkW(native(R"(dados\atalho.dbf)").c_str(), native(R"(dados\sozinho.dbf)").c_str(),
                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE);
    EXPECT_TRUE(files.isPlainFile(R"(dados\sozinho.dbf)"));
    // The first name counts no more than the second: once a file has two names, neither is plain.
    EXPECT_FALSE(files.isPlainFile(R"(dados\apagar.dbf)"));
    EXPECT_FALSE(files.isPlainFile(R"(dados\outro.dbf)"));
    EXPECT_FALSE(files.isPlainFile("dados"));
    EXPECT_FALSE(files.isPlainFile(R"(dados\nada.dbf)"));
    if (linked) {
        EXPECT_FALSE(files.isPlainFile(R"(dados\atalho.dbf)"));
    }
}

/// Written whole, a name that is a reparse point or another name of a file gets a file of its own; written in part, it
/// is refused naming both. Either way what it led to is as it was.
TEST_F(WindowsFiles, NoWriterWritesThroughALinkOrASecondName) {
    files.makeFolder("dados");
    files.makeFolder("retorno");
    files.reserveForData("dados");
    const auto native = [&](const Path& path) { return native::widen(files.nativePath(path)); };
    const Path table = R"(dados\estoque.dbf)";
    const Path log = R"(retorno\RET1.TXT)";
    for (const bool symbolic : {true, false}) {
        for (const bool whole : {true, false}) {
            // Each round starts from the same table and a free log name, as the round before may
            // have left a link or a plain file there.
            files.write(table, "the products");
            std::ignore = files.remove(log);
            const bool planted = symbolic ? CreateSymbolicLinkW(native(log).c_str(), native(table).c_str(),
                                                                SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0
                                          : CreateHardLinkW(native(log).c_str(), native(table).c_str(), nullptr) != 0;
            if (!planted) {
                // Only a symbolic link may be refused by the system; a hard link that cannot be
                // made fails the test.
                ASSERT_TRUE(symbolic) << "no hard link made";
                continue;
            }
            // Wine makes a link that it then cannot follow, and does not tell from a missing file.
            if (symbolic && GetFileAttributesW(native(log).c_str()) == INVALID_FILE_ATTRIBUTES) continue;
            const std::string tried = std::string{whole ? "write" : "append"} + (symbolic ? " link" : " hard link");
            try {
                whole ? files.write(log, "log") : files.append(log, "log");
                // Reached when nothing was thrown, which is right for `write` alone: an append
                // that succeeds fails here, and a `write` that is refused fails in the handler.
                EXPECT_TRUE(whole) << tried;
                EXPECT_TRUE(files.isPlainFile(log)) << tried;
                EXPECT_EQ(files.read(log), "log") << tried;
            } catch (const Error& error) {
                EXPECT_FALSE(whole) << tried << ": " << error.what();
                EXPECT_THAT(error.message(), testing::HasSubstr("RET1.TXT")) << tried;
            }
            EXPECT_EQ(files.read(table), "the products") << tried;
        }
    }
}

/// A file's marks and time are changed as it is written: through a link or another name of a read-only file, each
/// change is refused naming the name, and the file keeps its marks and its time; at its own name it is changed.
TEST_F(WindowsFiles, MarksAndTimesChangeOnlyWhereTheNameIsTheFileItself) {
    files.makeFolder("dados");
    files.makeFolder("req");
    files.reserveForData("dados");
    const auto native = [&](const Path& path) { return native::widen(files.nativePath(path)); };
    const Path target = R"(dados\cliente.dbf)";
    const Path request = R"(req\INTPOS.001)";
    const auto lastYear = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()) - 9000h;
    // Asked at the target's own name: for a symbolic link GetFileAttributesW gives the marks of
    // the link itself.
    const auto readOnly = [&] { return (GetFileAttributesW(native(target).c_str()) & FILE_ATTRIBUTE_READONLY) != 0; };
    const std::vector<std::pair<std::string, std::function<void(const Path&)>>> changes{
        {"clearAttributes", [&](const Path& file) { files.clearAttributes(file); }},
        {"setModified", [&](const Path& file) { files.setModified(file, lastYear); }},
    };
    for (const auto& [change, make] : changes) {
        for (const bool symbolic : {true, false}) {
            // The round before left the target read-only, which would stop the write. In the first
            // round there is no file yet, and the failed call is ignored.
            SetFileAttributesW(native(target).c_str(), FILE_ATTRIBUTE_NORMAL);
            files.write(target, "kept");
            ASSERT_TRUE(SetFileAttributesW(native(target).c_str(), FILE_ATTRIBUTE_READONLY));
            const auto before = files.modified(target);
            std::ignore = files.remove(request);
            const bool planted = symbolic
                                     ? CreateSymbolicLinkW(native(request).c_str(), native(target).c_str(),
                                                           SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) != 0
                                     : CreateHardLinkW(native(request).c_str(), native(target).c_str(), nullptr) != 0;
            if (!planted) {
                ASSERT_TRUE(symbolic) << "no hard link made";
                continue;
            }
            if (symbolic && GetFileAttributesW(native(request).c_str()) == INVALID_FILE_ATTRIBUTES) continue;
            const std::string tried = change + (symbolic ? " link" : " hard link");
            try {
                make(request);
                ADD_FAILURE() << tried << " changed";
            } catch (const Error& error) {
                EXPECT_THAT(error.message(), testing::HasSubstr("INTPOS.001")) << tried;
            }
            EXPECT_TRUE(readOnly()) << tried;
            EXPECT_EQ(files.modified(target), before) << tried;
        }
        // Another name of a read-only file cannot be removed.
        SetFileAttributesW(native(target).c_str(), FILE_ATTRIBUTE_NORMAL);
        std::ignore = files.remove(request);
        ASSERT_TRUE(SetFileAttributesW(native(target).c_str(), FILE_ATTRIBUTE_READONLY));
        // With the second name gone, the same change is made at the file's own name and must
        // succeed although the file is read-only.
        make(target);
        EXPECT_TRUE(change == "setModified" ? files.modified(target) == lastYear : !readOnly()) << change;
    }
    // Windows does not delete a read-only file, so the mark is lifted before the fixture removes
    // the folder.
    SetFileAttributesW(native(target).c_str(), FILE_ATTRIBUTE_NORMAL);
}

TEST_F(WindowsFiles, NumbersItsFailures) {
    // A call that throws nothing yields `refused`, a number that no check below expects, so an
    // unexpected success fails its check.
    const auto numberOf = [](auto call) {
        try {
            call();
        } catch (const Error& error) {
            return error.number();
        }
        return ErrorNumber::refused;
    };
    files.write("a", "x");
    // A missing file in a folder that is there gives `fileNotFound`; a missing folder on the way
    // gives `invalidPath`, for reading and writing alike. Removing a missing file is no error,
    // just false.
    EXPECT_EQ(numberOf([&] { files.read("missing"); }), ErrorNumber::fileNotFound);
    EXPECT_EQ(numberOf([&] { files.write(R"(no\such\folder\a)", ""); }), ErrorNumber::invalidPath);
    EXPECT_EQ(numberOf([&] { files.open("a", OpenMode::createNew); }), ErrorNumber::cannotCreateFile);
    EXPECT_EQ(numberOf([&] { files.read(R"(no\such\x)"); }), ErrorNumber::invalidPath);
    EXPECT_FALSE(files.remove("missing"));
    EXPECT_TRUE(files.remove("a"));
}

}  // namespace
}  // namespace orvak::os
