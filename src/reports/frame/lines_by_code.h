#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvak::reports {

/// The line of a report that each code has, for loops that look up a million items: one probe of a compact table,
/// where a node-based map would chase two pointers through memory for each.
class LinesByCode {
public:
    /// With room for about this many codes; more make it grow.
    explicit LinesByCode(std::size_t codes);

    /// Gives the code its line, unless it has one: the first holds. Answers whether it was new. Lines are below four
    /// thousand million.
    bool add(std::string_view code, std::size_t line);
    std::optional<std::size_t> find(std::string_view code) const;

private:
    static constexpr std::uint32_t noEntry = UINT32_MAX;

    /// Small, so that the probes of a million look-ups mostly stay in the processor's cache: the code itself lies in
    /// its entry, read only when the slot's part of the code's hash matches.
    struct Slot {
        std::uint32_t hashPart = 0;
        std::uint32_t entry = noEntry;
    };
    struct Entry {
        std::string code;
        std::uint32_t line = 0;
    };

    /// The slot that has the code, or the free one where it would go.
    std::size_t placeOf(std::string_view code, std::size_t hash) const;
    void grow();

    std::vector<Slot> slots_;
    std::vector<Entry> entries_;
};

}  // namespace orvak::reports
