/*
 * Keeps codes in a hash table with open addressing: a slot holds a position in `entries_`, where
 * the codes lie in the order they came. Adding, growing and finding all go through `placeOf`,
 * which probes slot after slot until it meets the code or a free slot. That search ends only
 * because `add` enlarges the table before it can fill.
 */
#include "reports/frame/lines_by_code.h"

#include <bit>
#include <cstdint>
#include <functional>

namespace orvak::reports {
namespace {

/// At most half of the slots are used, so that a probe seldom goes past its first.
constexpr std::size_t slotsPerCode = 2;

std::size_t slotsFor(std::size_t codes) {
    // A power of two, so that `placeOf` can mask instead of divide. One code gives bit_ceil(3) = 4
    // slots; none gives 1, which stays free and ends a search.
    return std::bit_ceil(codes * slotsPerCode + 1);
}

std::size_t hashOf(std::string_view code) {
    return std::hash<std::string_view>{}(code);
}

/// The part of a hash that a slot keeps: the high bits, which do not choose the slot.
std::uint32_t hashPartOf(std::size_t hash) {
    constexpr int highBits = 32;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(hash) >> highBits);
}

}  // namespace

LinesByCode::LinesByCode(std::size_t codes) : slots_(slotsFor(codes)) {
    entries_.reserve(codes);
}

std::size_t LinesByCode::placeOf(std::string_view code, std::size_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const std::uint32_t hashPart = hashPartOf(hash);
    std::size_t place = hash & mask;
    // The free slot is tested first, since `noEntry` is no position in `entries_`.
    while (slots_[place].entry != noEntry &&
           (slots_[place].hashPart != hashPart || entries_[slots_[place].entry].code != code)) {
        place = (place + 1) & mask;
    }
    return place;
}

bool LinesByCode::add(std::string_view code, std::size_t line) {
    // Must come before the slot is looked up, as growing replaces the slots. With 4 slots, the
    // second code gives 2 * 2 >= 4 and doubles them.
    if ((entries_.size() + 1) * slotsPerCode >= slots_.size()) grow();
    const std::size_t hash = hashOf(code);
    Slot& slot = slots_[placeOf(code, hash)];
    if (slot.entry != noEntry) return false;
    slot = {hashPartOf(hash), static_cast<std::uint32_t>(entries_.size())};
    entries_.push_back({std::string{code}, static_cast<std::uint32_t>(line)});
    return true;
}

void LinesByCode::grow() {
    slots_.assign(slots_.size() * 2, Slot{});
    for (std::size_t entry = 0; entry < entries_.size(); ++entry) {
        // Worked out again from the code, since a slot keeps only part of its hash.
        const std::size_t hash = hashOf(entries_[entry].code);
        slots_[placeOf(entries_[entry].code, hash)] = {hashPartOf(hash), static_cast<std::uint32_t>(entry)};
    }
}

std::optional<std::size_t> LinesByCode::find(std::string_view code) const {
    const Slot& slot = slots_[placeOf(code, hashOf(code))];
    if (slot.entry == noEntry) return std::nullopt;
    return entries_[slot.entry].line;
}

}  // namespace orvak::reports
