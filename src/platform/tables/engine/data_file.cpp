#include "platform/tables/engine/data_file.h"

#include <array>
#include <exception>
#include <limits>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/engine/code_pages.h"
#include "platform/tables/engine/openings_here.h"
#include "platform/tables/engine/row_bytes.h"

namespace orvak::tables {
namespace {

using os::LockMode;
using std::chrono::system_clock;

// Locks lie far beyond any row, because Windows denies others access to locked bytes.
constexpr std::uint64_t lockArea = std::uint64_t{1} << 48;
constexpr os::ByteRange useLock{lockArea};
constexpr os::ByteRange latchLock{lockArea + 2};
constexpr std::uint64_t rowLocks = lockArea + 4;

constexpr std::string_view asideMark = "~new";

/// How long a header seen under the latch vouches for reads without it. Each write of ours counts itself in the header
/// before it changes a row, in 16 bits that come round after 65,536 writes. A write takes several calls to the system
/// and a sync, far more than this window over 65,536, so in the window an unchanged header means that nobody wrote.
constexpr std::chrono::milliseconds unlatchedWindow{10};

/// A batch's appends reach the file in writes of about this size. The system keeps what is written at once in larger
/// pages of memory, and copies the table out of those twice as fast when it is read.
constexpr std::size_t appendWrite = std::size_t{1} << 20;

/// Shared by every opening of a file in this process. Files that share a counter only read ahead a little less.
std::atomic<std::uint64_t>& writeCounterOf(const os::File& file) {
    static std::array<std::atomic<std::uint64_t>, 251> counters;
    return counters[file.identity().number % counters.size()];
}

system_clock::time_point timeOf(Seal seal) {
    return system_clock::time_point{std::chrono::seconds{static_cast<std::uint32_t>(seal)}};
}

Error writeProtected(const os::Path& path) {
    return {ErrorNumber::readOnly, format("O arquivo {} está protegido contra gravação.", path.text())};
}

}  // namespace

Error truncated(const os::Path& path) {
    return {ErrorNumber::tableDamaged,
            format("A tabela {} está danificada: faltam registros no arquivo.", path.text())};
}

Error openForReading(const os::Path& path) {
    return {ErrorNumber::readOnly, format("A tabela {} foi aberta só para leitura.", path.text())};
}

os::Path memoPathOf(const os::Path& path) {
    return path.withExtension(".fpt");
}

DataFile::Latch::Latch(DataFile& data, LockMode mode) : data_{data} {
    if (mode == LockMode::exclusive && !data.writable_) {
        throw data.use_ == Use::reading ? openForReading(data.path_) : writeProtected(data.path_);
    }
    if (data.inBatch_) return;
    data.file_.lock(latchLock, mode);
    try {
        data.refresh();
    } catch (...) {
        data.file_.unlock(latchLock);
        throw;
    }
}

DataFile::Latch::~Latch() {
    if (!data_.inBatch_) data_.file_.unlock(latchLock);
}

os::File DataFile::claim(const os::FileSystem& files, const os::Path& path, Use use, bool mayCreate, bool& writable) {
    // Made afresh, the table keeps nothing of what its name led to: a link or another name of a file there gets a file
    // of its own, and the table that it led to stays whole.
    if (mayCreate && use == Use::exclusive) files.giveOwnFile(path);
    while (true) {
        const bool reading = use == Use::reading;
        auto file = files.tryOpen(path, reading     ? os::OpenMode::read
                                        : mayCreate ? os::OpenMode::openOrCreate
                                                    : os::OpenMode::update);
        writable = !reading && file.ok();
        // A table that may not be written where it lies is read there; one whose name leads to another file is
        // refused, naming where it leads, since every change would go there.
        if (!file && use == Use::shared && files.isFile(path) && file.error().number() != ErrorNumber::pathRefused) {
            file = files.tryOpen(path, os::OpenMode::read);
        }
        if (!file->tryLock(useLock, use == Use::exclusive ? LockMode::exclusive : LockMode::shared)) {
            if (OpeningHere::standsInTheWay(*file, use)) {
                throw Error{ErrorNumber::heldByThisProgram,
                            format("O arquivo {} está em uso por outra rotina em andamento neste terminal. Conclua-a "
                                   "e tente de novo.",
                                   path.text())};
            }
            throw Error{ErrorNumber::accessDenied, format("O arquivo {} está em uso em outro terminal.", path.text())};
        }
        const os::FileStatus status = file->status();
        if (status.size > 0) return *std::move(file);

        // Whoever replaces or removes a table empties the old file, for those who had opened but not yet locked it.
        const auto named = files.status(path);
        if (!named || named->identity != status.identity) continue;
        if (mayCreate) return *std::move(file);
        throw Error{ErrorNumber::fileNotFound, format("O arquivo {} não existe ou está vazio.", path.text())};
    }
}

DataFile::DataFile(os::FileSystem files, const os::Path& path, Use use, const Layout* layout)
    : files_{std::move(files)},
      path_{files_.absolute(path)},
      use_{use},
      file_{claim(files_, path_, use, layout != nullptr, writable_)},
      opening_{file_, use},
      localWrites_{&writeCounterOf(file_)},
      memoPath_{memoPathOf(path_)} {
    // A failure closes the file, which frees the latch.
    file_.lock(latchLock, layout && writable_ ? LockMode::exclusive : LockMode::shared);
    if (layout && (use == Use::exclusive || file_.size() == 0)) create(*layout);
    layout_ = TableHeader::read(file_).readLayout(file_);
    refresh();
    file_.unlock(latchLock);

    if (header_.memoAside() && layout_->memoCount() > 0) finishReplace();
}

void DataFile::create(const Layout& layout) {
    const bool existed = file_.size() >= TableHeader::size;
    const std::string empty = TableHeader::emptyTable(layout, existed ? TableHeader::read(file_).numbering() + 1 : 0);
    try {
        file_.write(0, empty);
    } catch (const Error&) {
        // Half a header would be a damaged table; an empty file is only a missing one.
        file_.truncate(0);
        throw;
    }
    if (existed) file_.truncate(empty.size());
    // A new table is on the disk before it is used: a power cut must not leave an empty file where a job wrote one.
    file_.sync();
    if (layout.memoCount() > 0) {
        MemoFile::create(files_, memoPathOf(path_));
        files_.open(memoPathOf(path_), os::OpenMode::update).sync();
    }
}

void DataFile::refresh() {
    // What failed to read vouches for nothing.
    seenAt_ = {};
    const auto readAt = std::chrono::steady_clock::now();
    const std::uint64_t writes = localWrites();
    header_ = TableHeader::read(file_);
    const TableHeader asRead = header_;
    const os::FileStatus status = file_.status();
    if (header_.rowSize() != layout_->rowSize()) throw notATable(path_);

    const std::uint64_t rowBytes = status.size > header_.dataStart() ? status.size - header_.dataStart() : 0;
    const std::uint64_t wholeRows =
        std::min<std::uint64_t>(rowBytes / layout_->rowSize(), std::numeric_limits<RecordNumber>::max());
    missingBytes_ = 0;
    if (header_.count() > wholeRows) {
        // A power cut in the middle of an append may keep the new count and lose the rows. Any other missing end is
        // damage: the whole rows are read, and the rest is told.
        if (header_.seal() != Seal::writing) {
            countInHeader_ = header_.count();
            missingBytes_ = header_.dataStart() + std::uint64_t{header_.count()} * layout_->rowSize() - status.size;
        }
        header_.setCount(static_cast<RecordNumber>(wholeRows));
    }
    const Seal seal = header_.seal();
    sealed_ = seal == Seal::unavailable || (seal > Seal::unavailable && status.modified == timeOf(seal));
    constexpr std::uint64_t oddMultiplier = 0x9E3779B97F4A7C15;
    version_ = static_cast<std::uint64_t>(status.modified.time_since_epoch().count()) * oddMultiplier + status.size;

    seenHeader_ = asRead;
    seenStatus_ = status;
    seenWrites_ = writes;
    seenAt_ = readAt;
}

void DataFile::requireWritable() const {
    if (!writable_) throw use_ == Use::reading ? openForReading(path_) : writeProtected(path_);
    if (layout_->codePage() != CodePage::windows1252) {
        throw Error{ErrorNumber::readOnly,
                    format("A tabela {} está na página de código {}, e o sistema só grava em cp1252.", path_.text(),
                           codePageName(layout_->codePage()))};
    }
    if (missingBytes_ > 0) {
        throw Error{ErrorNumber::tableDamaged,
                    format("A tabela {} está danificada: faltam {} bytes no fim do arquivo. Indexe o sistema para "
                           "recuperá-la.",
                           path_.text(), missingBytes_)};
    }
}

std::string DataFile::damage() const {
    if (missingBytes_ == 0) return {};
    return format("A tabela {} está danificada: faltam {} bytes no fim do arquivo.", path_.text(), missingBytes_);
}

std::uint64_t DataFile::offsetOf(RecordNumber number) const {
    return header_.dataStart() + static_cast<std::uint64_t>(number - 1) * layout_->rowSize();
}

bool DataFile::lockRow(RecordNumber number, std::chrono::milliseconds patience) {
    if (!writable_) throw writeProtected(path_);
    return use_ == Use::exclusive || file_.tryLock({rowLocks + number}, LockMode::exclusive, patience);
}

void DataFile::unlockRow(RecordNumber number) noexcept {
    if (use_ != Use::exclusive) file_.unlock({rowLocks + number});
}

Row DataFile::rowToRead() const {
    Row row{layout_};
    RowBytes::setNumbering(row, header_.numbering());
    return row;
}

void DataFile::read(RecordNumber first, std::span<char> buffer) {
    writeHeldAppends();
    if (file_.read(offsetOf(first), buffer) != buffer.size()) throw truncated(path_);
}

bool DataFile::mayReadUnlatched() const {
    return sealed_ && missingBytes_ == 0 && !inBatch_ && localWrites() == seenWrites_ &&
           std::chrono::steady_clock::now() - seenAt_ <= unlatchedWindow;
}

// Our writers mark the header, counting the write, before they change a row, and change it again when they seal. A
// header read after the rows that is the one seen before them therefore proves that no writer of ours came between;
// and the status, read last, that no other program wrote meanwhile either.
bool DataFile::unchangedSinceSeen() try {
    const auto readAt = std::chrono::steady_clock::now();
    if (TableHeader::read(file_) != seenHeader_) return false;
    const os::FileStatus status = file_.status();
    const bool unchanged = status.size == seenStatus_.size && status.modified == seenStatus_.modified &&
                           std::chrono::steady_clock::now() - seenAt_ <= unlatchedWindow;
    if (unchanged) seenAt_ = readAt;
    return unchanged;
} catch (const Error&) {
    return false;
}

MemoFile& DataFile::memo() {
    if (memo_) return *memo_;
    // A table without rows has no memos to lose, and its making may have been interrupted.
    const auto unmade = [&] { return files_.status(memoPath_).value_or(os::FileStatus{}).size < MemoFile::headerSize; };
    if (count() == 0 && mayWrite() && unmade()) MemoFile::create(files_, memoPath_);
    return memo_.emplace(files_, memoPath_, writable_ ? os::OpenMode::update : os::OpenMode::read);
}

/// A memo that is missing or damaged leaves only itself unreadable.
void DataFile::loadMemos(Row& row) {
    RowBytes::clearMemoDamage(row);
    for (const Column& column : row.layout().columns()) {
        if (!column.isMemo()) continue;
        std::string& content = RowBytes::memos(row)[column.memoSlot];
        content.clear();
        const MemoFile::Block block = MemoFile::pointerIn(RowBytes::of(row).data(), column);
        if (block == MemoFile::noMemo) continue;
        try {
            content = memo().read(block);
        } catch (const Error& error) {
            if (error.number() != ErrorNumber::memoDamaged) throw;
            RowBytes::setMemoDamaged(row, column.memoSlot, true);
        }
    }
}

std::string DataFile::store(const Row& row, const Row* previous) {
    std::string bytes{RowBytes::of(row)};
    if (layout_->memoCount() == 0) return bytes;
    if (!previous && RowBytes::hasDamagedMemo(row)) {
        throw Error{ErrorNumber::memoDamaged,
                    format("O registro {} da tabela {} tem um memo danificado. Indexe o sistema antes.", row.number(),
                           row.layout().table())};
    }
    for (const Column& column : layout_->columns()) {
        if (!column.isMemo()) continue;
        const std::string& content = RowBytes::memos(row)[column.memoSlot];
        MemoFile::Block block = MemoFile::noMemo;
        if (previous && content == RowBytes::memos(*previous)[column.memoSlot]) {
            block = MemoFile::pointerIn(RowBytes::of(*previous).data(), column);
        } else if (!content.empty()) {
            block = memo().append(content, column.type);
        }
        MemoFile::setPointer(bytes.data(), column, block);
    }
    return bytes;
}

void DataFile::settle() {
    if (sealed_ || !mayWrite()) return;
    writeHeldAppends();
    if (header_.seal() == Seal::writing) cutAfterLastRow();
    header_.renewStamp();
    seal();
}

/// Gives the file a time of modification that its header also holds. A write by any other program parts the two.
void DataFile::seal() {
    // Whole even seconds, which every file system can hold exactly.
    const auto now = std::chrono::floor<std::chrono::duration<std::int64_t, std::ratio<2>>>(system_clock::now());
    header_.setSeal(Seal{static_cast<std::uint32_t>(system_clock::to_time_t(now))});
    header_.write(file_);
    if (!file_.trySetModified(timeOf(header_.seal()))) {
        header_.setSeal(Seal::unavailable);
        header_.write(file_);
    }
    sealed_ = true;
}

void DataFile::cutAfterLastRow() {
    const std::uint64_t end = offsetOf(count() + 1);
    file_.truncate(end);
    file_.write(end, {&endOfFileMark, 1});
}

void DataFile::beginWrite(bool keysChange) {
    requireWritable();
    ++*localWrites_;
    if (keysChange) header_.renewStamp();
    if (header_.seal() == Seal::writing) return;
    header_.countWrite();
    header_.setSeal(Seal::writing);
    header_.setToday();
    header_.write(file_);
    if (inBatch_) file_.sync();
}

void DataFile::finishWrite() {
    file_.sync();
    try {
        seal();
    } catch (const Error&) {
        // The rows are safe. Without its seal the file only has its indexes rebuilt.
    }
}

void DataFile::append(std::string rows) {
    const RecordNumber before = count();
    const auto added = static_cast<RecordNumber>(rows.size() / layout_->rowSize());
    if (inBatch_) {
        beginWrite(true);
        if (heldRows_.empty()) {
            writtenCount_ = before;
            heldRows_.reserve(appendWrite + rows.size() + 1);
        }
        heldRows_ += rows;
        header_.setCount(before + added);
        if (heldRows_.size() >= appendWrite) writeHeldAppends();
        return;
    }
    rows += endOfFileMark;
    if (memo_) memo_->sync();
    beginWrite(true);
    try {
        file_.write(offsetOf(before + 1), rows);
        header_.setCount(before + added);
        header_.write(file_);
        finishWrite();
    } catch (const Error&) {
        takeBackAppend(before);
        throw;
    }
}

/// A failure loses every held row, although their appends had returned. The batch then fails, and the new stamp has
/// the indexes that learnt of those rows rebuilt.
void DataFile::writeHeldAppends() {
    if (heldRows_.empty()) return;
    heldRows_ += endOfFileMark;
    try {
        file_.write(offsetOf(writtenCount_ + 1), heldRows_);
    } catch (const Error&) {
        heldRows_.clear();
        header_.renewStamp();
        takeBackAppend(writtenCount_);
        throw;
    }
    // The buffer is kept for the batch's next rows.
    heldRows_.clear();
}

void DataFile::takeBackAppend(RecordNumber count) noexcept try {
    header_.setCount(count);
    if (!inBatch_) header_.write(file_);
    cutAfterLastRow();
} catch (const Error&) {
    // The seal still says "writing", so the next writer tidies up.
}

void DataFile::overwrite(std::span<const Replacement> rows, bool keysChange) {
    writeHeldAppends();
    if (memo_) memo_->sync();
    beginWrite(keysChange);
    // A power cut must not keep a new key together with the old stamp.
    if (keysChange && !inBatch_) file_.sync();
    for (const Replacement& row : rows) file_.write(offsetOf(row.number), row.bytes);
    if (!inBatch_) finishWrite();
}

void DataFile::beginBatch() {
    refresh();
    requireWritable();
    settle();
    inBatch_ = true;
}

void DataFile::endBatch() {
    // The rows written before a failure are kept, as when an append fails outside a batch.
    std::exception_ptr failure;
    try {
        writeHeldAppends();
    } catch (const Error&) {
        failure = std::current_exception();
    }
    heldRows_ = {};
    inBatch_ = false;
    if (header_.seal() == Seal::writing) {
        if (memo_) memo_->sync();
        header_.write(file_);
        finishWrite();
    }
    if (failure) std::rethrow_exception(failure);
}

void DataFile::clear() {
    heldRows_.clear();
    beginWrite(true);
    header_.setCount(0);
    header_.setNumbering(header_.numbering() + 1);
    header_.write(file_);
    // The end mark lands on the first row: were the new count lost to a power cut and the mark kept, that row would
    // look damaged. With the count on the disk first, the mark only follows the last row.
    file_.sync();
    cutAfterLastRow();
    file_.sync();
    memo_.reset();
    if (layout_->memoCount() > 0) MemoFile::create(files_, memoPathOf(path_));
    if (!inBatch_) seal();
}

os::Path asidePathOf(const os::Path& path) {
    return path.parent() / format("{}{}.dbf", path.stem(), asideMark);
}

os::Path DataFile::asidePath() const {
    return asidePathOf(path_);
}

// Two files cannot be renamed at once. The table's rename decides, and its header then says that the memo file is
// still to follow, which any later opening can see to.
void DataFile::replaceWith(DataFile&& aside) {
    requireWritable();
    writeHeldAppends();
    aside.writeHeldAppends();
    const bool hasMemo = aside.layout_->memoCount() > 0;
    if (hasMemo) files_.open(memoPathOf(aside.path_), os::OpenMode::update).sync();
    aside.header_.setMemoAside(hasMemo);
    aside.header_.setNumbering(header_.numbering() + 1);
    aside.header_.write(aside.file_);
    aside.file_.sync();
    files_.rename(aside.path_, path_);

    ++*localWrites_;
    const bool hadMemo = layout_->memoCount() > 0;
    os::File replaced = std::move(file_);
    aside.path_ = path_;
    aside.memoPath_ = memoPathOf(path_);
    aside.memo_.reset();
    *this = std::move(aside);
    files_.syncFolder(path_.parent());
    replaced.truncate(0);
    if (hadMemo && !hasMemo) files_.remove(memoPathOf(path_));
    bringMemoFromAside();
}

void DataFile::bringMemoFromAside() {
    if (!header_.memoAside()) return;
    const os::Path aside = memoPathOf(asidePath());
    memo_.reset();
    if (files_.exists(aside)) files_.rename(aside, memoPath_);
    files_.syncFolder(path_.parent());
    header_.setMemoAside(false);
    header_.write(file_);
    file_.sync();
}

}  // namespace orvak::tables
