/*
 * Stores memos of varying length in a file of equal blocks, while the table's rows hold only block
 * numbers. The constructor takes the block size from the header, and every offset is a block
 * number times that size. append puts a memo behind all others and returns its block, which
 * setPointer writes into a row and pointerIn gets back for read or holdsWhole. Appended memos are
 * sure to be on disk only after sync.
 */
#include "platform/tables/engine/memo_file.h"

#include <algorithm>
#include <array>
#include <limits>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/engine/bytes.h"

namespace orvak::tables {
namespace {

constexpr std::size_t blockSizeAt = 6;
constexpr std::uint16_t usualBlockSize = 64;

/// Before each memo stand its kind and its length.
constexpr std::size_t prefixSize = 8;
constexpr std::size_t lengthAt = 4;
constexpr std::uint32_t textKind = 1;
// Also the highest kind that read and holdsWhole accept: a greater number there means that no memo
// starts at that block.
constexpr std::uint32_t objectKind = 2;

constexpr int binaryPointerWidth = 4;
constexpr std::uint32_t blankPointer = 0x20202020;
/// Where a pointer that is no number points: beyond the end of any memo file.
constexpr MemoFile::Block unreadable = std::numeric_limits<MemoFile::Block>::max();

Error damaged(const os::Path& path) {
    return {ErrorNumber::memoDamaged, format("O arquivo de memo {} está faltando ou é inválido.", path.text())};
}

os::File openExisting(const os::FileSystem& files, const os::Path& path, os::OpenMode mode) {
    auto file = files.tryOpen(path, mode);
    // Only a missing file becomes memoDamaged here, the one error that the repair code takes to
    // mean that there is no usable memo file.
    if (!file && file.error().number() == ErrorNumber::fileNotFound) throw damaged(path);
    return *std::move(file);
}

}  // namespace

MemoFile::MemoFile(const os::FileSystem& files, const os::Path& path, os::OpenMode mode)
    : file_{openExisting(files, path, mode)} {
    std::array<char, headerSize> header{};
    if (file_.read(0, header) != headerSize) throw damaged(path);
    blockSize_ = loadBig<std::uint16_t>(&header[blockSizeAt]);
    // With blocks of no size, every memo would lie at offset 0 and append would divide by zero.
    if (blockSize_ == 0) throw damaged(path);
}

void MemoFile::create(const os::FileSystem& files, const os::Path& path) {
    std::string header(headerSize, '\0');
    storeBig<Block>(header.data(), headerSize / usualBlockSize);
    storeBig(&header[blockSizeAt], usualBlockSize);
    files.write(path, header);
}

std::string MemoFile::read(Block block) const {
    // Most memos are short enough to come with their prefix in one read.
    std::array<char, 512> start{};
    const std::uint64_t offset = block * blockSize_;
    const std::size_t got = file_.read(offset, start);
    if (offset < headerSize || got < prefixSize || loadBig<std::uint32_t>(start.data()) > objectKind) {
        throw damaged(file_.path());
    }
    const std::size_t length = loadBig<std::uint32_t>(&start[lengthAt]);
    // Up to 504 bytes fit behind the prefix in the first read; a memo of 505 needs the second.
    if (prefixSize + length <= got) return {&start[prefixSize], length};

    // Checked before the string is made, so that a damaged length cannot ask for gigabytes of
    // memory.
    if (offset + prefixSize + length > file_.size()) throw damaged(file_.path());
    std::string bytes(length, '\0');
    if (file_.read(offset + prefixSize, bytes) != length) throw damaged(file_.path());
    return bytes;
}

bool MemoFile::holdsWhole(Block block) const {
    std::array<char, sizeof(Block)> nextFree{};
    if (file_.read(0, nextFree) != nextFree.size()) return false;
    // Other programs leave the last block short.
    const std::uint64_t end = std::min(std::uint64_t{loadBig<Block>(nextFree.data())} * blockSize_, file_.size());
    const std::uint64_t offset = std::uint64_t{block} * blockSize_;
    std::array<char, prefixSize> prefix{};
    if (offset < headerSize || offset >= end || file_.read(offset, prefix) != prefixSize) return false;
    const std::uint64_t length = loadBig<std::uint32_t>(&prefix[lengthAt]);
    return loadBig<std::uint32_t>(prefix.data()) <= objectKind && offset + prefixSize + length <= end;
}

MemoFile::Block MemoFile::append(std::string_view bytes, FieldType type) {
    const auto blocksFor = [this](std::uint64_t size) { return (size + blockSize_ - 1) / blockSize_; };
    std::array<char, sizeof(Block)> nextFree{};
    if (file_.read(0, nextFree) != nextFree.size()) throw damaged(file_.path());
    // After an interrupted write the file is longer than its header says. If it is shorter it has lost memos, whose
    // blocks must not be given to others.
    const std::uint64_t block = std::max<std::uint64_t>(loadBig<Block>(nextFree.data()), blocksFor(file_.size()));
    const std::uint64_t blocks = blocksFor(prefixSize + bytes.size());
    // This also keeps the greatest block number from being given out, as it stands for an
    // unreadable pointer.
    if (block + blocks > std::numeric_limits<Block>::max()) throw damaged(file_.path());

    // The blocks are filled up with zeros: 100 bytes and their prefix make 108, stored as two
    // blocks of 64.
    std::string stored(blocks * blockSize_, '\0');
    storeBig(stored.data(), type == FieldType::memo ? textKind : objectKind);
    storeBig<std::uint32_t>(&stored[lengthAt], bytes.size());
    std::ranges::copy(bytes, &stored[prefixSize]);
    // Set before writing, so that a write that fails halfway is still synced later.
    unsynced_ = true;
    file_.write(block * blockSize_, stored);
    // The header moves on only after the memo is written. If that second write never happens,
    // holdsWhole does not count the memo, and the next append starts behind it.
    storeBig<Block>(nextFree.data(), block + blocks);
    file_.write(0, {nextFree.data(), nextFree.size()});
    return static_cast<Block>(block);
}

void MemoFile::sync() {
    if (unsynced_) file_.sync();
    unsynced_ = false;
}

MemoFile::Block MemoFile::pointerIn(const char* row, const Column& column) {
    const char* const pointer = row + column.offset;
    if (column.width != binaryPointerWidth) {
        const std::string digits = trim(std::string_view{pointer, static_cast<std::size_t>(column.width)});
        if (digits.find_first_not_of(std::string_view{" \0", 2}) == std::string::npos) return noMemo;
        // Not taken for an empty memo, so that holdsWhole reports the row as damaged.
        if (!allDigits(digits)) return unreadable;
        const std::uint64_t number = leadingInteger(digits);
        return number < unreadable ? static_cast<Block>(number) : unreadable;
    }
    const auto block = loadLittle<Block>(pointer);
    return block == blankPointer ? noMemo : block;
}

void MemoFile::setPointer(char* row, const Column& column, Block block) {
    if (column.width == binaryPointerWidth) return storeLittle(row + column.offset, block);
    // In a column of ten, block 27 becomes eight spaces and 27, and no memo becomes ten spaces,
    // which pointerIn reads back as noMemo.
    std::ranges::copy(padLeft(block == noMemo ? "" : std::to_string(block), column.width), row + column.offset);
}

}  // namespace orvak::tables
