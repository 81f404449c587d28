#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/os/file_system.h"
#include "platform/tables/layout.h"

namespace orvak::tables {

/// The `.fpt` file beside a table. A memo is never overwritten, so reading needs no lock and a row that is on disk
/// always points at a whole memo. Packing the table wins the space back.
class MemoFile {
public:
    using Block = std::uint32_t;
    static constexpr Block noMemo = 0;
    static constexpr std::size_t headerSize = 512;

    /// Throws if it is missing or is no memo file.
    MemoFile(const os::FileSystem& files, const os::Path& path, os::OpenMode mode);
    static void create(const os::FileSystem& files, const os::Path& path);

    /// Throws `memoDamaged` for a block that holds no whole memo.
    std::string read(Block block) const;
    /// Whether a whole memo begins at the block, before the next free block that the header names.
    bool holdsWhole(Block block) const;
    /// For the holder of the table's write latch.
    Block append(std::string_view bytes, FieldType type);
    void sync();

    /// The pointer that a stored row has in a memo column. One that is no number points beyond any file.
    static Block pointerIn(const char* row, const Column& column);
    static void setPointer(char* row, const Column& column, Block block);

private:
    os::File file_;
    std::uint64_t blockSize_ = 0;
    bool unsynced_ = false;
};

}  // namespace orvak::tables
