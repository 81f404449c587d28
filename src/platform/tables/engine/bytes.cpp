#include "platform/tables/engine/bytes.h"

#include <array>

namespace orvak::tables {
namespace {

constexpr std::uint64_t oddMultiplier = 0x9E3779B97F4A7C15;

/// One-to-one in each argument, so a change to a single word always changes the sum.
std::uint64_t mix(std::uint64_t sum, std::uint64_t word) {
    const std::uint64_t product = (sum ^ word) * oddMultiplier;
    return product ^ product >> 29;
}

}  // namespace

std::uint64_t checksum(std::string_view bytes) {
    constexpr std::size_t wordSize = sizeof(std::uint64_t);
    std::uint64_t sum = mix(1, bytes.size());

    // Independent lanes let the processor overlap the multiplications.
    std::array<std::uint64_t, 4> lanes{1, 2, 3, 4};
    while (bytes.size() >= sizeof lanes) {
#pragma GCC unroll 4
        for (std::uint64_t& lane : lanes) {
            lane = mix(lane, loadLittle<std::uint64_t>(bytes.data()));
            bytes.remove_prefix(wordSize);
        }
    }
    for (const std::uint64_t lane : lanes) sum = mix(sum, lane);
    for (const unsigned char byte : bytes) sum = mix(sum, byte);
    return sum;
}

}  // namespace orvak::tables
