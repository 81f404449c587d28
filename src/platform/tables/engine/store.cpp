#include "platform/tables/engine/store.h"

#include <algorithm>

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/engine/row_bytes.h"

namespace orvak::tables {
namespace {

using Latch = DataFile::Latch;
using os::LockMode;

/// Small enough to stay in the processor's cache.
constexpr int scanBytes = 128 * 1024;

/// A table is not made anew, nor made where it is missing, where its writes are fenced off.
TableFile unlessCreationFenced(TableFile file, Use use, const Layout* layout) {
    if (layout && (use == Use::exclusive || !file.exists())) {
        if (std::optional<Error> refused = file.writeRefusal()) throw *std::move(refused);
    }
    return file;
}

}  // namespace

Store::Store(TableFile file, Use use, const Layout* layout)
    : file_{unlessCreationFenced(std::move(file), use, layout)},
      data_{file_.files(), file_.path(), use, layout},
      indexes_(indexDefinitions().size()) {
    // Asked once the file is open: the job that the fence is for could not have begun since without this opening.
    if (use != Use::reading) refusal_ = file_.writeRefusal();
    data_.setFenced(refusal_.has_value());
    const ColumnGuard* guard = file_.guard();
    if (use != Use::reading && guard && file_.definition() && guard->guards(*file_.definition())) guard_ = guard;
    const os::FieldSeal* seal = file_.files().fieldSeal();
    if (use != Use::reading && seal != nullptr) sealedFields_ = seal->sealedFields(file_.path());
}

const Error* Store::columnRefusal(const Row& row, const Row* previous) const {
    if (!guard_) return nullptr;
    std::optional<Row> copy;
    return guard_->refusal(*file_.definition(), conformed(row, copy), previous);
}

void Store::requireClosedColumnsKept(std::span<const Update> updates) {
    if (!guard_) return;
    for (const auto& [number, row] : updates) {
        const Row previous = readLatched(number);
        if (const Error* refused = columnRefusal(row, &previous)) throw *refused;
    }
}

void Store::requireClosedColumnsBlank(std::span<const Row> rows) const {
    for (const Row& row : rows) {
        if (const Error* refused = columnRefusal(row, nullptr)) throw *refused;
    }
}

const std::optional<Error>& Store::refusal() {
    // A fence goes only once its job is over: it can neither begin again nor be put back while this opening stands.
    if (refusal_ && !file_.writeRefusal()) {
        refusal_.reset();
        data_.setFenced(false);
    }
    return refusal_;
}

std::span<const IndexDef* const> Store::indexDefinitions() const {
    if (!file_.definition()) return {};
    return file_.definition()->indexes;
}

Index& Store::index(const IndexDef& wanted) {
    const auto definitions = indexDefinitions();
    // Callers mostly name the very definition that the table has, which is found without comparing names.
    auto found = std::ranges::find(definitions, &wanted);
    if (found == definitions.end()) found = std::ranges::find(definitions, wanted.name, &IndexDef::name);
    if (found == definitions.end()) {
        throw Error{ErrorNumber::tableNotOrdered,
                    format("A tabela {} não tem o índice '{}'.", data_.path().text(), wanted.name)};
    }
    return indexAt(found - definitions.begin());
}

Index& Store::indexAt(std::size_t position) {
    std::unique_ptr<Index>& index = indexes_[position];
    if (!index) {
        const IndexDef& definition = *indexDefinitions()[position];
        KeyMaker keys{definition, *data_.layout(), file_.naming().company};
        IndexFile file{file_.files(), file_.indexPath(definition), keys.entrySize(), keys.signature()};
        index = std::make_unique<Index>(definition, std::move(keys), std::move(file));
    }
    return *index;
}

void Store::readBy(Index& index, const std::function<void()>& reading) {
    index.readInBatch = data_.inBatch();
    if (readUnlatched(index, reading)) return;

    const auto attempt = [&] {
        const bool believed = data_.sealed() || index.builtFor == data_.version();
        if (!believed || !(index.file.knownFor(data_.stamp()) || index.file.load(data_.stamp()))) return false;
        try {
            reading();
            return true;
        } catch (const IndexDamaged&) {
            index.file.forget();
            return false;
        }
    };
    if (const Latch latch{data_, LockMode::shared}; attempt()) return;

    // An opening that may not write builds the index for itself, under the latch that keeps writers out.
    const Latch latch{data_, data_.use() == Use::reading ? LockMode::shared : LockMode::exclusive};
    // Another terminal may have rebuilt it already.
    if (attempt()) return;
    data_.settle();
    rebuild(index);
    reading();
}

// Taking and letting go of the latch are two calls to the system, a third of what a seek costs; proving afterwards that
// no writer came is one. Whatever looks wrong meanwhile may be a writer's work half seen, so the latch decides it.
bool Store::readUnlatched(Index& index, const std::function<void()>& reading) {
    if (!data_.mayReadUnlatched() || !index.file.knownFor(data_.stamp())) return false;
    try {
        reading();
    } catch (const Error&) {
        return false;
    }
    return data_.unchangedSinceSeen();
}

void Store::reindex(Index& index) {
    const Latch latch{data_, data_.use() == Use::reading ? LockMode::shared : LockMode::exclusive};
    data_.settle();
    rebuild(index);
}

void Store::tidy() {
    const Latch latch{data_, LockMode::exclusive};
    data_.settle();
}

std::vector<std::string> Store::salvage() {
    const Latch latch{data_, LockMode::exclusive};
    const bool cut = !data_.damage().empty();
    const std::vector<RecordNumber> lostMemos = data_.rowsWithDamagedMemos();
    if (!cut && lostMemos.empty()) return {};

    const os::Path copy = data_.copyAside();
    std::vector<std::string> done;
    if (cut) {
        const std::string damage = data_.damage();
        const RecordNumber lost = data_.cutToWholeRows();
        done.push_back(format("{} O fim foi cortado e {} registro(s) se perderam; uma cópia da tabela ficou em {}.",
                              damage, lost, copy.text()));
    }
    if (!lostMemos.empty()) {
        data_.settle();
        data_.forgetMemos(lostMemos);
        constexpr std::size_t namedRows = 20;
        std::vector<std::string> numbers;
        for (std::size_t i = 0; i < std::min(namedRows, lostMemos.size()); ++i) {
            numbers.push_back(std::to_string(lostMemos[i]));
        }
        if (lostMemos.size() > namedRows) numbers.push_back(format("mais {}", lostMemos.size() - namedRows));
        done.push_back(
            format("A tabela {} tinha memos faltando ou danificados nos registros {}, que ficaram vazios; "
                   "uma cópia da tabela ficou em {}.",
                   data_.path().text(), join(numbers, ", "), copy.text()));
    }
    for (auto& index : indexes_) {
        if (index) index->file.forget();
    }
    return done;
}

void Store::rebuild(Index& index) {
    const int rowSize = data_.layout()->rowSize();
    const int rowsAtOnce = std::max(1, std::min(scanBytes / rowSize, data_.count()));
    std::string block(static_cast<std::size_t>(rowsAtOnce) * rowSize, '\0');
    std::string entries;
    entries.reserve(data_.count() * index.keys.entrySize());
    for (RecordNumber first = 1; first <= data_.count(); first += rowsAtOnce) {
        const int rows = std::min(rowsAtOnce, data_.count() - first + 1);
        data_.read(first, std::span{block}.first(rows * rowSize));
        for (int row = 0; row < rows; ++row) index.keys.addEntry(&block[row * rowSize], first + row, entries);
    }
    index.file.build(entries, data_.stamp());
    index.builtFor = data_.sealed() ? std::nullopt : std::optional{data_.version()};
}

RecordNumber Store::count() {
    const Latch latch{data_, LockMode::shared};
    return data_.count();
}

std::optional<Row> Store::read(RecordNumber number) {
    const Latch latch{data_, LockMode::shared};
    if (number < 1 || number > data_.count()) return std::nullopt;
    return readLatched(number);
}

Row Store::readLatched(RecordNumber number) {
    if (number < 1 || number > data_.count()) {
        throw Error{ErrorNumber::recordOutOfRange,
                    format("A tabela {} não tem o registro {}.", data_.path().text(), number)};
    }
    Row row = data_.rowToRead();
    data_.read(number, RowBytes::receive(row, number));
    if (row.layout().memoCount() > 0) data_.loadMemos(row);
    return row;
}

const Row& Store::conformed(const Row& row, std::optional<Row>& copy) const {
    if (row.layout() != *data_.layout()) {
        copy.emplace(data_.layout()).copyFrom(row);
        RowBytes::markDeleted(*copy, row.deleted());
    } else if (sealedFields_.empty()) {
        // Each caller uses the answer within its own statement.
        return row;  // NOLINT(bugprone-return-const-ref-from-parameter)
    } else {
        copy.emplace(row);
    }
    sealSecrets(*copy);
    return *copy;
}

void Store::sealSecrets(Row& row) const {
    const os::FieldSeal* seal = file_.files().fieldSeal();
    for (const std::string& name : sealedFields_) {
        const Column* column = row.layout().find(name);
        if (seal == nullptr || column == nullptr || column->type != FieldType::text) continue;
        const std::string value = row.value(*column).text();
        const std::string sealed = seal->seal(file_.files(), name, value);
        // A secret that would not fit sealed keeps its end rather than lose it; the screens that take it are no wider.
        if (sealed != value && length(sealed) <= static_cast<std::size_t>(column->width)) {
            row.setValue(*column, sealed);
        }
    }
}

/// The indexes that a write is to keep true, each true as the table stands.
std::vector<Index*> Store::prepareIndexes() {
    std::vector<Index*> prepared;
    for (std::size_t position = 0; position < indexes_.size(); ++position) {
        Index& index = indexAt(position);
        if (data_.inBatch()) {
            if (index.readInBatch && index.file.knownFor(data_.stamp())) prepared.push_back(&index);
            continue;
        }
        if (!index.file.load(data_.stamp())) rebuild(index);
        prepared.push_back(&index);
    }
    return prepared;
}

void Store::updateIndexes(std::span<Index* const> indexes, std::span<const EntryChange> changes) {
    for (Index* index : indexes) {
        try {
            for (const EntryChange& change : changes) {
                if (change.index != index || change.from == change.to) continue;
                if (!change.from.empty()) index->file.erase(change.from);
                if (!change.to.empty()) index->file.insert(change.to);
            }
            index->file.commit(data_.stamp());
        } catch (const Error&) {
            // The rows are stored, so the write has succeeded. The index keeps its old stamp and will be rebuilt.
            index->file.forget();
        }
    }
}

RecordNumber Store::append(std::span<const Row> rows) {
    const Latch latch{data_, LockMode::exclusive};
    if (rows.empty()) return data_.count();
    requireUnfenced();
    requireClosedColumnsBlank(rows);
    data_.requireWritable();
    data_.settle();
    const std::vector<Index*> indexes = prepareIndexes();

    std::string stored;
    std::vector<EntryChange> changes;
    RecordNumber number = data_.count();
    for (const Row& row : rows) {
        std::optional<Row> copy;
        const std::string bytes = data_.store(conformed(row, copy), nullptr);
        ++number;
        for (Index* index : indexes) changes.push_back({index, {}, index->keys.entryOf(bytes.data(), number)});
        stored += bytes;
    }
    data_.append(std::move(stored));
    updateIndexes(indexes, changes);
    return number;
}

void Store::requireNoChangeWhileFenced(std::span<const Update> updates) {
    if (!refusal()) return;
    for (const auto& [number, row] : updates) {
        const Row previous = readLatched(number);
        std::optional<Row> copy;
        const Row& stored = conformed(row, copy);
        if (RowBytes::of(stored) != RowBytes::of(previous) || RowBytes::memos(stored) != RowBytes::memos(previous)) {
            throw *refusal_;
        }
    }
}

void Store::update(std::span<const Update> updates) {
    const Latch latch{data_, LockMode::exclusive};
    requireNoChangeWhileFenced(updates);
    if (refusal_) return;
    requireClosedColumnsKept(updates);
    data_.requireWritable();
    data_.settle();

    std::vector<DataFile::Replacement> replacements;
    std::vector<EntryChange> changes;
    // Without a definition we cannot tell what the table is indexed by.
    bool keysChange = !file_.definition();
    for (const auto& [number, row] : updates) {
        const Row previous = readLatched(number);
        std::optional<Row> copy;
        std::string bytes = data_.store(conformed(row, copy), &previous);
        if (bytes == RowBytes::of(previous)) continue;
        for (std::size_t position = 0; position < indexes_.size(); ++position) {
            Index& index = indexAt(position);
            const char* const before = RowBytes::of(previous).data();
            if (!index.keys.inputsDiffer(before, bytes.data())) continue;
            keysChange = true;
            changes.push_back({&index, index.keys.entryOf(before, number), index.keys.entryOf(bytes.data(), number)});
        }
        replacements.push_back({number, std::move(bytes)});
    }
    if (replacements.empty()) return;

    // Most changes, such as a product's balance, touch no key and so need no index file at all.
    const std::vector<Index*> indexes = keysChange ? prepareIndexes() : std::vector<Index*>{};
    data_.overwrite(replacements, keysChange);
    updateIndexes(indexes, changes);
}

bool Store::lockRow(RecordNumber number, Patience patience) {
    // The system would grant an opening the lock that it already has.
    if (lockedRows_.contains(number) || !data_.lockRow(number, patience)) return false;
    lockedRows_.insert(number);
    return true;
}

void Store::unlockRow(RecordNumber number) noexcept {
    lockedRows_.erase(number);
    data_.unlockRow(number);
}

void Store::requireExclusive() const {
    if (data_.use() == Use::exclusive) return;
    throw Error{ErrorNumber::exclusiveUseRequired,
                format("A tabela {} deve ser aberta para uso exclusivo.", data_.path().text())};
}

void Store::requireUnfenced() {
    if (refusal()) throw *refusal_;
}

void Store::requireNoLocks() const {
    if (lockedRows_.empty()) return;
    throw Error{ErrorNumber::rowInUse, format("A tabela {} tem registros bloqueados.", data_.path().text())};
}

void Store::batch(const std::function<void()>& work) {
    requireExclusive();
    // A batch may begin by tidying the file; behind a fence its work can only read, or fail at its first write.
    if (data_.inBatch() || refusal()) return work();
    for (const auto& index : indexes_) {
        if (index) index->readInBatch = false;
    }
    data_.beginBatch();
    try {
        work();
    } catch (...) {
        data_.endBatch();
        throw;
    }
    data_.endBatch();
}

void Store::clear() {
    requireExclusive();
    requireUnfenced();
    requireNoLocks();
    const Latch latch{data_, LockMode::exclusive};
    data_.clear();
}

void Store::replace(const Layout& layout, const std::function<void(Store& aside)>& fill) {
    requireExclusive();
    requireUnfenced();
    requireNoLocks();
    const TableFile asideFile{file_.files(), data_.asidePath()};
    std::optional<Store> aside{std::in_place, asideFile, Use::exclusive, &layout};
    try {
        aside->batch([&] { fill(*aside); });
    } catch (...) {
        aside.reset();
        static_cast<void>(asideFile.remove());
        throw;
    }
    const bool wasInBatch = data_.inBatch();
    for (auto& index : indexes_) index.reset();
    data_.replaceWith(std::move(aside->data_));
    if (wasInBatch) data_.beginBatch();
}

}  // namespace orvak::tables
