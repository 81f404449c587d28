#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/os/file_system.h"
#include "platform/tables/engine/memo_file.h"
#include "platform/tables/engine/table_header.h"

namespace orvak::tables {

enum class Use { shared, exclusive };

/// One opening of a table file and its memo file: rows by number, and the locks. It knows nothing of indexes.
class DataFile {
public:
    /// Keeps writers out (shared), or everyone (exclusive), for the length of one operation, and brings the count and
    /// the stamp up to date. Never held while the caller's code runs, so waiting for it cannot deadlock.
    class Latch {
    public:
        Latch(DataFile& data, os::LockMode mode);
        Latch(const Latch&) = delete;
        Latch& operator=(const Latch&) = delete;
        ~Latch();

    private:
        DataFile& data_;
    };

    /// Opens the file and takes the lock that says it is in use. `mayCreate` allows an empty or missing file.
    static os::File claim(const os::FileSystem& files, const os::Path& path, Use use, bool mayCreate, bool& writable);

    /// With a layout, shared use makes the table if it is missing and exclusive use makes it anew. Failures throw.
    DataFile(os::FileSystem files, const os::Path& path, Use use, const Layout* layout = nullptr);

    const os::Path& path() const { return path_; }
    Use use() const { return use_; }
    const std::shared_ptr<const Layout>& layout() const { return layout_; }

    /// A row to read into. It remembers under which numbering it was read.
    Row rowToRead() const;

    /// Changes whenever this process writes to the file, through any opening: read-ahead is stale then.
    std::uint64_t localWrites() const { return localWrites_->load(std::memory_order_relaxed); }

    bool lockRow(RecordNumber number, std::chrono::milliseconds patience);
    void unlockRow(RecordNumber number) noexcept;

    /// Gives a row that was read the memos that it points at.
    void loadMemos(Row& row);

    // These need a latch.

    RecordNumber count() const { return static_cast<RecordNumber>(header_.count()); }
    Stamp stamp() const { return header_.stamp(); }
    /// Whether the stamp can be believed: the last write was ours, and it finished.
    bool sealed() const { return sealed_; }
    /// Fills the buffer with whole rows.
    void read(RecordNumber first, std::span<char> buffer) const;

    // These need the exclusive latch.

    /// Seals a file that is not sealed, under a new stamp.
    void settle();
    /// The row as it is to be stored, its memos written. Memos that `previous` has already are not written again.
    std::string store(const Row& row, const Row* previous);
    /// Each is durable when it returns, except in a batch.
    void append(std::string rows);
    struct Replacement {
        RecordNumber number;
        std::string bytes;
    };
    void overwrite(std::span<const Replacement> rows, bool keysChange);

    // These need exclusive use.

    bool inBatch() const { return inBatch_; }
    void beginBatch();
    void endBatch();
    void clear();
    /// Where to build a table that is to take this one's place.
    os::Path asidePath() const;
    /// Puts that table in this one's place, in one step, and becomes its opening.
    void replaceWith(DataFile&& aside);

private:
    void create(const Layout& layout);
    void refresh();
    void beginWrite(bool keysChange);
    void finishWrite();
    void seal();
    void cutAfterLastRow();
    void takeBackAppend(RecordNumber count) noexcept;
    void bringMemoFromAside();
    MemoFile& memo();
    std::uint64_t offsetOf(RecordNumber number) const;

    os::FileSystem files_;
    os::Path path_;
    Use use_;
    bool writable_ = true;
    os::File file_;
    std::optional<MemoFile> memo_;
    std::shared_ptr<const Layout> layout_;
    TableHeader header_;
    std::atomic<std::uint64_t>* localWrites_;
    bool sealed_ = false;
    bool inBatch_ = false;
};

/// The memo file of the table at `path`.
os::Path memoPathOf(const os::Path& path);

}  // namespace orvak::tables
