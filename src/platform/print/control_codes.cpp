#include "platform/print/control_codes.h"

#include <algorithm>

namespace orvak::print::control {

std::size_t lengthAtStart(std::string_view text) {
    constexpr char escape = '\033';
    constexpr std::string_view layoutCharacters = "\r\n\t\f";
    constexpr std::string_view commandsWithArgument = "!-3ACJNQRSUWlkpstwx";

    if (text.empty() || static_cast<unsigned char>(text[0]) >= ' ') return 0;
    if (layoutCharacters.find(text[0]) != std::string_view::npos) return 0;
    if (text[0] != escape || text.size() == 1) return 1;
    const bool hasArgument = commandsWithArgument.find(text[1]) != std::string_view::npos;
    return std::min<std::size_t>(hasArgument ? 3 : 2, text.size());
}

std::string strip(std::string_view text) {
    std::string visible;
    visible.reserve(text.size());
    while (!text.empty()) {
        const std::size_t command = lengthAtStart(text);
        if (command == 0) visible += text.front();
        text.remove_prefix(std::max<std::size_t>(command, 1));
    }
    return visible;
}

}  // namespace orvak::print::control
