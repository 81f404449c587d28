#include "platform/tables/engine/tree_builder.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "platform/tables/engine/bytes.h"

namespace orvak::tables {
namespace {

/// Room is left in each page, or the first writes after a reindex would all split one.
constexpr int fillPercent = 90;
constexpr std::size_t pagesPerWrite = 64;

/// An entry, with eight of its bytes at hand so that comparing it does not wait for memory.
struct Sortable {
    std::uint64_t word;
    const char* entry;
};

std::uint64_t wordAt(const char* entry, std::size_t depth, std::size_t entrySize) {
    std::array<char, sizeof(std::uint64_t)> bytes{};
    std::copy_n(entry + depth, std::min(bytes.size(), entrySize - depth), bytes.data());
    return __builtin_bswap64(loadLittle<std::uint64_t>(bytes.data()));
}

/// Sorts entries that agree before `depth`: by the next eight bytes, then each run of ties by the eight after.
void sortFrom(std::span<Sortable> items, std::size_t depth, std::size_t entrySize) {
    if (items.size() < 2 || depth >= entrySize) return;
    for (Sortable& item : items) item.word = wordAt(item.entry, depth, entrySize);
    if (!std::ranges::is_sorted(items, {}, &Sortable::word)) std::ranges::sort(items, {}, &Sortable::word);

    for (auto run = items.begin(); run != items.end();) {
        const auto end = std::find_if(run, items.end(), [run](const Sortable& item) { return item.word != run->word; });
        sortFrom({run, end}, depth + sizeof(std::uint64_t), entrySize);
        run = end;
    }
}

/// Takes the items of one level after another, in order, and writes the pages that they fill.
class LevelWriter {
public:
    struct Item {
        std::string lowest;
        Link link;
    };

    LevelWriter(os::File& file, std::size_t entrySize) : file_{file}, entrySize_{entrySize}, page_{entrySize, 0} {}

    void add(std::string_view entry, const Link& child = {}) {
        if (page_.count() >= page_.capacity() * fillPercent / 100) finishPage(page_.level());
        page_.insert(page_.count(), entry, child);
    }

    /// Answers the items of the level above.
    std::vector<Item> finishLevel() {
        finishPage(page_.level() + 1);
        flush();
        return std::exchange(written_, {});
    }

    std::uint32_t pageCount() const { return pageCount_; }

private:
    void finishPage(int nextLevel) {
        const std::string_view lowest = page_.count() > 0 ? page_.entry(0) : "";
        written_.push_back({std::string{lowest}, {pageCount_++, checksum(page_.bytes())}});
        pending_.append(page_.bytes()).append(Page::size - page_.bytes().size(), '\0');
        page_ = Page{entrySize_, nextLevel};
        if (pending_.size() >= pagesPerWrite * Page::size) flush();
    }

    void flush() {
        if (!pending_.empty()) file_.write(std::uint64_t{pageCount_} * Page::size - pending_.size(), pending_);
        pending_.clear();
    }

    os::File& file_;
    std::size_t entrySize_;
    Page page_;
    std::uint32_t pageCount_ = 1;
    std::string pending_;
    std::vector<Item> written_;
};

}  // namespace

BuiltTree buildTree(os::File& file, std::string_view entries, std::size_t entrySize) {
    std::vector<Sortable> sorted;
    sorted.reserve(entries.size() / entrySize);
    for (std::size_t offset = 0; offset < entries.size(); offset += entrySize) sorted.push_back({0, &entries[offset]});
    sortFrom(sorted, 0, entrySize);

    LevelWriter writer{file, entrySize};
    for (const Sortable& item : sorted) writer.add({item.entry, entrySize});
    std::vector<LevelWriter::Item> level = writer.finishLevel();
    while (level.size() > 1) {
        for (const LevelWriter::Item& item : level) writer.add(item.lowest, item.link);
        level = writer.finishLevel();
    }
    return {level.front().link, writer.pageCount()};
}

}  // namespace orvak::tables
