#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/file_system.h"
#include "platform/tables/column_guard.h"
#include "platform/tables/table.h"

namespace orvak::tables {

/// What a station adds to the names and conditions of the schema.
struct Naming {
    std::string company = "00";
    std::string workstation;  ///< Put before the file names of per-workstation tables.
};

/// Where a table lies, whether or not it exists yet: the way to create, open and remove it.
class TableFile {
public:
    /// A table of the schema, in `folder`.
    TableFile(os::FileSystem files, const os::Path& folder, const TableDef& definition, Naming naming = {});
    /// Any table file. It has no indexes. A path without an extension gets `.dbf`.
    TableFile(os::FileSystem files, const os::Path& path);

    /// A table with the same definition in another file; a bare name is in the same folder, and a relative one must
    /// stay in it (`os::Path`'s join). Where the name differs, it goes before the names of the index files.
    [[nodiscard]] TableFile at(const os::Path& path) const;

    const os::FileSystem& files() const { return files_; }
    /// Null for a table from outside the schema.
    const TableDef* definition() const { return definition_; }
    const Naming& naming() const { return naming_; }
    /// The same table, whose openings for writing bear the guard (`ColumnGuard`); null takes it away.
    [[nodiscard]] TableFile guarded(std::shared_ptr<const ColumnGuard> guard) const;
    /// Null where the openings bear none.
    const ColumnGuard* guard() const { return guard_.get(); }
    const os::Path& path() const { return path_; }
    os::Path memoPath() const;
    os::Path indexPath(const IndexDef& index) const;

    bool exists() const;
    /// What the file system's fence says of the table now (`os::WriteFence`): nothing when it may be written. Making
    /// or removing it is refused so too.
    std::optional<Error> writeRefusal() const;

    /// The fields that the table file `file` holds, read from its header alone, whatever its name: null when it is
    /// missing or no table. It takes no latch, and serves to tell which table a copy of a file is of.
    static std::shared_ptr<const Layout> storedLayout(const os::FileSystem& files, const os::Path& file);

    /// Opens it shared. Throws if it is missing or damaged, or if another has it exclusively.
    Table open() const;
    /// As `open`, answering the failure.
    Result<Table> tryOpen() const;
    /// Opens it shared for reading only: no byte of the table or its memos is ever written through it, and every write
    /// throws. Its indexes are rebuilt when stale, as for any opening.
    Table openForReading() const;
    /// Fails (`isHeld`) while it is open anywhere else, in this process too.
    Result<Table> openExclusive() const;
    /// `ESTALIVRE`: whether it is there and open nowhere else, so that it could be had exclusively now.
    bool isFree() const;

    /// Makes the table empty, with the definition's fields or the given ones, in place of any that is there, and
    /// answers it in exclusive use. Throws if it is open elsewhere. Index files appear at first use, or at `reindex`.
    Table create() const;
    Table create(std::span<const FieldSpec> fields, Level level = Level::current) const;
    /// Likewise with the fields of another table: `create(source.layout()).appendAll(source.rows())` copies one.
    Table create(const Layout& layout, Level level = Level::current) const;
    /// Opens it shared, making it first if it is missing. Several terminals may do so at once.
    Table openOrCreate() const;

    /// Gives the table the definition's fields, as `Table::restructure` does. Fails while it is open elsewhere.
    Result<void> rebuild(std::span<const Row> rowsIfNone = {}) const;
    /// Puts the table `built`, written whole and closed, in this one's place with its memo file, which a table and a
    /// memo cannot both take at once: the memo first takes this table's side name (`<name>~new.fpt`), then the table
    /// takes its name, saying in its header that its memo is to follow, then the memo. A crash leaves the old pair or
    /// the new one, whose next opening brings its memo (and an opening for reading reads it where it stands); never a
    /// table with another's memo. This table must be open nowhere; one without memos loses the memo file it had.
    void replaceWith(const TableFile& built) const;
    /// Removes the table with its memo and index files, if they are there. Fails while it is open elsewhere.
    Result<void> remove() const;

private:
    os::FileSystem files_;
    os::Path path_;
    const TableDef* definition_ = nullptr;
    Naming naming_;
    std::string indexPrefix_;
    std::shared_ptr<const ColumnGuard> guard_;
};

}  // namespace orvak::tables
