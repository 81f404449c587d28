#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/path.h"

namespace orvak::senders::acbr {

/// One command for the monitor: `NFE.ENVIARNFE("C:\x.xml",41)`. The monitor knows no escapes, so whatever in an
/// argument could end it, or the command, is replaced: a double quote by a single one, a line break by a blank.
class Command {
public:
    /// Without arguments the word is written as it is, with no parentheses added.
    explicit Command(std::string_view word) : word_{word} {}

    Command& quoted(std::string_view text);
    Command& path(const os::Path& file) { return quoted(file.text()); }
    Command& number(std::int64_t value);
    /// Not quoted, so it loses its commas and parentheses too.
    Command& bare(std::string_view text);
    /// One quoted argument of several lines, each with the blanks at its ends.
    Command& lines(const std::vector<std::string>& entries);
    /// Puts a line end after the closing parenthesis.
    Command& endingItsLine();

    std::string text() const;

private:
    std::string word_;
    std::vector<std::string> arguments_;
    std::string ending_;
};

}  // namespace orvak::senders::acbr
