#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/os/automation.h"
#include "platform/os/shell.h"
#include "support/basics/temporary_root.h"

namespace orvak::os {
namespace {

class SystemShell : public testing::Test {
protected:
    // The home folder comes first in the search path, so that scripts there stand in for the system's programs.
    SystemShell() { ::setenv("PATH", (files.nativePath(files.home()) + ':' + searchPath).c_str(), 1); }
    ~SystemShell() override { ::setenv("PATH", searchPath.c_str(), 1); }

    void script(const Path& file, const std::string& lines) {
        root.put(file, "#!/bin/sh\n" + lines);
        ::chmod(files.nativePath(file).c_str(), S_IRWXU);
    }

    /// What a program that was not waited for writes into a pipe.
    std::string outputOf(const std::function<Result<void>()>& start) {
        ::mkfifo(files.nativePath("pipe").c_str(), S_IRWXU);
        start().orThrow();
        shell->run({"cp", {"pipe", "output"}}).orThrow();
        return files.read("output");
    }

    const std::string searchPath = std::getenv("PATH");
    support::TemporaryRoot root;
    FileSystem& files = root.files();
    std::unique_ptr<Shell> shell = systemShell(files);
};

TEST_F(SystemShell, PassesArgumentsUntouched) {
    script("Monitor.exe", R"(printf '[%s]' "$@" > seen; exit 7)");
    files.makeFolder("dados");
    EXPECT_EQ(*shell->run({"MONITOR.EXE", {"a b", "", "$(touch x); \"*\""}, "DADOS"}), 7);
    EXPECT_EQ(files.read("dados\\seen"), "[a b][][$(touch x); \"*\"]");
}

TEST_F(SystemShell, HandsOverBatchFilesDocumentsAddressesAndPrintJobs) {
    script("dados\\IMPRESSAO1.BAT", "basename $(pwd) > ../pipe");
    script("xdg-open", R"(printf %s "$1" > $(dirname $0)/pipe)");
    script("lp", R"({ echo "$@"; cat; } > $(dirname $0)/job)");
    root.put("pedido.PDF");

    EXPECT_EQ(outputOf([&] { return shell->startBatch("dados\\impressao1.bat"); }), "dados\n");
    EXPECT_EQ(outputOf([&] { return shell->openDocument("PEDIDO.PDF"); }), files.nativePath("pedido.PDF"));
    EXPECT_EQ(outputOf([&] { return shell->openUrl("www.example.com"); }), "http://www.example.com");
    shell->sendToPrinter(R"(\\caixa\cupom)", "\x0F\xE7\r\n").orThrow();
    EXPECT_EQ(files.read("job"), "-s -o raw -d cupom\n\x0F\xE7\r\n");
}

TEST_F(SystemShell, SaysWhatItCannotDo) {
    script("x.bat", "");
    EXPECT_EQ(shell->start({"ausente.exe"}).error().number(), ErrorNumber::cannotStartProgram);
    EXPECT_EQ(shell->start({"x.bat", {"&calc"}}).error().number(), ErrorNumber::cannotStartProgram);
    EXPECT_EQ(shell->openDocument("falta.pdf").error().number(), ErrorNumber::fileNotFound);
    EXPECT_EQ(shell->openUrl("file:///bin/sh").error().number(), ErrorNumber::invalidArgument);
    EXPECT_EQ(shell->sendToPrinter("lpt9:", "x").error().number(), ErrorNumber::printerNotReady);
    EXPECT_EQ(shell->sendToPrinter(R"(\\caixa\c\saida.dbf)", "x").error().number(), ErrorNumber::invalidArgument);
    EXPECT_EQ(systemAutomation()->create("NFeX.spdNFeX").error().number(), ErrorNumber::componentNotInstalled);
}

TEST_F(SystemShell, SeesWhichProgramsRun) {
    EXPECT_TRUE(shell->isRunning("OS_TEST"));
    EXPECT_FALSE(shell->isRunning("ausente.exe"));
}

}  // namespace
}  // namespace orvak::os
