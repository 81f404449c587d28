// A number field bound to a plain variable says which column keeps it (`keeps`), for only then does the field refuse
// what the column cannot keep. The screens show which fields declare one; this finds, in the source, the fields that
// declare none although their variable is written to a column, so that a field added later cannot forget it.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "support/basics/folders.h"

namespace orvak::monkey {
namespace {

namespace fs = std::filesystem;

/// Fields whose variable a column seems to take, by its name, but does not, and why.
const std::map<std::pair<std::string, std::string>, std::string> takenByNoColumn{
    {{"src/printing/labels/address_labels.cpp", "copies"},
     "the address labels are laid out in memory; only the product labels' own count is queued in tmpeti"},
};

struct Source {
    std::string path;  ///< From the checkout's root, with '/'.
    std::string text;
};

/// The text with its runs of blanks and line ends as one blank, and none at its ends.
std::string collapsed(const std::string& text) {
    std::string result;
    for (const char c : text) {
        const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
        if (!blank)
            result += c;
        else if (!result.empty() && result.back() != ' ')
            result += ' ';
    }
    if (!result.empty() && result.back() == ' ') result.pop_back();
    return result;
}

/// What lies between the parentheses that open at `open`, split at the commas of the outer level.
std::vector<std::string> argumentsAt(const std::string& text, std::size_t open, std::size_t* end = nullptr) {
    std::vector<std::string> arguments{std::string{}};
    int depth = 1;
    std::size_t at = open + 1;
    for (; at < text.size() && depth > 0; ++at) {
        const char c = text[at];
        if (c == '(' || c == '[' || c == '{') ++depth;
        if (c == ')' || c == ']' || c == '}') --depth;
        if (depth == 1 && c == ',') {
            arguments.emplace_back();
        } else if (depth > 0) {
            arguments.back() += c;
        }
    }
    if (end) *end = at;
    for (std::string& argument : arguments) argument = collapsed(argument);
    return arguments;
}

int lineAt(const std::string& text, std::size_t at) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(at), '\n'));
}

std::vector<Source> sources() {
    const fs::path root = support::sourcePath();
    std::vector<Source> found;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator{root / "src"}) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.ends_with("_test.cpp")) continue;
        if (!name.ends_with(".cpp") && !name.ends_with(".h")) continue;
        std::ifstream file{entry.path()};
        found.push_back(
            {fs::relative(entry.path(), root).generic_string(), std::string{std::istreambuf_iterator<char>{file}, {}}});
    }
    return found;
}

/// A variable, a member (`terms_.value`), or a member of a grid's lines (`rows_.field(&Line::quantity)`).
const std::regex variable{R"((?:\w+(?:\.|->))*(\w+))"};
const std::regex lineMember{R"((?:\w+\.)?field\(&\w+::(\w+)\))"};

/// A variable written as it is to a column: `row.set(estoque::venda, price_)` writes `price_`.
struct Write {
    std::string column;
    std::string variable;
    std::string where;
};

/// Where `word` begins, as a word of its own, from `from` on.
std::size_t findWord(const std::string& text, std::string_view word, std::size_t from) {
    const auto isNamePart = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::size_t at = text.find(word, from); at != std::string::npos; at = text.find(word, at + 1)) {
        if (at == 0 || !isNamePart(text[at - 1])) return at;
    }
    return std::string::npos;
}

/// The values that `text` writes to columns; `variable` is empty where the value is no plain variable.
std::vector<Write> writesIn(const std::string& text, const std::string& path) {
    const std::regex column{R"((?:\w+::)+\w+(?:\[[^\]]*\])?)"};
    std::vector<Write> writes;
    for (std::size_t at = findWord(text, "set(", 0); at != std::string::npos; at = findWord(text, "set(", at + 1)) {
        const std::size_t open = at + 3;
        const std::vector<std::string> arguments = argumentsAt(text, open);
        if (arguments.size() < 2 || !std::regex_match(arguments[0], column)) continue;
        std::smatch written;
        const bool plain = std::regex_match(arguments[1], written, variable);
        writes.push_back(
            {arguments[0], plain ? written[1].str() : "", path + ":" + std::to_string(lineAt(text, open))});
    }
    return writes;
}

/// A number field: its caption and binding as written, and where.
struct NumberField {
    std::string caption;
    std::string binding;
    std::string where;
    bool declares = false;
};

std::vector<NumberField> numberFieldsIn(const Source& source) {
    std::vector<NumberField> fields;
    const std::string& text = source.text;
    for (std::size_t at = text.find('.'); at != std::string::npos; at = text.find('.', at + 1)) {
        const std::string_view rest = std::string_view{text}.substr(at);
        if (!rest.starts_with(".number(") && !rest.starts_with(".integer(")) continue;
        std::size_t end = 0;
        const std::size_t open = text.find('(', at);
        const std::vector<std::string> arguments = argumentsAt(text, open, &end);
        if (arguments.size() < 3) continue;  // a caption, a binding and a picture or a width
        const std::string statement = text.substr(end, text.find(';', end) - end);
        fields.push_back({arguments[0], arguments[1], source.path + ":" + std::to_string(lineAt(text, open)),
                          statement.find(".keeps(") != std::string::npos});
    }
    return fields;
}

TEST(FieldColumnsInSource, ANumberFieldWhoseValueAColumnTakesDeclaresIt) {
    const std::vector<Source> all = sources();
    std::map<std::string, std::vector<Write>> writesOfFolder;
    for (const Source& source : all) {
        for (Write& write : writesIn(source.text, source.path)) {
            if (!write.variable.empty())
                writesOfFolder[fs::path{source.path}.parent_path().generic_string()].push_back(std::move(write));
        }
    }
    int fields = 0;
    std::set<std::pair<std::string, std::string>> excused;
    for (const Source& source : all) {
        if (!source.path.ends_with(".cpp")) continue;
        const std::vector<Write>& folderWrites = writesOfFolder[fs::path{source.path}.parent_path().generic_string()];
        for (const NumberField& field : numberFieldsIn(source)) {
            ++fields;
            if (field.declares) continue;
            const auto fault = [&](const std::string& writer, const std::string& column) {
                return field.where + ": the field " + field.caption + " takes " + field.binding + ", which " + writer +
                       " writes to " + column +
                       ": declare the column that keeps it with .keeps(...), or say in takenByNoColumn why none does";
            };
            // A setter of its own that writes the value to a column.
            if (const std::vector<Write> own = writesIn(field.binding, field.where); !own.empty()) {
                ADD_FAILURE() << fault("its own setter", own.front().column);
                continue;
            }
            // A variable that the folder writes to a column as it is.
            std::smatch bound;
            if (!std::regex_match(field.binding, bound, variable) &&
                !std::regex_match(field.binding, bound, lineMember))
                continue;
            const std::string name = bound[1];
            const std::string path = field.where.substr(0, field.where.find(':'));
            const auto written = std::ranges::find(folderWrites, name, &Write::variable);
            if (written == folderWrites.end()) continue;
            if (takenByNoColumn.contains({path, name})) {
                excused.insert({path, name});
            } else {
                ADD_FAILURE() << fault(written->where, written->column);
            }
        }
    }
    EXPECT_GT(fields, 200) << "the number fields were not found";
    for (const auto& [key, why] : takenByNoColumn) {
        EXPECT_TRUE(excused.contains(key)) << key.first << " " << key.second << " is excused but no longer needs it";
    }
}

}  // namespace
}  // namespace orvak::monkey
