#include "fiscal/senders/acbr/command.h"

#include <algorithm>

#include "fiscal/senders/exchange/typed_text.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::senders::acbr {
namespace {

std::string harmless(std::string_view text) {
    return replaceAll(onOneLine(text), "\"", "'");
}

/// A line of a text of several: its blanks at the ends are the text's own, as an error report's are.
std::string harmlessLine(std::string_view text) {
    std::string line = replaceAll(text, "\r\n", " ");
    std::ranges::replace_if(
        line, [](unsigned char character) { return character < ' '; }, ' ');
    return replaceAll(line, "\"", "'");
}

}  // namespace

Command& Command::quoted(std::string_view text) {
    return lines({harmless(text)});
}

Command& Command::number(std::int64_t value) {
    arguments_.push_back(std::to_string(value));
    return *this;
}

Command& Command::bare(std::string_view text) {
    std::string argument = harmless(text);
    std::ranges::replace_if(
        argument, [](char sign) { return sign == ',' || sign == '(' || sign == ')'; }, ' ');
    arguments_.push_back(argument);
    return *this;
}

Command& Command::lines(const std::vector<std::string>& entries) {
    std::vector<std::string> body;
    std::ranges::transform(entries, std::back_inserter(body), harmlessLine);
    arguments_.push_back(format("\"{}\"", join(body, "\r\n")));
    return *this;
}

Command& Command::endingItsLine() {
    ending_ = "\r\n";
    return *this;
}

std::string Command::text() const {
    return arguments_.empty() ? word_ : format("{}({}){}", word_, join(arguments_, ","), ending_);
}

}  // namespace orvak::senders::acbr
