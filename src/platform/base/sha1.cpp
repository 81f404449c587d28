/*
 * Pads the bytes to whole blocks of 64, runs each block through 80 rounds that update five 32-bit
 * words, and writes those words out as hexadecimal. Blocks must go in order, since each starts
 * from the state that the one before left.
 */
#include "platform/base/sha1.h"

#include <array>
#include <bit>
#include <cstdint>

#include "platform/base/format.h"

namespace orvak {
namespace {

constexpr std::size_t blockBytes = 64;
constexpr std::size_t lengthBytes = 8;
constexpr int rounds = 80;
constexpr std::array<std::uint32_t, 5> initial{0x67452301, 0xEFCDAB89, 0x98BADCFE, 0x10325476, 0xC3D2E1F0};
constexpr std::array<std::uint32_t, 4> constants{0x5A827999, 0x6ED9EBA1, 0x8F1BBCDC, 0xCA62C1D6};

/// `SHA1_ProcessBloc`: takes one block of 64 bytes into the state.
void processBlock(std::array<std::uint32_t, 5>& state, const unsigned char* block) {
    std::array<std::uint32_t, rounds> words{};
    for (std::size_t i = 0; i < 16; ++i) {
        // Words are read high byte first, whatever the machine's own order; widening before the
        // shift keeps it out of signed int.
        words[i] = std::uint32_t{block[4 * i]} << 24 | std::uint32_t{block[4 * i + 1]} << 16 |
                   std::uint32_t{block[4 * i + 2]} << 8 | std::uint32_t{block[4 * i + 3]};
    }
    for (std::size_t i = 16; i < rounds; ++i) {
        words[i] = std::rotl(words[i - 3] ^ words[i - 8] ^ words[i - 14] ^ words[i - 16], 1);
    }
    auto [a, b, c, d, e] = state;
    for (std::size_t i = 0; i < rounds; ++i) {
        const std::size_t stage = i / 20;
        std::uint32_t mixed = 0;
        if (stage == 0) mixed = (b & c) | (~b & d);
        if (stage == 1 || stage == 3) mixed = b ^ c ^ d;
        if (stage == 2) mixed = (b & c) | (b & d) | (c & d);
        // Unsigned addition wraps at 32 bits, as the algorithm needs.
        const std::uint32_t next = std::rotl(a, 5) + mixed + e + constants[stage] + words[i];
        e = d;
        d = c;
        c = std::rotl(b, 30);
        b = a;
        a = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
}

}  // namespace

std::string sha1(std::string_view bytes) {
    std::string padded{bytes};
    // The padding is a 0x80 byte, zeros up to 8 bytes short of a block, then the length: "abc"
    // takes 52 zeros to reach 56, while a text of 56 bytes spills into a second block.
    padded += static_cast<char>(0x80);
    while (padded.size() % blockBytes != blockBytes - lengthBytes) padded += '\0';
    const std::uint64_t bits = static_cast<std::uint64_t>(bytes.size()) * 8;
    // The length counts bits and goes high byte first.
    for (int shift = 56; shift >= 0; shift -= 8) padded += static_cast<char>(bits >> shift & 0xFF);

    std::array<std::uint32_t, 5> state = initial;
    for (std::size_t at = 0; at < padded.size(); at += blockBytes) {
        processBlock(state, reinterpret_cast<const unsigned char*>(padded.data() + at));
    }
    std::string digest;
    for (const std::uint32_t word : state) digest += format("{:08X}", word);
    return digest;
}

}  // namespace orvak
