#include "data/printer_serial.h"

namespace orvak::data {

std::string unscramble(std::string_view text) {
    constexpr std::string_view scrambled = "ZYXWVUTSRQPONMLKJIHGFEDCBAzyxwvutsrqponmlkjihgfedcba9876543210";
    constexpr std::string_view clear = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

    std::string result;
    for (const char character : text) {
        const std::size_t position = scrambled.find(character);
        if (position != std::string_view::npos) result += clear[position];
    }
    return result;
}

}  // namespace orvak::data
