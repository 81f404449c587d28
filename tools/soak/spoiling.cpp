#include "soak/spoiling.h"

#include <algorithm>

#include "platform/base/format.h"

namespace orvak::soak {
namespace {

constexpr int flips = 8;
constexpr std::size_t stretch = 64;
constexpr int rubbish = 100;
/// Far longer than any line of a reply, yet small enough to read at once.
constexpr std::size_t hugeLine = 1'000'000;

/// Each byte followed by a zero, after the mark of UTF-16, little end first: as a peer set to Unicode writes ASCII.
std::string asUtf16(const std::string& bytes) {
    std::string wide = "\xFF\xFE";
    for (const char byte : bytes) {
        wide.push_back(byte);
        wide.push_back('\0');
    }
    return wide;
}

}  // namespace

std::string spoilBytes(std::string& bytes, std::mt19937& random, Spoils ways) {
    const std::size_t at = bytes.empty() ? 0 : random() % bytes.size();
    switch (random() % static_cast<unsigned>(ways)) {
        case 0:
            for (int flip = 0; flip < flips && !bytes.empty(); ++flip) {
                bytes[random() % bytes.size()] ^= static_cast<char>(1 + random() % 255);
            }
            return "bytes flipped";
        case 1: {
            const std::size_t length = std::min(stretch, bytes.size() - at);
            bytes.replace(at, length, length, '\0');
            return format("zeros at {}", at);
        }
        case 2:
            bytes.resize(at);
            return format("cut at {}", at);
        case 3:
            for (int extra = 0; extra < rubbish; ++extra) bytes.push_back(static_cast<char>(random()));
            return "rubbish added";
        case 4:
            bytes.insert(at, hugeLine, static_cast<char>('A' + random() % 26));
            return format("a huge line at {}", at);
        default:
            bytes = asUtf16(bytes);
            return "in UTF-16";
    }
}

}  // namespace orvak::soak
