#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/os/file_system.h"
#include "platform/tables/engine/memo_file.h"
#include "platform/tables/engine/openings_here.h"
#include "platform/tables/engine/table_header.h"

namespace orvak::tables {

/// `reading` is shared use that never writes a byte of the table or its memos, nor finishes another's replace.
enum class Use { shared, exclusive, reading };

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

    /// What is wrong with a table that opened damaged, for the user; empty for a sound one. A table whose end is
    /// missing reads its whole rows, and refuses every write until the reindex salvages it.
    std::string damage() const;

    /// Changes whenever this process writes to the file, through any opening: read-ahead is stale then.
    std::uint64_t localWrites() const { return localWrites_->load(std::memory_order_relaxed); }

    bool lockRow(RecordNumber number, std::chrono::milliseconds patience);
    void unlockRow(RecordNumber number) noexcept;

    /// Gives a row that was read the memos that it points at.
    void loadMemos(Row& row);

    // These need a latch.

    RecordNumber count() const { return static_cast<RecordNumber>(header_.count()); }
    Stamp stamp() const { return header_.stamp(); }
    std::uint8_t numbering() const { return header_.numbering(); }
    /// Whether the stamp can be believed: the last write was ours, and it finished.
    bool sealed() const { return sealed_; }
    /// Changes with any write to a file that is not sealed, so that an index built for it in this process can be
    /// believed until then.
    std::uint64_t version() const { return version_; }
    /// Whether it may be written to: it is not open for reading, nor fenced off, nor damaged, and its text is in our
    /// code page.
    bool mayWrite() const {
        return writable_ && !fenced_ && missingBytes_ == 0 && layout_->codePage() == CodePage::windows1252;
    }
    /// For an opening whose writes are refused: it does not tidy the file either, as an opening for reading does not.
    void setFenced(bool fenced) { fenced_ = fenced; }
    /// Throws, saying why, unless it may. Needs a latch.
    void requireWritable() const;
    /// Fills the buffer with whole rows.
    void read(RecordNumber first, std::span<char> buffer);

    /// Whether a read may go without the latch, to be proved whole afterwards by `unchangedSinceSeen`: the table is
    /// sealed and whole, not in a batch nor written by this process since a latch last saw it, and that was moments
    /// ago.
    bool mayReadUnlatched() const;
    /// Reads the header and the status again, and answers whether both are as last seen, which proves that no writer
    /// of ours began meanwhile. For right after a read that `mayReadUnlatched` allowed; a read proved so counts as
    /// seen under the latch.
    bool unchangedSinceSeen();

    // These need the exclusive latch.

    /// Seals a file that is not sealed, under a new stamp. A file that may not be written stays as it is.
    void settle();
    /// The row as it is to be stored, its memos written. Memos that `previous` has already are not written again.
    std::string store(const Row& row, const Row* previous);
    /// Each is durable when it returns, except in a batch, whose appends may wait in memory for the next.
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

    // These are the reindex's, which alone writes to a damaged table. They need the exclusive latch.

    /// Copies the table and its memo file aside, and answers where the table went.
    os::Path copyAside();
    /// Cuts a table whose end is missing after its last whole row, and answers how many rows were lost.
    RecordNumber cutToWholeRows();
    /// The rows with a memo that is missing or damaged.
    std::vector<RecordNumber> rowsWithDamagedMemos();
    /// Makes those memos empty.
    void forgetMemos(std::span<const RecordNumber> numbers);

private:
    void create(const Layout& layout);
    void refresh();
    void finishReplace();
    bool memoFileFits(const os::Path& path);
    /// Calls `visit` with the number and bytes of every row, deleted ones too. Needs a latch.
    void eachStoredRow(const std::function<void(RecordNumber, const char*)>& visit);
    void beginWrite(bool keysChange);
    void finishWrite();
    void seal();
    void cutAfterLastRow();
    void takeBackAppend(RecordNumber count) noexcept;
    void writeHeldAppends();
    void bringMemoFromAside();
    MemoFile& memo();
    std::uint64_t offsetOf(RecordNumber number) const;

    os::FileSystem files_;
    os::Path path_;
    Use use_;
    bool writable_ = true;
    bool fenced_ = false;
    os::File file_;
    OpeningHere opening_;
    std::optional<MemoFile> memo_;
    std::shared_ptr<const Layout> layout_;
    TableHeader header_;
    std::atomic<std::uint64_t>* localWrites_;
    os::Path memoPath_;
    bool sealed_ = false;
    /// The header and the status as a latch last read them, before any change of ours, and when.
    TableHeader seenHeader_;
    os::FileStatus seenStatus_;
    std::chrono::steady_clock::time_point seenAt_;
    std::uint64_t seenWrites_ = 0;
    std::uint64_t version_ = 0;
    std::uint64_t missingBytes_ = 0;
    std::uint32_t countInHeader_ = 0;
    bool inBatch_ = false;
    /// A batch's appended rows not yet written, from the row after `writtenCount_` on.
    std::string heldRows_;
    RecordNumber writtenCount_ = 0;
};

/// The memo file of the table at `path`.
os::Path memoPathOf(const os::Path& path);
/// The name under which the table at `path` is built aside to replace it (`<name>~new.dbf`).
os::Path asidePathOf(const os::Path& path);

Error truncated(const os::Path& path);
/// A write through an opening for reading.
Error openForReading(const os::Path& path);

}  // namespace orvak::tables
