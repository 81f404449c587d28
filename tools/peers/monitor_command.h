#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace orvak::peers {

/// `Word("first",second)`, as the monitor reads it.
struct MonitorCommand {
    /// Throws for anything after the closing parenthesis, and for a quote that does not end its argument.
    explicit MonitorCommand(std::string_view text);

    /// Throws when there are not that many.
    const std::string& argument(std::size_t index) const;
    /// The value of `name=` in the first argument, which is a text of several lines.
    std::string entry(std::string_view name) const;

    /// In lower case.
    std::string word;
    std::vector<std::string> arguments;
};

}  // namespace orvak::peers
