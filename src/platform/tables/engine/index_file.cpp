#include "platform/tables/engine/index_file.h"

#include <array>

#include "platform/base/format.h"
#include "platform/tables/engine/bytes.h"
#include "platform/tables/engine/tree_builder.h"

namespace orvak::tables {
namespace {

constexpr std::string_view magic = "ORVAKIX1";
constexpr std::size_t signatureAt = 8;
constexpr std::size_t stampAt = 16;
constexpr std::size_t rootChecksumAt = 24;
constexpr std::size_t rootPageAt = 32;
constexpr std::size_t pageCountAt = 36;
constexpr std::size_t checksumAt = 40;
constexpr std::size_t headerSize = 48;

/// Enough for all the branches above a million rows.
constexpr std::size_t cachedBranches = 256;

std::uint64_t offsetOf(std::uint32_t page) {
    return std::uint64_t{page} * Page::size;
}

}  // namespace

IndexDamaged::IndexDamaged(const os::Path& path)
    : Error{ErrorNumber::indexDamaged, format("O índice {} não corresponde à tabela.", path.text())} {}

IndexFile::IndexFile(os::FileSystem files, os::Path path, std::size_t entrySize, std::uint64_t signature)
    : files_{std::move(files)}, path_{std::move(path)}, entrySize_{entrySize}, signature_{signature} {
    if (entrySize > Page::maxEntrySize) {
        throw Error{ErrorNumber::invalidArgument, format("A chave do índice {} é longa demais.", path_.text())};
    }
}

bool IndexFile::load(Stamp stamp) {
    if (file_ && readHeader(stamp)) return true;
    // The file that we hold may have been deleted, and another built under its name.
    forget();
    auto file = files_.tryOpen(path_, os::OpenMode::update);
    if (!file) return false;
    file_ = *std::move(file);
    return readHeader(stamp);
}

void IndexFile::forget() {
    file_.reset();
    header_.reset();
    branches_.clear();
    leaf_ = {};
}

bool IndexFile::readHeader(Stamp stamp) {
    header_.reset();
    std::array<char, headerSize> bytes{};
    const std::string_view summed{bytes.data(), checksumAt};
    const bool valid = file_->read(0, bytes) == headerSize && summed.starts_with(magic) &&
                       loadLittle<std::uint64_t>(&bytes[checksumAt]) == checksum(summed) &&
                       loadLittle<std::uint64_t>(&bytes[signatureAt]) == signature_ &&
                       loadLittle<Stamp>(&bytes[stampAt]) == stamp;
    if (!valid) return false;
    const Link root{loadLittle<std::uint32_t>(&bytes[rootPageAt]), loadLittle<std::uint64_t>(&bytes[rootChecksumAt])};
    header_ = Header{stamp, root, loadLittle<std::uint32_t>(&bytes[pageCountAt])};
    return true;
}

void IndexFile::commit(Stamp stamp) {
    header_->stamp = stamp;
    std::string bytes{magic};
    bytes.resize(headerSize);
    storeLittle(&bytes[signatureAt], signature_);
    storeLittle(&bytes[stampAt], stamp);
    storeLittle(&bytes[rootChecksumAt], header_->root.checksum);
    storeLittle(&bytes[rootPageAt], header_->root.page);
    storeLittle(&bytes[pageCountAt], header_->pageCount);
    storeLittle(&bytes[checksumAt], checksum({bytes.data(), checksumAt}));
    file_->write(0, bytes);
}

IndexFile::Cached& IndexFile::cacheSlot(std::uint32_t number, bool leaf) {
    if (leaf) return leaf_;
    branches_.resize(cachedBranches);
    return branches_[number % cachedBranches];
}

// A cached page needs no invalidating: while its parent links to the same checksum, it is the same page.
std::shared_ptr<const Page> IndexFile::read(const Link& link, const Page* parent) {
    Cached& cached = cacheSlot(link.page, parent && parent->level() == 1);
    if (!cached.page || cached.link != link) {
        std::string bytes(Page::size, '\0');
        bytes.resize(file_->read(offsetOf(link.page), bytes));
        auto page = Page::fromBytes(std::move(bytes), entrySize_, link);
        if (!page) throw IndexDamaged{path_};
        cached = {link, std::make_shared<const Page>(std::move(*page))};
    }
    if (parent && cached.page->level() != parent->level() - 1) throw IndexDamaged{path_};
    return cached.page;
}

Link IndexFile::write(std::uint32_t number, Page page) {
    const Link link{number, checksum(page.bytes())};
    file_->write(offsetOf(number), page.bytes());
    Cached& cached = cacheSlot(number, page.isLeaf() && number != header_->root.page);
    cached = {link, std::make_shared<const Page>(std::move(page))};
    return link;
}

std::optional<std::string> IndexFile::beyond(std::string_view probe, Direction direction) {
    return search(*read(header_->root, nullptr), probe, direction);
}

std::optional<std::string> IndexFile::search(const Page& page, std::string_view probe, Direction direction) {
    const bool forward = direction == Direction::forward;
    if (page.isLeaf()) {
        const int position = forward ? page.countUpTo(probe) : page.countBelow(probe) - 1;
        if (position < 0 || position >= page.count()) return std::nullopt;
        return std::string{page.entry(position)};
    }
    for (int position = page.childFor(probe); position >= 0 && position < page.count(); position += forward ? 1 : -1) {
        if (auto entry = search(*read(page.child(position), &page), probe, direction)) return entry;
    }
    return std::nullopt;
}

/// Copies of the pages from the root to the leaf in which the entry belongs.
std::vector<IndexFile::Step> IndexFile::pathTo(std::string_view entry) {
    std::vector<Step> path;
    for (Link link = header_->root;;) {
        const auto page = read(link, path.empty() ? nullptr : &path.back().page);
        const int position = page->isLeaf() ? page->countBelow(entry) : page->childFor(entry);
        path.push_back({*page, link.page, position});
        if (page->isLeaf()) return path;
        link = page->child(position);
    }
}

void IndexFile::insert(std::string_view entry) {
    std::vector<Step> path = pathTo(entry);
    path.back().page.insert(path.back().position, entry);
    writePath(std::move(path));
}

// Pages that get thin are not merged, nor are empty ones used again: the daily reindex makes the tree compact.
void IndexFile::erase(std::string_view entry) {
    std::vector<Step> path = pathTo(entry);
    const Step& leaf = path.back();
    if (leaf.position == leaf.page.count() || leaf.page.entry(leaf.position) != entry) throw IndexDamaged{path_};
    while (path.size() > 1 && path.back().page.count() == 1) path.pop_back();
    path.back().page.erase(path.back().position);
    if (path.back().page.count() == 0) path.back().page = Page{entrySize_, 0};
    writePath(std::move(path));
}

/// Writes the changed last page and, since each link changes its holder, all above it. Overfull pages are split.
void IndexFile::writePath(std::vector<Step> path) {
    while (!path.empty()) {
        Step step = std::move(path.back());
        path.pop_back();
        if (step.page.count() > step.page.capacity()) {
            if (path.empty()) {
                path.push_back({Page{entrySize_, step.page.level() + 1}, header_->pageCount++, 0});
                path.back().page.insert(0, step.page.entry(0));
            }
            // Keys mostly arrive in rising order, and then halving would leave every page half empty.
            const int last = step.page.count() - 1;
            Page right = step.page.splitAt(step.position == last ? last : last / 2 + 1);
            const std::string lowest{right.entry(0)};
            Step& parent = path.back();
            parent.page.insert(parent.position + 1, lowest, write(header_->pageCount++, std::move(right)));
        }
        const Link link = write(step.number, std::move(step.page));
        if (path.empty()) {
            header_->root = link;
        } else {
            path.back().page.setChild(path.back().position, link);
        }
    }
}

// In place, so that it needs no exclusive use: other terminals find their links broken and read the header again.
void IndexFile::build(std::string_view entries, Stamp stamp) {
    forget();
    // Built whole, the index keeps nothing of what its name led to: a link or another name of a file there gets a file
    // of its own, and the table that it led to stays whole.
    files_.giveOwnFile(path_);
    os::File file = files_.open(path_, os::OpenMode::openOrCreate);
    const BuiltTree tree = buildTree(file, entries, entrySize_);
    if (file.size() > offsetOf(tree.pageCount)) file.truncate(offsetOf(tree.pageCount));
    file_ = std::move(file);
    header_ = Header{stamp, tree.root, tree.pageCount};
    commit(stamp);
}

}  // namespace orvak::tables
