#include <thread>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "platform/os/file_system.h"
#include "platform/os/native_shell.h"
#include "platform/os/windows_api.h"

// Needs <windows.h> before it.
#include <shellapi.h>

namespace orvak::os {
namespace {

using testing::ElementsAreArray;

/// The test program started again, as a child that writes down its arguments and ends with a known code.
constexpr std::string_view childSwitch = "--write-arguments";
constexpr int childExitCode = 7;

std::vector<std::string> ownArguments() {
    int count = 0;
    wchar_t** words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int index = 0; index < count; ++index) arguments.push_back(native::narrow(words[index]));
    LocalFree(words);
    return arguments;
}

std::string ownProgram() {
    std::array<wchar_t, MAX_PATH + 1> name{};
    const DWORD length = GetModuleFileNameW(nullptr, name.data(), name.size());
    return native::narrow({name.data(), length});
}

class WindowsShell : public testing::Test {
protected:
    WindowsShell() : files{"", folder()} {
        files.removeFolder("", files.home().parent());
        files.makeFolder("");
    }
    ~WindowsShell() override {
        try {
            files.removeFolder("", files.home().parent());
        } catch (const Error&) {
            // A child may still hold a file; the next run clears the folder first.
        }
    }

    static Path folder() {
        std::array<wchar_t, MAX_PATH + 1> temporary{};
        const DWORD length = GetTempPathW(temporary.size(), temporary.data());
        return Path{native::narrow({temporary.data(), length})} /
               ("orvak-shell-" + std::to_string(GetCurrentProcessId()));
    }

    /// What the file holds once a program started apart has written it; nothing if that took too long.
    std::optional<std::string> awaited(const Path& file) const {
        constexpr auto patience = std::chrono::seconds{20};
        const auto deadline = std::chrono::steady_clock::now() + patience;
        while (std::chrono::steady_clock::now() < deadline) {
            // The writer may still hold it.
            if (Result<std::string> bytes = files.tryRead(file); bytes && !bytes->empty()) return *bytes;
            Sleep(50);
        }
        return std::nullopt;
    }

    FileSystem files;
};

TEST_F(WindowsShell, RunsAProgramWithItsArgumentsAsTheyStandAndAnswersItsCode) {
    const std::vector<std::string> arguments = {"plain", "with space", R"(quote " inside)", R"(C:\ends in\)",
                                                "",      "Ação",       R"(\\"x\)",          "a\tb"};
    const std::string record = files.nativePath("arguments.txt");
    native::Launch launch{.program = ownProgram(), .folder = files.nativePath("")};
    launch.arguments = {std::string{childSwitch}, record};
    launch.arguments.insert(launch.arguments.end(), arguments.begin(), arguments.end());

    EXPECT_EQ(native::run(launch), childExitCode);
    std::vector<std::string> written;
    std::istringstream lines{files.read("arguments.txt")};
    for (std::string line; std::getline(lines, line, '\n');) written.push_back(line);
    EXPECT_THAT(written, ElementsAreArray(arguments));
}

TEST_F(WindowsShell, AddsTheExtensionOfAProgramAndFailsForAMissingOne) {
    std::string bare = ownProgram();
    bare.erase(bare.size() - std::string_view{".exe"}.size());
    const std::string record = files.nativePath("bare.txt");
    EXPECT_EQ(native::run({.program = bare, .arguments = {std::string{childSwitch}, record}}), childExitCode);
    EXPECT_EQ(files.read("bare.txt"), "");
    EXPECT_THROW(native::run({.program = files.nativePath("missing")}), std::system_error);
}

TEST_F(WindowsShell, StartsAProgramOrABatchFileWithoutWaitingForIt) {
    native::start(
        {.program = ownProgram(), .arguments = {std::string{childSwitch}, files.nativePath("started.txt"), "x"}});
    EXPECT_EQ(awaited("started.txt"), "x\n");

    files.makeFolder("Envio diario");
    // A batch file writes in the console's code page: its folder's name keeps to ASCII.
    files.write(R"(Envio diario\envia.bat)", "@echo off\r\necho %CD%> feito.txt\r\n");
    native::startBatch(files.nativePath(R"(Envio diario\envia.bat)"), files.nativePath("Envio diario"));
    const std::optional<std::string> folder = awaited(R"(Envio diario\feito.txt)");
    ASSERT_TRUE(folder);
    EXPECT_EQ(Path{trim(*folder)}, files.home() / "Envio diario");
}

TEST(WindowsPrinter, SendsEveryByteToThePortAndFailsForAMissingOne) {
    // A named pipe stands for the shared printer.
    const std::wstring name = LR"(\\.\pipe\orvak-printer-)" + std::to_wstring(GetCurrentProcessId());
    const native::OwnedHandle pipe{
        CreateNamedPipeW(name.c_str(), PIPE_ACCESS_INBOUND, PIPE_TYPE_BYTE | PIPE_WAIT, 1, 0, 0, 0, nullptr)};
    ASSERT_NE(pipe.get(), INVALID_HANDLE_VALUE);
    std::string received;
    std::thread printer{[&] {
        ConnectNamedPipe(pipe.get(), nullptr);
        std::array<char, 4096> chunk{};
        DWORD count = 0;
        while (ReadFile(pipe.get(), chunk.data(), chunk.size(), &count, nullptr) && count > 0) {
            received.append(chunk.data(), count);
        }
    }};
    std::string bytes(100'000, '\x1B');
    bytes +=
        "\x1D"
        "V"
        "\0";
    native::sendToPrinter(native::narrow(name), bytes);
    printer.join();
    EXPECT_EQ(received, bytes);

    EXPECT_THROW(native::sendToPrinter("LPT9", "x"), std::system_error);
}

TEST_F(WindowsShell, KnowsWhatRunsAndWhoWeAre) {
    EXPECT_TRUE(native::isRunning(Path{ownProgram()}.name()));
    EXPECT_FALSE(native::isRunning("no-such-program.exe"));
    EXPECT_FALSE(native::computerName().empty());
    EXPECT_FALSE(native::userName().empty());
}

}  // namespace
}  // namespace orvak::os

/// Either the tests, or the child that one of them starts.
int main(int count, char** words) {
    const std::vector<std::string> arguments = orvak::os::ownArguments();
    if (arguments.size() >= 3 && arguments[1] == orvak::os::childSwitch) {
        std::string record;
        for (std::size_t index = 3; index < arguments.size(); ++index) record += arguments[index] + '\n';
        orvak::os::FileSystem{""}.write(arguments[2], record);
        return orvak::os::childExitCode;
    }
    testing::InitGoogleMock(&count, words);
    return RUN_ALL_TESTS();
}
