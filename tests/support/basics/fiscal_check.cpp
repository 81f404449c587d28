/*
 * Runs the shared Python checkers as child processes and turns their verdict into text a test can
 * compare with an empty string. Both checking functions first make sure the tool exists, then work
 * in a temporary root of their own and send the checker's output to a report there. The exit
 * status decides: zero answers empty, and anything else answers the report.
 */
#include "support/basics/fiscal_check.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "support/basics/folders.h"
#include "support/basics/temporary_root.h"

namespace orvak::support {
namespace {

std::string checkerPath() {
    return sharedPath("tools/check-fiscal-xml");
}

// The macro leaves through FAIL or GTEST_SKIP, which return without a value and so fit only a void
// function. A caller that answers a string calls this to mark the test, then returns by itself.
void requireChecker() {
    ORVAK_REQUIRE(hasFiscalChecker(), checkerPath());
}

void requireTool(const std::string& path) {
    ORVAK_REQUIRE(std::filesystem::exists(path), path);
}

/// Puts each document's name in the place of its file's, and drops the closing count.
std::string namedFaults(const std::string& report, const std::vector<NamedDocument>& documents) {
    std::string faults;
    std::istringstream lines{report};
    for (std::string line; std::getline(lines, line);) {
        if (line.ends_with("documents sound")) continue;
        // With documents {A, B}, "1.xml: wrong total" becomes "B: wrong total", since stoul stops
        // at the dot. Lines without ".xml: ", such as a Python traceback, stay as they are.
        const auto end = line.find(".xml: ");
        if (end != std::string::npos) line = documents.at(std::stoul(line)).name + line.substr(line.find(':'));
        faults += line + '\n';
    }
    return faults;
}

}  // namespace

bool hasFiscalChecker() {
    return std::filesystem::exists(checkerPath());
}

std::vector<std::string> missingCheckers() {
    std::vector<std::string> missing;
    for (const char* tool : {"check-fiscal-xml", "check-sintegra", "check-sped"}) {
        const std::string path = sharedPath("tools/" + std::string{tool});
        if (!std::filesystem::exists(path)) missing.push_back(path);
    }
    return missing;
}

std::string fiscalFaults(std::string_view xml) {
    return fiscalFaults({NamedDocument{"document", std::string{xml}}});
}

std::string fiscalFaults(const std::vector<NamedDocument>& documents) {
    if (!hasFiscalChecker()) {
        requireChecker();
        return {};
    }
    const TemporaryRoot root;
    const os::FileSystem& files = root.files();
    std::string names;
    // Numbers serve as file names, so a document's own name may hold blanks or slashes, or occur
    // twice, without touching the command line or overwriting another file.
    for (std::size_t index = 0; index < documents.size(); ++index) {
        const std::string name = std::to_string(index) + ".xml";
        files.write(name, documents[index].xml);
        names += " " + name;
    }
    const std::string command = "cd \"" + files.nativePath(files.home()) + "\" && python3 \"" + checkerPath() + "\"" +
                                names + " > report.txt 2>&1";
    if (std::system(command.c_str()) == 0) return {};  // NOLINT(bugprone-command-processor): our own command line
    const std::string faults = namedFaults(files.read("report.txt"), documents);
    // A failing run with nothing to show still has to answer some text, or the test would take it
    // for a pass.
    return faults.empty() ? "the checker failed without a report" : faults;
}

std::string fileFaults(std::string_view tool, const std::string& nativePath) {
    const std::string checker = sharedPath("tools/" + std::string{tool});
    if (!std::filesystem::exists(checker)) {
        requireTool(checker);
        return {};
    }
    const TemporaryRoot root;
    const os::FileSystem& files = root.files();
    // There is no `cd` here, unlike above, so a relative `nativePath` still counts from the test's
    // working folder; the report is therefore named in full.
    const std::string command = "python3 \"" + checker + "\" \"" + nativePath + "\" > \"" +
                                files.nativePath(files.home() / "report.txt") + "\" 2>&1";
    if (std::system(command.c_str()) == 0) return {};  // NOLINT(bugprone-command-processor): our own command line
    const std::string faults = files.read(files.home() / "report.txt");
    return faults.empty() ? "the checker failed without a report" : faults;
}

}  // namespace orvak::support
