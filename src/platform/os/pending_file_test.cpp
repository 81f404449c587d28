#include "platform/os/pending_file.h"

#include <filesystem>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/basics/temporary_root.h"

namespace orvak::os {
namespace {

using namespace std::literals;

/// What a job cut short left of the files that it alone builds goes as it begins again, of any day; a build that is
/// being written, another terminal's, the targets themselves and every other name stay.
TEST(PendingFiles, AJobRemovesTheBuildsThatAKillLeftOfItsOwnFilesAndNothingElse) {
    support::TemporaryRoot root;
    FileSystem& files = root.files();
    const Path folder = R"(C:\LER)";
    files.makeFolder(folder);
    const std::vector<std::string> dead{"LI120131.ZIP.1f2e3d4c.new", "LI110128.ZIP.00ab99ef.new",
                                        "LI120131.ZIP.1f2e3d4c.new.Xy12Zq"};
    const std::vector<std::string> kept{
        "LI120131.ZIP",                // the archive itself
        "LI120231.ZIP.1f2e3d4c.new",   // another terminal's
        "LI120131.ZIP.copia.new",      // no tag of ours
        "LI120131.ZIP.1F2E3D4G.new",   // nor this
        "LI120131.ZIP.1f2e3d4c.old",   // nor a build
        "cliente.dbf.1f2e3d4c.new",    // another job's
        "LI120131.ZIP.aaaabbbb.newer"  // nor this
    };
    for (const std::string& name : dead) root.put(folder / name, "partial");
    for (const std::string& name : kept) root.put(folder / name, "kept");
    // A link of that name is no build: it stays, and what it leads to too.
    root.put(R"(C:\OUTROS\x)", "other");
    root.link(folder / "LI120101.ZIP.cafebabe.new", R"(C:\OUTROS\x)");

    PendingFile::removeDeadBuilds(files, folder, "LI??01??.ZIP");
    std::vector<std::string> expected = kept;
    expected.push_back("LI120101.ZIP.cafebabe.new");
    EXPECT_THAT(root.names(folder / "*"), testing::UnorderedElementsAreArray(expected));
    EXPECT_EQ(files.read(R"(C:\OUTROS\x)"), "other");

    // One that somebody wrote within the time that its job allows itself is being built: it stays until it is idle.
    root.put(folder / "LI120131.ZIP.12345678.new", "being written");
    PendingFile::removeDeadBuilds(files, folder, "LI??01??.ZIP", 60s);
    EXPECT_TRUE(files.exists(folder / "LI120131.ZIP.12345678.new"));
    files.setModified(folder / "LI120131.ZIP.12345678.new", std::chrono::system_clock::now() - 61s);
    PendingFile::removeDeadBuilds(files, folder, "LI??01??.ZIP", 60s);
    EXPECT_FALSE(files.exists(folder / "LI120131.ZIP.12345678.new"));
}

/// A file whose name is as long as a system allows is still built aside: its build takes a shorter name.
TEST(PendingFiles, AFileOfTheLongestNameIsWrittenWholeToo) {
    support::TemporaryRoot root;
    const FileSystem& files = root.files();
    for (const std::string& name :
         {std::string(251, 'N') + ".zip", std::string(120, 'N') + "ção" + std::string(120, 'x')}) {
        files.write(name, "whole");
        files.replace(name, "again");
        EXPECT_EQ(files.read(name), "again");
        EXPECT_EQ(root.names("*").size(), 1U);
        files.remove(name);
    }
}

TEST(PendingFiles, ASweepTakesTheLeftoversOfEachTargetWhateverTheirCaseAndNothingElse) {
    const support::TemporaryRoot root;
    for (const char* name : {"a.journal.1a2b.new", "A.JOURNAL.3C4D.NEW.X1Y2Z3", "b.notes.5e6f.new", "a.journal",
                             "a.journal.1a2b.newer", "a.journal.new", "c.journal.1a2b.new"}) {
        root.put(std::string{R"(C:\dados\)"} + name);
    }
    root.put(R"(C:\outra\d.back.7a8b.new)");
    root.put(R"(C:\outra\a.journal.9c0d.new)");

    PendingFile::removeLeftovers(root.files(), {R"(C:\dados\a.journal)", R"(C:\DADOS\b.notes)", R"(C:\outra\d.back)"});
    EXPECT_THAT(root.names(R"(C:\dados\*)"),
                testing::ElementsAre("a.journal", "a.journal.1a2b.newer", "a.journal.new", "c.journal.1a2b.new"));
    EXPECT_THAT(root.names(R"(C:\outra\*)"), testing::ElementsAre("a.journal.9c0d.new"));
}

}  // namespace
}  // namespace orvak::os
