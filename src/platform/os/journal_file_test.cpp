/*
 * Checks which paths a job accepts as its own, and that a journal is read back only when its seal
 * is whole. Both work on Windows paths; the journal tests write theirs under a temporary root,
 * while `JobFiles` is asked about names alone and needs no files.
 */
#include "platform/os/journal_file.h"

#include <gtest/gtest.h>

#include "platform/base/seal.h"
#include "support/basics/temporary_root.h"

namespace orvak::os {
namespace {

TEST(JobFiles, HoldOnlyTheJobsOwnFilesInItsOwnFolders) {
    JobFiles job;
    job.add(R"(C:\ORVAK-E\dados\saida.dbf)").add(R"(C:\ORVAK-E\dados)", "tmp*.*").add(R"(C:\LER)", "F??01??.ZIP");
    const std::pair<const char*, bool> cases[]{
        {R"(C:\ORVAK-E\dados\saida.dbf)", true},
        {R"(c:/orvak-e/DADOS/SAIDA.DBF)", true},
        {R"(C:\ORVAK-E\dados\tmpcli.fpt)", true},
        {R"(C:\LER\F030110.ZIP)", true},
        {R"(C:\LER\F030210.ZIP)", false},            // another terminal's archive
        {R"(C:\ORVAK-E\ORVAK.INI)", false},          // a file of the program's own folder
        {R"(C:\ORVAK-E\dados\cliente.dbf)", false},  // a register that the job does not write
        {R"(C:\ORVAK-E\dados\..\ORVAK.INI)", false},
        {R"(C:\ORVAK-E\dados\..\dados\saida.dbf)", false},
        {R"(C:\ORVAK-E\dados\.\saida.dbf)", false},
        {R"(C:\ORVAK-E\dados\fecha01\saida.dbf)", false},  // a folder below the job's
        {R"(C:\ORVAK-E\dados\saida.dbf.)", false},
        {R"(dados\saida.dbf)", false},
        {R"(C:\)", false},
        {"", false},
    };
    for (const auto& [file, held] : cases) EXPECT_EQ(job.holds(file), held) << file;
}

TEST(Journals, AreReadOnlyWhenWhole) {
    support::TemporaryRoot root;
    const FileSystem& files = root.files();
    const Path journal = R"(C:\ORVAK-E\dados\FECHANDO\ARQUIVOS.TXT)";
    // Asked before the journal's folder is made: a missing journal is an ordinary answer, not an
    // error.
    EXPECT_EQ(readJournal(files, journal), std::nullopt);

    files.makeFolder(journal.parent());
    writeJournal(files, journal, "C:\\ORVAK-E\\dados\\saida.dbf\n");
    EXPECT_EQ(readJournal(files, journal), "C:\\ORVAK-E\\dados\\saida.dbf\n");

    const std::string whole = files.read(journal);
    // Three ways to be spoilt: the last byte cut off, text that was never sealed, and an empty
    // file, which must not pass for a missing one.
    for (const std::string& spoilt : {whole.substr(0, whole.size() - 1), std::string{"-C:\\\n"}, std::string{}}) {
        files.write(journal, spoilt);
        try {
            static_cast<void>(readJournal(files, journal));
            ADD_FAILURE() << "read: " << spoilt;
        } catch (const SpoiltJournal& error) {
            EXPECT_EQ(error.journal(), journal);
            EXPECT_NE(error.message().find(journal.text()), std::string::npos) << error.message();
        }
        // The refused journal keeps its bytes: reading neither repairs nor removes it.
        EXPECT_EQ(files.read(journal), spoilt);
    }
}

}  // namespace
}  // namespace orvak::os
