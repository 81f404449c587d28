#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/file_system.h"
#include "platform/tables/engine/page.h"
#include "platform/tables/engine/table_header.h"

namespace orvak::tables {

/// The index does not agree with itself or with its table. The engine answers it by rebuilding the index.
struct IndexDamaged : Error {
    explicit IndexDamaged(const os::Path& path);
};

enum class Direction { forward, backward };

/// An `.idx` file: an ordered set of entries of one size, guarded by its table's latch.
///
/// It is never synced. Instead each page's checksum is kept by its parent, the root's by the header, and the header
/// has the table's stamp, so whatever a crash leaves is either right or seen to be wrong.
class IndexFile {
public:
    IndexFile(os::FileSystem files, os::Path path, std::size_t entrySize, std::uint64_t signature);

    const os::Path& path() const { return path_; }

    /// Whether it was true for that stamp when last read or written.
    bool knownFor(Stamp stamp) const { return header_ && header_->stamp == stamp; }
    /// Looks at the file afresh, and answers whether it is true for that stamp.
    bool load(Stamp stamp);
    void forget();

    /// The nearest entry beyond `probe`, which is never the answer.
    std::optional<std::string> beyond(std::string_view probe, Direction direction);

    void insert(std::string_view entry);
    void erase(std::string_view entry);
    /// Declares the changes complete, and true for that stamp.
    void commit(Stamp stamp);

    /// Writes the file anew from entries in any order, laid end to end.
    void build(std::string_view entries, Stamp stamp);

private:
    struct Header {
        Stamp stamp = 0;
        Link root;
        std::uint32_t pageCount = 1;
    };
    struct Cached {
        Link link;
        std::shared_ptr<const Page> page;
    };
    /// A branch on the way to a leaf, and the child that was taken.
    struct Step {
        Page page;
        std::uint32_t number;
        int position;
    };

    bool readHeader(Stamp stamp);
    std::shared_ptr<const Page> read(const Link& link, const Page* parent);
    Link write(std::uint32_t number, Page page);
    Cached& cacheSlot(std::uint32_t number, bool leaf);
    std::optional<std::string> search(const Page& page, std::string_view probe, Direction direction);
    std::vector<Step> pathTo(std::string_view entry);
    void writePath(std::vector<Step> path);

    os::FileSystem files_;
    os::Path path_;
    std::size_t entrySize_;
    std::uint64_t signature_;
    std::optional<os::File> file_;
    std::optional<Header> header_;
    std::vector<Cached> branches_;
    Cached leaf_;
};

}  // namespace orvak::tables
