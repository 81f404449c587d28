// A grid over rows held in memory (`forms::VectorRows`, and the lists of `lookups::pickAmong` over them) whose
// elements are copies of a table's rows names where they came from, so that a key on a copy whose row another station
// saved or deleted goes nowhere but tells it. One built without an Origin fails here, unless its file is listed, with
// the reason why its grids hold only the screen's own elements (lines being typed, files found, choices offered), in
// grids_of_own_elements.txt beside this test.

#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "platform/base/text.h"
#include "support/basics/folders.h"

namespace orvak::menus {
namespace {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& path) {
    std::ifstream file{path};
    return {std::istreambuf_iterator<char>{file}, {}};
}

/// The code without its comments, and with every literal emptied, so that neither is taken for code.
std::string codeOf(const std::string& text) {
    std::string code;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text.compare(at, 2, "//") == 0) {
            at = text.find('\n', at);
            if (at == std::string::npos) break;
            code += '\n';
        } else if (text.compare(at, 2, "/*") == 0) {
            at = text.find("*/", at);
            if (at == std::string::npos) break;
            ++at;
        } else if (text[at] == '"' || text[at] == '\'') {
            const char quote = text[at];
            code += quote;
            for (++at; at < text.size() && text[at] != quote; ++at) {
                if (text[at] == '\\') ++at;
            }
            code += quote;
        } else {
            code += text[at];
        }
    }
    return code;
}

bool isNamePart(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

std::size_t skipSpaces(const std::string& code, std::size_t at) {
    while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at]))) ++at;
    return at;
}

/// Past the bracket that closes the one at `at`.
std::size_t pastClosing(const std::string& code, std::size_t at) {
    const char open = code[at];
    const char close = open == '<' ? '>' : open == '(' ? ')' : '}';
    for (int depth = 0; at < code.size(); ++at) {
        if (code[at] == open) ++depth;
        if (code[at] == close && --depth == 0) return at + 1;
    }
    return at;
}

/// The arguments between the brackets at `at`, as written.
std::vector<std::string> argumentsAt(const std::string& code, std::size_t at) {
    const std::size_t end = pastClosing(code, at) - 1;
    std::vector<std::string> arguments{""};
    int depth = 0;
    for (std::size_t here = at + 1; here < end; ++here) {
        const char c = code[here];
        if (c == '(' || c == '{' || c == '[' || c == '<') ++depth;
        if (c == ')' || c == '}' || c == ']' || c == '>') --depth;
        if (c == ',' && depth == 0) {
            arguments.emplace_back();
        } else {
            arguments.back() += c;
        }
    }
    if (arguments.size() == 1 && trim(arguments.front()).empty()) arguments.clear();
    return arguments;
}

/// Where a member declared without an initializer is given its elements: in a constructor's list of initializers.
std::optional<std::size_t> initializerOf(const std::string& code, const std::string& name) {
    for (std::size_t at = code.find(name); at != std::string::npos; at = code.find(name, at + 1)) {
        const std::size_t after = skipSpaces(code, at + name.size());
        if (at > 0 && isNamePart(code[at - 1])) continue;
        if (after >= code.size() || (code[after] != '{' && code[after] != '(')) continue;
        std::size_t before = at;
        while (before > 0 && std::isspace(static_cast<unsigned char>(code[before - 1]))) --before;
        if (before > 0 && (code[before - 1] == ':' || code[before - 1] == ',')) return after;
    }
    return std::nullopt;
}

/// How many of the file's `VectorRows` are built without an Origin, an empty one counted so. A member that a header
/// declares is given its elements in the header or in `companion`, its source file.
int builtWithoutOrigin(const std::string& code, const std::string& companion = {}) {
    int plain = 0;
    const std::string word = "VectorRows";
    for (std::size_t found = code.find(word); found != std::string::npos; found = code.find(word, found + 1)) {
        if ((found > 0 && isNamePart(code[found - 1])) || isNamePart(code[found + word.size()])) continue;
        std::size_t at = skipSpaces(code, found + word.size());
        if (at < code.size() && code[at] == '<') at = skipSpaces(code, pastClosing(code, at));
        // A reference, a parameter, a nested name such as its Origin: nothing is built there.
        std::optional<std::size_t> arguments;
        const std::string* where = &code;
        if (at < code.size() && (code[at] == '{' || code[at] == '(')) {
            arguments = at;
        } else if (at < code.size() && isNamePart(code[at])) {
            std::size_t end = at;
            while (end < code.size() && isNamePart(code[end])) ++end;
            const std::string name = code.substr(at, end - at);
            end = skipSpaces(code, end);
            if (end < code.size() && (code[end] == '{' || code[end] == '(')) {
                arguments = end;
            } else if (end < code.size() && code[end] == ';') {
                arguments = initializerOf(code, name);
                if (!arguments && (arguments = initializerOf(companion, name))) where = &companion;
                if (!arguments) ++plain;  // given its elements where this check cannot see
            }
        }
        if (!arguments) continue;
        const std::vector<std::string> given = argumentsAt(*where, *arguments);
        const std::string origin = given.size() > 1 ? trim(given[1]) : std::string{};
        if (given.size() < 2 || origin == "{}" || origin.ends_with("Origin{}")) ++plain;
    }
    return plain;
}

/// How many of the file's lists over gathered rows (`lookups::pickAmong`) are given no table of origin: their rows
/// are grids over copies as well.
int listedWithoutOrigin(const std::string& code) {
    int plain = 0;
    const std::string word = "pickAmong";
    for (std::size_t found = code.find(word); found != std::string::npos; found = code.find(word, found + 1)) {
        if ((found > 0 && isNamePart(code[found - 1])) || isNamePart(code[found + word.size()])) continue;
        const std::size_t at = skipSpaces(code, found + word.size());
        if (at >= code.size() || code[at] != '(') continue;
        const std::vector<std::string> given = argumentsAt(code, at);
        // Its declaration and definition name the station's type; a call passes a station.
        if (given.empty() || given.front().find("Station") != std::string::npos) continue;
        if (given.size() < 3 || given[2].find(".origin") == std::string::npos) ++plain;
    }
    return plain;
}

/// The files listed, each with its reason.
std::map<std::string, std::string> listed(const fs::path& list) {
    std::map<std::string, std::string> files;
    std::ifstream lines{list};
    for (std::string line; std::getline(lines, line);) {
        const std::string entry = trim(line);
        if (entry.empty() || entry.starts_with('#')) continue;
        const std::size_t mark = entry.find('#');
        files[trim(entry.substr(0, mark))] = mark == std::string::npos ? "" : trim(entry.substr(mark + 1));
    }
    return files;
}

TEST(CopiedGridRows, AreBuiltWithTheirOriginUnlessTheirFileIsListedWithAReason) {
    const fs::path root = support::sourcePath();
    const fs::path here = root / "src" / "menus";
    std::map<std::string, std::string> own = listed(here / "grids_of_own_elements.txt");
    // The primitive itself.
    const std::vector<std::string> primitive{"src/platform/forms/row_source.h", "src/platform/forms/copied_rows.h"};

    std::map<std::string, int> plain;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator{root / "src"}) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.ends_with("_test.cpp")) continue;
        if (!name.ends_with(".cpp") && !name.ends_with(".h")) continue;
        const std::string relative = fs::relative(entry.path(), root).generic_string();
        if (std::ranges::find(primitive, relative) != primitive.end()) continue;
        fs::path source = entry.path();
        source.replace_extension(".cpp");
        const std::string companion = name.ends_with(".h") && fs::exists(source) ? codeOf(contentsOf(source)) : "";
        const std::string code = codeOf(contentsOf(entry.path()));
        if (const int count = builtWithoutOrigin(code, companion) + listedWithoutOrigin(code)) plain[relative] = count;
    }
    for (const auto& [file, count] : plain) {
        EXPECT_TRUE(own.contains(file))
            << file << " builds " << count
            << " VectorRows or pickAmong lists without an Origin: give copies of a table's rows theirs "
               "(forms::copiedFrom, RowListDescription::origin), or list the file with the reason why none is needed";
    }
    for (const auto& [file, reason] : own) {
        EXPECT_FALSE(reason.empty()) << file << " is listed without its reason";
    }
    for (const auto& [file, reason] : own) {
        EXPECT_TRUE(plain.contains(file)) << file << " is listed, but builds no VectorRows without an Origin";
    }
}

/// The check itself, over the ways in which a grid's rows are written.
TEST(CopiedGridRows, TheCheckCountsEachWayOfBuildingThemWithoutAnOrigin) {
    const std::pair<std::string, int> cases[] = {
        {"forms::VectorRows rows{lines};", 1},
        {"forms::VectorRows<Line> rows{lines};", 1},
        {"forms::VectorRows<Line> rows(lines);", 1},
        {"forms::VectorRows<tables::Row> rows{copies, forms::copiedFrom(table)};", 0},
        {"forms::VectorRows<Row> rows{copies, forms::VectorRows<Row>::Origin{}};", 1},
        {"forms::VectorRows<Row> rows{copies, {}};", 1},
        {"class A { A() : rows_{list_} {} forms::VectorRows<Line> rows_; };", 1},
        {"class A { A() : a_{1}, rows_{list_, originOf(list_)} {} forms::VectorRows<Line> rows_; };", 0},
        {"forms::VectorRows<Line> rows_;", 1},
        {"void f(const forms::VectorRows<Row>& rows); typename VectorRows<Item>::Origin o;", 0},
        {"// forms::VectorRows rows{lines};\nint a = 1; /* VectorRows r{x}; */ auto s = \"VectorRows r{x};\";", 0},
    };
    for (const auto& [code, count] : cases) EXPECT_EQ(builtWithoutOrigin(codeOf(code)), count) << code;
    const std::pair<std::string, int> lists[] = {
        {"pickAmong(station, std::move(orders), {.id = \"busccli\", .columns = {}});", 1},
        {"lookups::pickAmong(station, rows, {.id = \"x\", .origin = station.open(t)});", 0},
        {"std::optional<Row> pickAmong(common::Station& station, std::vector<Row> rows, RowListDescription d);", 0},
    };
    for (const auto& [code, count] : lists) EXPECT_EQ(listedWithoutOrigin(codeOf(code)), count) << code;
    const std::string header = "class A { A(); forms::VectorRows<Line> rows_; };";
    EXPECT_EQ(builtWithoutOrigin(codeOf(header), codeOf("A::A() : rows_{lines_} {}")), 1);
    EXPECT_EQ(builtWithoutOrigin(codeOf(header), codeOf("A::A() : rows_{lines_, forms::copiedFrom(t)} {}")), 0);
}

}  // namespace
}  // namespace orvak::menus
