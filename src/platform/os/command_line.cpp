/*
 * Joins arguments with spaces, quoting those that are empty or hold blanks or quotes.
 */
#include "platform/os/command_line.h"

namespace orvak::os {
namespace {

/// Backslashes are special only before a quote, where each must be doubled.
std::string quote(const std::string& argument) {
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos) return argument;
    std::string result = "\"";
    std::size_t backslashes = 0;
    for (const char letter : argument) {
        // For a\"b the pending backslash is doubled and the quote gets its own: three backslashes
        // before it.
        if (letter == '"') result.append(backslashes + 1, '\\');
        backslashes = letter == '\\' ? backslashes + 1 : 0;
        result += letter;
    }
    // Doubled, or the last one would escape the closing quote.
    result.append(backslashes, '\\');
    return result + '"';
}

}  // namespace

std::string windowsCommandLine(const std::vector<std::string>& arguments) {
    std::string line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += ' ';
        line += quote(argument);
    }
    return line;
}

}  // namespace orvak::os
