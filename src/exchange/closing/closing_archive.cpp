#include "exchange/closing/closing_archive.h"

#include "platform/base/format.h"

namespace orvak::exchange {

std::string ClosingName::member(std::string_view prefix) const {
    return format("{}{}{:02}{}", prefix, terminal, day.day(), number);
}

std::string ClosingName::archive() const {
    return format("F{:02}{}{:02}{}.ZIP", day.month(), terminal, day.day(), number);
}

std::string ClosingName::memberPattern() const {
    return member("???") + ".*";
}

std::string ClosingName::printedReport() const {
    return format("fech{:02}{:02}{}", day.day(), day.month(), number);
}

}  // namespace orvak::exchange
