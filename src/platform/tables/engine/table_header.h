#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/error.h"
#include "platform/os/file.h"
#include "platform/tables/row.h"

// The beginning of a table file; docs/table-files.md has the picture.
namespace orvak::tables {

constexpr char endOfFileMark = 0x1A;

/// Changes whenever a key of the table may have changed. An index is true for one stamp.
using Stamp = std::uint64_t;

/// The time of modification that our last write gave the file, in seconds; or one of these.
enum class Seal : std::uint32_t {
    none = 0,         ///< New, or written by another program.
    writing = 1,      ///< Seen by anyone but the writer, the write was interrupted.
    unavailable = 2,  ///< The system would not let us set the time.
};

/// The first 32 bytes, which every write changes.
class TableHeader {
public:
    static constexpr std::size_t size = 32;

    /// Throws if the file is too short to be a table.
    static TableHeader read(const os::File& file);
    void write(os::File& file) const;

    std::uint32_t count() const;
    void setCount(RecordNumber count);
    Stamp stamp() const;
    void renewStamp();
    Seal seal() const;
    void setSeal(Seal seal);
    /// The table was replaced, and its memo file may still have the name under which it was built.
    bool memoAside() const;
    void setMemoAside(bool aside);
    /// Goes up, wrapping round, as each write of ours begins, so that a reader without the latch can tell that the
    /// rows that it read may have changed meanwhile.
    std::uint16_t writes() const;
    void countWrite();
    /// Goes up whenever record numbers come to mean other rows.
    std::uint8_t numbering() const;
    void setNumbering(std::uint8_t numbering);
    /// Records today as the day of the last change.
    void setToday();

    /// Where the first row begins.
    std::size_t dataStart() const;
    int rowSize() const;

    /// Reads the field list that follows. Throws if it is not that of a table, saying what is wrong with it.
    std::shared_ptr<const Layout> readLayout(const os::File& file) const;
    /// Throws for a code page that is not read.
    CodePage codePage(const os::Path& path) const;

    /// The whole file of a table without rows.
    static std::string emptyTable(const Layout& layout, std::uint8_t numbering);

    friend bool operator==(const TableHeader&, const TableHeader&) = default;

private:
    std::array<char, size> bytes_{};
};

Error notATable(const os::Path& path);

}  // namespace orvak::tables
