/*
 * Keeps a tree node as one byte string: level in byte 0, item count from byte 2, fixed-size items
 * from byte 4. In memory the string's length gives the count, and insert, erase and splitAt then
 * refresh the stored one, by which fromBytes finds the end of the items. The searches halve the
 * range, so callers must insert at positions that keep entries sorted.
 */
#include "platform/tables/engine/page.h"

#include "platform/tables/engine/bytes.h"

namespace orvak::tables {
namespace {

constexpr std::size_t countAt = 2;
// 4 + 8 = 12 bytes; sizeof(Link) could include padding.
constexpr std::size_t linkSize = sizeof(Link::page) + sizeof(Link::checksum);

}  // namespace

Page::Page(std::size_t entrySize, int level)
    : entrySize_{entrySize}, itemSize_{entrySize + (level == 0 ? 0 : linkSize)}, bytes_(headerSize, '\0') {
    bytes_.front() = static_cast<char>(level);
}

std::optional<Page> Page::fromBytes(std::string bytes, std::size_t entrySize, const Link& link) {
    if (bytes.size() < headerSize) return std::nullopt;
    Page page{entrySize, static_cast<unsigned char>(bytes.front())};
    const int count = loadLittle<std::uint16_t>(&bytes[countAt]);
    // A branch without items has no child to descend to, while an empty leaf is valid.
    if (page.offsetOf(count) > bytes.size() || (count == 0 && !page.isLeaf())) return std::nullopt;
    // The checksum covers only the header and counted items, so whatever follows them must go
    // first.
    bytes.resize(page.offsetOf(count));
    if (checksum(bytes) != link.checksum) return std::nullopt;
    page.bytes_ = std::move(bytes);
    return page;
}

Link Page::child(int position) const {
    const char* const link = bytes_.data() + offsetOf(position) + entrySize_;
    return {loadLittle<std::uint32_t>(link), loadLittle<std::uint64_t>(link + sizeof(Link::page))};
}

void Page::setChild(int position, const Link& child) {
    char* const link = bytes_.data() + offsetOf(position) + entrySize_;
    storeLittle(link, child.page);
    storeLittle(link + sizeof(Link::page), child.checksum);
}

/// The first position from `start` whose entry is above the probe, or equal to it.
int Page::firstFrom(int start, std::string_view probe, bool orEqual) const {
    int end = count();
    while (start < end) {
        const int middle = (start + end) / 2;
        const int order = entry(middle).compare(probe);
        if (order > 0 || (orEqual && order == 0)) {
            end = middle;
        } else {
            start = middle + 1;
        }
    }
    return start;
}

int Page::countBelow(std::string_view probe) const {
    return firstFrom(0, probe, true);
}

int Page::countUpTo(std::string_view probe) const {
    return firstFrom(0, probe, false);
}

int Page::childFor(std::string_view probe) const {
    // Starting at 1 gives child 0 any probe below the first entry. With entries 10, 20, 30, probe
    // 5 gives 1 - 1 = 0 and probe 20 gives 2 - 1 = 1.
    return firstFrom(1, probe, false) - 1;
}

void Page::storeCount() {
    storeLittle<std::uint16_t>(&bytes_[countAt], count());
}

void Page::insert(int position, std::string_view entry, const Link& child) {
    // May move the bytes, so `entry` must not view this page.
    bytes_.insert(offsetOf(position), itemSize_, '\0');
    entry.copy(&bytes_[offsetOf(position)], entrySize_);
    if (!isLeaf()) setChild(position, child);
    storeCount();
}

void Page::erase(int position) {
    bytes_.erase(offsetOf(position), itemSize_);
    storeCount();
}

Page Page::splitAt(int position) {
    Page right{entrySize_, level()};
    // Copies the tail before the resize below drops it.
    right.bytes_.append(bytes_, offsetOf(position));
    right.storeCount();
    bytes_.resize(offsetOf(position));
    storeCount();
    return right;
}

}  // namespace orvak::tables
