#include <algorithm>

#include "platform/base/format.h"
#include "platform/tables/engine/data_file.h"

// What a DataFile does to a table that a crash or another program left damaged.
namespace orvak::tables {
namespace {

using os::LockMode;

constexpr std::string_view copyMark = "~old";
/// Small enough to stay in the processor's cache.
constexpr int scanBytes = 128 * 1024;

/// The replace of a table stopped before its memo file had its name, and the memo file that is there does not fit it.
Error halfReplaced(const os::Path& path, const os::Path& memo) {
    return {
        ErrorNumber::tableDamaged,
        format("A tabela {} não terminou de ser substituída, e o memo {} não corresponde a ela. Os arquivos ficaram "
               "como estavam: chame o suporte.",
               path.text(), memo.text())};
}

/// The memo file, or nothing where it is missing or is no memo file.
std::optional<MemoFile> memoFileAt(const os::FileSystem& files, const os::Path& path) {
    try {
        return std::optional<MemoFile>{std::in_place, files, path, os::OpenMode::read};
    } catch (const Error& error) {
        if (error.number() != ErrorNumber::memoDamaged) throw;
        return std::nullopt;
    }
}

}  // namespace

/// Renames the memo file of an interrupted replace, but only one that fits the table: a side file of another's, or one
/// that a crash cut short, is left where it is, and so is the table. Reading uses the side file where it stands.
void DataFile::finishReplace() {
    const Latch latch{*this, writable_ ? LockMode::exclusive : LockMode::shared};
    if (!header_.memoAside()) return;
    const os::Path aside = memoPathOf(asidePath());
    const bool renamed = !files_.exists(aside);
    const os::Path& memo = renamed ? memoPath_ : aside;
    // A link would make the table write its memos into whatever file it leads to.
    if (!renamed && !files_.isPlainFile(aside)) throw halfReplaced(path_, memo);
    if (!memoFileFits(memo)) throw halfReplaced(path_, memo);
    if (!writable_) {
        memoPath_ = memo;
        return;
    }
    if (!mayWrite()) throw truncated(path_);
    bringMemoFromAside();
}

bool DataFile::memoFileFits(const os::Path& path) {
    const std::optional<MemoFile> candidate = memoFileAt(files_, path);
    if (!candidate) return false;
    bool fits = true;
    eachStoredRow([&](RecordNumber /*number*/, const char* row) {
        for (const Column& column : layout_->columns()) {
            if (!column.isMemo()) continue;
            const MemoFile::Block block = MemoFile::pointerIn(row, column);
            if (block != MemoFile::noMemo && !candidate->holdsWhole(block)) fits = false;
        }
    });
    return fits;
}

void DataFile::eachStoredRow(const std::function<void(RecordNumber, const char*)>& visit) {
    const int rowSize = layout_->rowSize();
    const int rowsAtOnce = std::max(1, std::min(scanBytes / rowSize, count()));
    std::string block(static_cast<std::size_t>(rowsAtOnce) * rowSize, '\0');
    for (RecordNumber first = 1; first <= count(); first += rowsAtOnce) {
        const int rows = std::min(rowsAtOnce, count() - first + 1);
        read(first, std::span{block}.first(static_cast<std::size_t>(rows) * rowSize));
        for (int row = 0; row < rows; ++row) visit(first + row, &block[static_cast<std::size_t>(row) * rowSize]);
    }
}

os::Path DataFile::copyAside() {
    writeHeldAppends();
    const os::Path copy = path_.parent() / format("{}{}.dbf", path_.stem(), copyMark);
    files_.copy(path_, copy);
    if (files_.exists(memoPath_)) files_.copy(memoPath_, memoPathOf(copy));
    return copy;
}

RecordNumber DataFile::cutToWholeRows() {
    if (!writable_) throw openForReading(path_);
    const RecordNumber lost = static_cast<RecordNumber>(countInHeader_ - static_cast<std::uint32_t>(count()));
    missingBytes_ = 0;
    beginWrite(true);
    cutAfterLastRow();
    header_.write(file_);
    finishWrite();
    return lost;
}

std::vector<RecordNumber> DataFile::rowsWithDamagedMemos() {
    std::vector<RecordNumber> damaged;
    if (layout_->memoCount() == 0) return damaged;
    const std::optional<MemoFile> file = memoFileAt(files_, memoPath_);
    eachStoredRow([&](RecordNumber number, const char* row) {
        for (const Column& column : layout_->columns()) {
            if (!column.isMemo()) continue;
            const MemoFile::Block block = MemoFile::pointerIn(row, column);
            if (block == MemoFile::noMemo || (file && file->holdsWhole(block))) continue;
            damaged.push_back(number);
            break;
        }
    });
    return damaged;
}

void DataFile::forgetMemos(std::span<const RecordNumber> numbers) {
    const std::optional<MemoFile> file = memoFileAt(files_, memoPath_);
    // All its memos are lost, and those to come need a file.
    if (!file) MemoFile::create(files_, memoPath_);
    std::vector<Replacement> replacements;
    std::string bytes(static_cast<std::size_t>(layout_->rowSize()), '\0');
    for (const RecordNumber number : numbers) {
        read(number, bytes);
        for (const Column& column : layout_->columns()) {
            if (!column.isMemo()) continue;
            const MemoFile::Block block = MemoFile::pointerIn(bytes.data(), column);
            if (block != MemoFile::noMemo && !(file && file->holdsWhole(block))) {
                MemoFile::setPointer(bytes.data(), column, MemoFile::noMemo);
            }
        }
        replacements.push_back({number, bytes});
    }
    memo_.reset();
    overwrite(replacements, false);
}

}  // namespace orvak::tables
