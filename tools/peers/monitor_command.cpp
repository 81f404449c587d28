/*
 * Splits a command into its lower-case word and its arguments. The constructor cuts out what lies
 * between the parentheses, and takeArgument eats it from the front until nothing is left;
 * `argument` and `entry` then read the result and refuse what is missing.
 */
#include "peers/monitor_command.h"

#include "platform/base/error.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::peers {
namespace {

/// Takes one argument, and the comma after it, off the front of `rest`.
std::string takeArgument(std::string_view& rest) {
    const bool quoted = rest.starts_with('"');
    if (quoted) rest.remove_prefix(1);
    // For `"a,b",2` the first end is the closing quote, so the comma inside stays in the argument;
    // the next call finds no comma, and `npos` makes it take all of `2`.
    const std::size_t end = rest.find(quoted ? '"' : ',');
    if (quoted && end == std::string_view::npos) throw refusal("Aspas sem fechamento");
    std::string argument{rest.substr(0, end)};
    rest.remove_prefix(argument.size() + (quoted ? 1 : 0));
    if (!rest.empty() && !rest.starts_with(',')) throw refusal("Aspas dentro de um parametro");
    if (!rest.empty()) rest.remove_prefix(1);
    return argument;
}

}  // namespace

MonitorCommand::MonitorCommand(std::string_view text) {
    while (text.ends_with('\n') || text.ends_with('\r')) text.remove_suffix(1);
    const std::size_t opening = text.find('(');
    word = lower(text.substr(0, opening));
    // A word without parentheses is a whole command without arguments.
    if (opening == std::string_view::npos) return;
    if (!text.ends_with(')')) throw refusal("Comando incompleto");
    std::string_view rest = text.substr(opening + 1, text.size() - opening - 2);
    while (!rest.empty()) arguments.push_back(takeArgument(rest));
}

const std::string& MonitorCommand::argument(std::size_t index) const {
    // Counted from one in the message.
    if (index >= arguments.size()) throw refusal(format("Falta o parametro {}", index + 1));
    return arguments[index];
}

std::string MonitorCommand::entry(std::string_view name) const {
    const std::string start = format("{}=", name);
    for (const std::string& line : splitLines(argument(0))) {
        if (line.starts_with(start)) return line.substr(start.size());
    }
    throw refusal(format("Falta o campo {}", name));
}

}  // namespace orvak::peers
