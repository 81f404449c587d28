#pragma once

#include <algorithm>
#include <cstdint>

// How far the tables that the program packs can unpack, so that what unpacks further is refused before it is
// written out or held.
namespace orvak::archive {

/// A table file cannot pass 2 GB, the reach of the offsets in its header.
inline constexpr std::uint64_t largestTable = std::uint64_t{2} << 30;
/// Rows whose fields change at all, however blank the rest, pack to some 110 to one (a year of a store's sale items
/// does); rows that repeat, blank ones above all, pack as tightly as deflate goes, a thousand to one, and so does a
/// bomb. So data may pack as tightly as it likes up to the size of a large table of blank rows (64 MB is 70,000
/// sale items), and above it no tighter than real rows do, with room to spare.
inline constexpr std::uint64_t largestPackingRatio = 500;
inline constexpr std::uint64_t tightPackingFrom = std::uint64_t{64} << 20;

/// Whether `size` bytes, packed into `packed`, pack tighter than tables of that size do.
constexpr bool packsTighterThanTables(std::uint64_t size, std::uint64_t packed) {
    return size > tightPackingFrom && size / std::max<std::uint64_t>(packed, 1) > largestPackingRatio;
}

/// The most that `packed` bytes of one table unpack to.
constexpr std::uint64_t largestTableFrom(std::uint64_t packed) {
    return std::min(largestTable, std::max(tightPackingFrom, (packed + 1) * largestPackingRatio - 1));
}

}  // namespace orvak::archive
