#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvak::tables {

/// Where a page lies and what it must hold. A page that a crash lost, tore or left old does not fit its link.
struct Link {
    std::uint32_t page = 0;
    std::uint64_t checksum = 0;

    friend bool operator==(const Link&, const Link&) = default;
};

/// A node of an index's B+tree. The items of a leaf are entries. Those of a branch are an entry and the link to the
/// child that has the entries from it up to the next item's; the first child also has any lower ones.
class Page {
public:
    static constexpr std::size_t size = 4096;
    /// A branch must be able to hold a few.
    static constexpr std::size_t maxEntrySize = 1000;

    /// Leaves are at level 0.
    Page(std::size_t entrySize, int level);
    /// Nothing if the bytes are not the page that the link promises.
    static std::optional<Page> fromBytes(std::string bytes, std::size_t entrySize, const Link& link);
    std::string_view bytes() const { return bytes_; }

    int level() const { return static_cast<unsigned char>(bytes_.front()); }
    bool isLeaf() const { return level() == 0; }
    int count() const { return static_cast<int>((bytes_.size() - headerSize) / itemSize_); }
    int capacity() const { return static_cast<int>((size - headerSize) / itemSize_); }

    std::string_view entry(int position) const { return {bytes_.data() + offsetOf(position), entrySize_}; }
    Link child(int position) const;
    /// How many entries are lower than `probe`, or also equal to it.
    int countBelow(std::string_view probe) const;
    int countUpTo(std::string_view probe) const;
    /// The child in which `probe` belongs.
    int childFor(std::string_view probe) const;

    /// The page may grow beyond its capacity, and must then be split. A leaf ignores the link.
    void insert(int position, std::string_view entry, const Link& child = {});
    void erase(int position);
    void setChild(int position, const Link& child);
    /// Moves the items from `position` on to a new page.
    Page splitAt(int position);

private:
    static constexpr std::size_t headerSize = 4;

    std::size_t offsetOf(int position) const { return headerSize + position * itemSize_; }
    int firstFrom(int start, std::string_view probe, bool orEqual) const;
    void storeCount();

    std::size_t entrySize_;
    std::size_t itemSize_;
    std::string bytes_;
};

}  // namespace orvak::tables
