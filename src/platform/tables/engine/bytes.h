#pragma once

#include <bit>
#include <concepts>
#include <cstdint>
#include <cstring>
#include <string_view>

// Whole numbers as files hold them.
namespace orvak::tables {

static_assert(std::endian::native == std::endian::little);

template <std::unsigned_integral Number>
Number loadLittle(const char* bytes) {
    Number number;
    std::memcpy(&number, bytes, sizeof number);
    return number;
}

template <std::unsigned_integral Number>
void storeLittle(char* bytes, Number number) {
    std::memcpy(bytes, &number, sizeof number);
}

template <std::unsigned_integral Number>
Number loadBig(const char* bytes) {
    Number number = 0;
    for (std::size_t i = 0; i < sizeof number; ++i) number = number << 8 | static_cast<unsigned char>(bytes[i]);
    return number;
}

template <std::unsigned_integral Number>
void storeBig(char* bytes, Number number) {
    for (std::size_t i = sizeof number; i-- > 0; number >>= 8) bytes[i] = static_cast<char>(number);
}

/// Tells bytes from damaged or outdated ones. It is no defence against forgery.
std::uint64_t checksum(std::string_view bytes);

}  // namespace orvak::tables
