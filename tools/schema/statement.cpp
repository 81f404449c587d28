/*
 * Cuts a schema file into statements and lets the parser take their words one at a time.
 * statementsOf joins continued lines, gathers the comments and records where each statement began;
 * the Statement constructor splits the text into words. The reading methods move forward over
 * those words, and a mismatch throws SchemaError with the recorded place.
 */
#include "schema/statement.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::schema {
namespace {

// Braces count, so `C{company}` is one word. The cast keeps bytes above 127 from reaching isalnum
// as negative values.
bool isNameCharacter(char character) {
    return std::isalnum(static_cast<unsigned char>(character)) ||
           std::string_view{"_#{}"}.find(character) != std::string_view::npos;
}

// Never 0 for a text that is not empty, or the constructor would not advance. `12.2` gives three
// words, `1..3` has `..` in the middle, and an unclosed quote takes the rest, which quoted then
// refuses.
std::size_t wordLength(std::string_view text) {
    if (text.starts_with("..") || text.starts_with("!=")) return 2;
    if (text.starts_with('"')) return std::min(text.find('"', 1), text.size() - 1) + 1;
    return std::max<std::size_t>(1, std::ranges::find_if_not(text, isNameCharacter) - text.begin());
}

}  // namespace

Statement::Statement(std::string where, std::string_view text, std::string comment)
    : where_{std::move(where)}, comment_{std::move(comment)} {
    while (!text.empty()) {
        const std::string_view word = text.substr(0, wordLength(text));
        if (!isBlank(word)) words_.emplace_back(word);
        text.remove_prefix(word.size());
    }
}

std::string_view Statement::peek(std::size_t ahead) const {
    if (next_ + ahead >= words_.size()) return {};
    return words_[next_ + ahead];
}

bool Statement::accept(std::string_view word) {
    if (peek() != word) return false;
    ++next_;
    return true;
}

void Statement::expect(std::string_view word) {
    if (!accept(word)) failExpecting(format("'{}'", word));
}

void Statement::expectEnd() const {
    if (!atEnd()) failExpecting("the end of the line");
}

// A number passes as a name too, since digits are name characters.
std::string Statement::name() {
    if (atEnd() || !isNameCharacter(peek().front())) failExpecting("a name");
    return words_[next_++];
}

int Statement::integer() {
    if (!allDigits(peek())) failExpecting("a number");
    return static_cast<int>(leadingInteger(words_[next_++]));
}

std::string Statement::quoted() {
    if (peek().size() < 2 || !peek().starts_with('"') || !peek().ends_with('"')) failExpecting("a text in quotes");
    const std::string& word = words_[next_++];
    return word.substr(1, word.size() - 2);
}

void Statement::fail(const std::string& message) const {
    throw SchemaError{format("{}: error: {}", where_, message)};
}

void Statement::failExpecting(std::string_view wanted) const {
    fail(format("expected {} but found {}", wanted, atEnd() ? "the end of the line" : format("'{}'", peek())));
}

std::vector<Statement> statementsOf(const SourceFile& file) {
    std::vector<Statement> statements;
    std::string text;
    std::string comment;
    int lineNumber = 0;
    int firstLine = 0;
    // The words are copied before the text is cleared, and the comment is emptied so that it does
    // not reach the next statement.
    const auto finish = [&] {
        statements.emplace_back(format("{}:{}", file.name, firstLine), text, std::exchange(comment, {}));
        text.clear();
    };
    for (const std::string& line : splitLines(file.text)) {
        ++lineNumber;
        if (trim(line).starts_with("///")) comment += trim(line) + '\n';
        const std::string code = trim(line.substr(0, line.find("//")));
        if (code.empty()) continue;

        if (text.empty()) firstLine = lineNumber;
        text += ' ' + code;
        // A comma at the end, after any comment is cut off, carries the statement on to the next
        // line with code.
        if (!code.ends_with(',')) finish();
    }
    if (!text.empty()) finish();
    return statements;
}

}  // namespace orvak::schema
