#include "platform/tables/table_file.h"

#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/engine/data_file.h"
#include "platform/tables/engine/store.h"
#include "platform/tables/engine/table_header.h"

namespace orvak::tables {
namespace {

os::Path withTableExtension(const os::Path& path) {
    return path.extension().empty() ? path.withExtension(".dbf") : path;
}

const TableDef& definitionOf(const TableFile& file) {
    if (file.definition()) return *file.definition();
    throw Error{ErrorNumber::invalidArgument, format("Os campos da tabela {} não são conhecidos.", file.path().text())};
}

}  // namespace

std::shared_ptr<const Layout> TableFile::storedLayout(const os::FileSystem& files, const os::Path& file) {
    Result<os::File> opened = files.tryOpen(file, os::OpenMode::read);
    if (!opened) return nullptr;
    try {
        return TableHeader::read(*opened).readLayout(*opened);
    } catch (const Error&) {
        return nullptr;
    }
}

TableFile::TableFile(os::FileSystem files, const os::Path& folder, const TableDef& definition, Naming naming)
    : files_{std::move(files)}, definition_{&definition}, naming_{std::move(naming)} {
    if (definition.perWorkstation) indexPrefix_ = trim(naming_.workstation);
    // The workstation's number is a setting: a name made of it must be one entry of the folder.
    path_ = files_.absolute(os::entryIn(folder, format("{}{}.dbf", indexPrefix_, definition.file)).value());
}

TableFile::TableFile(os::FileSystem files, const os::Path& path)
    : files_{std::move(files)}, path_{files_.absolute(withTableExtension(path))} {}

TableFile TableFile::at(const os::Path& path) const {
    TableFile other = *this;
    const os::Path wanted = withTableExtension(path);
    // A name made of a number or a key is joined, so that no such value leads the table out of this one's folder.
    other.path_ = wanted.isAbsolute() ? wanted.from(path_.parent()) : path_.parent() / wanted;
    if (!equalIgnoringCase(other.path_.name(), path_.name())) other.indexPrefix_ = other.path_.stem() + '_';
    return other;
}

TableFile TableFile::guarded(std::shared_ptr<const ColumnGuard> guard) const {
    TableFile other = *this;
    other.guard_ = std::move(guard);
    return other;
}

os::Path TableFile::memoPath() const {
    return memoPathOf(path_);
}

os::Path TableFile::indexPath(const IndexDef& index) const {
    return path_.parent() /
           format("{}{}.idx", indexPrefix_, replaceAll(index.file, "{company}", trim(naming_.company)));
}

bool TableFile::exists() const {
    // A table whose making was interrupted is an empty file.
    const auto status = files_.status(path_);
    return status && !status->isFolder && status->size > 0;
}

std::optional<Error> TableFile::writeRefusal() const {
    // Its memo and indexes are written through it too, and a table outside our folders may not lead into ours.
    std::vector<os::Path> companions{memoPath()};
    if (definition_) {
        for (const IndexDef* index : definition_->indexes) companions.push_back(indexPath(*index));
    }
    return files_.writeRefusal(path_, companions);
}

void TableFile::replaceWith(const TableFile& built) const {
    if (std::optional<Error> refused = writeRefusal()) throw *std::move(refused);
    // Run again after a crash, it carries on from where that left it: a built table already in place is not there.
    const std::shared_ptr<const Layout> layout = storedLayout(files_, built.path());
    if (!layout) return;
    const bool withMemo = layout->memoCount() > 0;
    {
        // The header is written as it stands, not through an opening: one would look for a memo that has moved.
        os::File table = files_.open(built.path(), os::OpenMode::update);
        TableHeader header = TableHeader::read(table);
        header.setMemoAside(withMemo);
        // Record numbers of the table replaced must not be taken for this one's rows.
        if (Result<os::File> old = files_.tryOpen(path_, os::OpenMode::read); old && old->size() >= TableHeader::size)
            header.setNumbering(static_cast<std::uint8_t>(TableHeader::read(*old).numbering() + 1));
        header.write(table);
        table.sync();
    }
    if (withMemo && files_.exists(built.memoPath())) {
        files_.open(built.memoPath(), os::OpenMode::update).sync();
        files_.rename(built.memoPath(), memoPathOf(asidePathOf(path_)));
    }
    files_.rename(built.path(), path_);
    files_.syncFolder(path_.parent());
    if (!withMemo) {
        files_.remove(memoPath());
        return;
    }
    // Its opening brings the memo from the side name, and clears the header's word of it.
    const DataFile replaced{files_, path_, Use::shared};
}

Table TableFile::open() const {
    return Table{std::make_shared<Store>(*this, Use::shared)};
}

Result<Table> TableFile::tryOpen() const try { return open(); } catch (const Error& error) {
    return error;
}

Table TableFile::openForReading() const {
    return Table{std::make_shared<Store>(*this, Use::reading)};
}

bool TableFile::isFree() const {
    return exists() && openExclusive().ok();
}

Result<Table> TableFile::openExclusive() const try {
    return Table{std::make_shared<Store>(*this, Use::exclusive)};
} catch (const Error& error) {
    return error;
}

Table TableFile::create() const {
    const TableDef& definition = definitionOf(*this);
    return create(definition.fields, definition.level);
}

Table TableFile::create(std::span<const FieldSpec> fields, Level level) const {
    const Layout layout{fields, level};
    return Table{std::make_shared<Store>(*this, Use::exclusive, &layout)};
}

Table TableFile::create(const Layout& layout, Level level) const {
    return create(layout.fields(), level);
}

Table TableFile::openOrCreate() const {
    const TableDef& definition = definitionOf(*this);
    const Layout layout{definition.fields, definition.level};
    return Table{std::make_shared<Store>(*this, Use::shared, &layout)};
}

Result<void> TableFile::rebuild(std::span<const Row> rowsIfNone) const {
    const TableDef& definition = definitionOf(*this);
    auto table = openExclusive();
    if (!table) return table.error();
    table->restructure(definition.fields, definition.level, rowsIfNone);
    return {};
}

Result<void> TableFile::remove() const try {
    if (std::optional<Error> refused = writeRefusal()) return *std::move(refused);
    if (files_.isFile(path_)) {
        bool writable = false;
        os::File claimed = DataFile::claim(files_, path_, Use::exclusive, true, writable);
        files_.remove(path_);
        claimed.truncate(0);
    }
    files_.remove(memoPath());
    if (!definition_) return {};
    for (const IndexDef* index : definition_->indexes) files_.remove(indexPath(*index));
    return {};
} catch (const Error& error) {
    return error;
}

}  // namespace orvak::tables
