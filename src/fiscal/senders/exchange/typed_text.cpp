#include "fiscal/senders/exchange/typed_text.h"

#include <algorithm>

#include "platform/base/text.h"

namespace orvak::senders {

std::string onOneLine(std::string_view text) {
    std::string line = replaceAll(text, "\r\n", " ");
    std::ranges::replace_if(
        line, [](unsigned char character) { return character < ' '; }, ' ');
    return trim(line);
}

}  // namespace orvak::senders
