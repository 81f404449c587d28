#pragma once

#include <functional>
#include <optional>
#include <span>

#include "data/table_folders.h"
#include "platform/os/file_system.h"
#include "platform/os/journal_file.h"

// The table files that a job of many tables is about to change, kept whole on the disk before its first write, so that
// a job cut short by a crash or a power cut is taken back at once, files, memos and indexes alike. Another station's
// write to those tables meanwhile would go with it, so it serves jobs that have their tables to themselves: a closing
// read holds them in exclusive use, and a reception runs only while the network is closed.
namespace orvak::exchange {

class TableSnapshot {
public:
    /// The other files that a job names its own, from the label that it gave its snapshot and the files that its list
    /// names: nothing when the label is none of its own.
    using OwnFiles =
        std::function<std::optional<os::JobFiles>(std::string_view label, std::span<const os::Path> named)>;

    /// Keeps the tables' files, and the other files that the job writes, in `folder`, made anew, each with a digest of
    /// its copy, and only then marks them as the job's way back. `label` tells which of its runs the job is (a day, a
    /// number), for `OwnFiles`. Throws, before anything is written, the refusal of a table that may not be written now
    /// (`tables::TableFile::writeRefusal`), so that the job is never refused half-way.
    static TableSnapshot take(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted,
                              const os::Path& folder, std::span<const os::Path> otherFiles = {},
                              std::string_view label = {});

    /// Syncs the files kept, since the job's writes must all be on the disk before the way back is dropped.
    void drop() const;

    /// Puts back the files of a snapshot that was never dropped, unless another station holds one of the tables,
    /// being in the middle of the job, and removes what the job was writing aside. It moves the kept files back rather
    /// than copying them, so that a full disk does not stop it, and a crash half-way is finished by the next restore.
    /// Answers whether it put them back.
    ///
    /// The list of the files kept is the snapshot's journal: it is applied only when it is whole and names nothing but
    /// the files of the tables wanted, each table's together in their own order, and the other files that `ownFiles`
    /// names for its label; and when each copy kept is the one that the list names, by its digest, so that a copy goes
    /// back only onto the file that it was taken from. A list of the earlier version, without digests, is applied only
    /// where each kept copy of a table has that table's fields and no other copy has the same. Otherwise it throws
    /// `os::SpoiltJournal` and changes nothing.
    ///
    /// `beforePutBack` runs once the list is known to be whole and the tables free, before the first file is moved
    /// back: what it settles is settled before the way back goes, so a crash half-way finds it done or to do again.
    static bool restore(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted,
                        const os::Path& folder, const OwnFiles& ownFiles = {},
                        const std::function<void()>& beforePutBack = {});

private:
    TableSnapshot(os::FileSystem files, os::Path folder, os::Path company, os::JobFiles jobFiles)
        : files_{std::move(files)},
          folder_{std::move(folder)},
          company_{std::move(company)},
          jobFiles_{std::move(jobFiles)} {}

    os::FileSystem files_;
    os::Path folder_;
    os::Path company_;  ///< The folder that holds the snapshot's.
    /// The files kept.
    os::JobFiles jobFiles_;
};

}  // namespace orvak::exchange
