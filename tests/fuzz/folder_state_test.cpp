/*
 * Checks against real files on disk that a folder's state notices changes of content, passes over
 * rewrites of the same bytes, and restores what it took. A test takes a state, alters the folder
 * and compares the reported names. Waiting decides which path is tried: a look made after
 * `letSettle` marks unchanged files as settled, so the next one goes by their times, while without
 * the wait the bytes are compared.
 */
#include "fuzz/folder_state.h"

#include <fstream>
#include <functional>
#include <thread>

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/basics/temporary_root.h"

namespace orvak::fuzz {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Truncates and writes in place, so an existing file keeps its inode, and a link standing at the
// path would be followed.
void put(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream{file, std::ios::binary | std::ios::trunc} << bytes;
}

std::string contentsOf(const fs::path& file) {
    std::ifstream in{file, std::ios::binary};
    return {std::istreambuf_iterator<char>{in}, {}};
}

/// Sets the time of modification back to what it was, as a program that hides a write would.
void keepTime(const fs::path& file, const std::function<void()>& write) {
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    write();
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

/// Long enough after the last write that the state trusts the files' times.
void letSettle() {
    std::this_thread::sleep_for(3 * FolderState::tick);
}

class FolderStateTest : public testing::Test {
protected:
    FolderStateTest() {
        put(folder / "dados" / "estoque.dbf", "ESTOQUE");
        put(folder / "dados" / "estoque.idx", "INDICE");
        put(folder / "ler" / "log.txt", "LOG");
    }

    // The order of declaration matters: `folder` is made from `root`, and `table` from `folder`.
    support::TemporaryRoot root;
    const fs::path folder{root.folder()};
    const fs::path table = folder / "dados" / "estoque.dbf";
};

TEST_F(FolderStateTest, CatchesEveryWriteOfOtherBytes) {
    // `settled` tells whether the state gets time, and one look, to trust the stamps before the
    // write; `change` is the single line expected afterwards.
    struct Case {
        const char* what;
        bool settled;
        std::function<void(const fs::path&)> write;
        const char* change;
    };
    // ESTOQUX is as long as ESTOQUE, so with the time of modification set back neither size nor
    // that time gives the write away. In the settled case `ctime` must tell it, in the unsettled
    // one the bytes.
    const std::vector<Case> cases{
        {"the same size, the time set back", true,
         [](const fs::path& file) { keepTime(file, [&] { put(file, "ESTOQUX"); }); }, "dados/estoque.dbf changed"},
        {"the same, within a tick of the look", false,
         [](const fs::path& file) { keepTime(file, [&] { put(file, "ESTOQUX"); }); }, "dados/estoque.dbf changed"},
        {"another file put in its place", true,
         [](const fs::path& file) {
             keepTime(file, [&] {
                 put(file.string() + ".new", "ESTOQUX");
                 // The rename brings another inode under the old name.
                 fs::rename(file.string() + ".new", file);
             });
         },
         "dados/estoque.dbf changed"},
        {"longer", true, [](const fs::path& file) { put(file, "ESTOQUE2"); }, "dados/estoque.dbf changed"},
        {"removed", true, [](const fs::path& file) { fs::remove(file); }, "dados/estoque.dbf removed"},
        {"a file beside it", true, [](const fs::path& file) { put(file.parent_path() / "novo.dbf", ""); },
         "dados/novo.dbf added"},
        {"a link beside it", true,
         [](const fs::path& file) { fs::create_symlink("/etc/passwd", file.parent_path() / "novo.dbf"); },
         "dados/novo.dbf added"},
        {"a link in its place", true,
         [](const fs::path& file) {
             // The state compares where a link leads, not what it leads to, so the new bytes are
             // "-> estoque.idx". This case stands last because `put` would follow the link and
             // write into estoque.idx.
             fs::remove(file);
             fs::create_symlink("estoque.idx", file);
         },
         "dados/estoque.dbf changed"},
    };
    for (const Case& tried : cases) {
        SCOPED_TRACE(tried.what);
        put(table, "ESTOQUE");
        // Clears what an earlier case left beside the table. It removes a link itself, not its
        // target, and does nothing if the name is absent.
        fs::remove(folder / "dados" / "novo.dbf");
        FolderState state{folder};
        if (tried.settled) {
            letSettle();
            // The table was written just before the state was taken, so this look compares its
            // bytes and renews the stamp as settled. Without it the next look would compare bytes
            // again and the stamps would go untested.
            EXPECT_THAT(state.changes(), IsEmpty());
        }
        tried.write(table);
        EXPECT_THAT(state.changes(), ElementsAre(tried.change));
    }
}

TEST_F(FolderStateTest, LeavesOutTheSameBytesAndWhatMayBeWritten) {
    FolderState state{folder};
    // The same bytes again: the times move, but that alone must not count as a change.
    put(table, "ESTOQUE");
    put(folder / "ler" / "log.txt", "LOG2");
    put(folder / "ler" / "outro.txt", "");
    const auto logs = [](const std::string& path) { return path.starts_with("ler/"); };
    EXPECT_THAT(state.changes(logs), IsEmpty());
    letSettle();
    EXPECT_THAT(state.changes(logs), IsEmpty());
    // Without the filter both log files show up, so the looks above had passed over them and not
    // taken them into the state. The order of a directory's entries is not fixed, hence the
    // unordered match.
    EXPECT_THAT(state.changes(), UnorderedElementsAre("ler/log.txt changed", "ler/outro.txt added"));
}

TEST_F(FolderStateTest, PutsTheFolderBackAsItWas) {
    FolderState state{folder};
    letSettle();
    put(table, "ESTOQUX");
    put(folder / "ler" / "log.txt", "LOG2");
    put(folder / "novos" / "dentro" / "a.txt", "A");
    fs::remove(folder / "dados" / "estoque.idx");
    // A restore that wrote through this link would put INDICE into the table, which the checks on
    // both files would show.
    fs::create_symlink(table, folder / "dados" / "estoque.idx");
    // The whole folder goes, so `restore` has to make it again before it can write log.txt.
    fs::remove_all(folder / "ler");
    state.restore();
    EXPECT_EQ(contentsOf(table), "ESTOQUE");
    EXPECT_EQ(contentsOf(folder / "dados" / "estoque.idx"), "INDICE");
    EXPECT_EQ(contentsOf(folder / "ler" / "log.txt"), "LOG");
    EXPECT_FALSE(fs::exists(folder / "novos"));
    EXPECT_THAT(state.changes(), IsEmpty());
    // What was written back is compared byte for byte, and a write right after it is caught.
    keepTime(table, [&] { put(table, "ESTOQUY"); });
    EXPECT_THAT(state.changes(), ElementsAre("dados/estoque.dbf changed"));
}

TEST_F(FolderStateTest, FollowsTheFolderFromOneLookToTheNext) {
    FolderState state{folder};
    put(table, "ESTOQUX");
    EXPECT_THAT(state.follow(), ElementsAre("dados/estoque.dbf changed"));
    EXPECT_THAT(state.follow(), IsEmpty());
    state.restore();
    // `follow` moved the state on, so the restore keeps ESTOQUX and does not return to the bytes
    // the constructor read.
    EXPECT_EQ(contentsOf(table), "ESTOQUX");
}

}  // namespace
}  // namespace orvak::fuzz
