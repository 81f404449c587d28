#pragma once

#include <span>

#include "data/table_folders.h"
#include "platform/os/file_system.h"

// The table files that a job of many tables is about to change, kept whole on the disk before its first write, so that
// a job cut short by a crash or a power cut is taken back at once, files, memos and indexes alike. Another station's
// write to those tables meanwhile would go with it, so it serves jobs that have their tables to themselves: a closing
// read holds them in exclusive use, and a reception runs only while the network is closed.
namespace orvak::exchange {

class TableSnapshot {
public:
    /// Keeps the tables' files, and the other files that the job writes, in `folder`, made anew, and only then marks
    /// them as the job's way back.
    static TableSnapshot take(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted,
                              const os::Path& folder, std::span<const os::Path> otherFiles = {});

    /// Syncs the files kept, since the job's writes must all be on the disk before the way back is dropped.
    void drop() const;

    /// Puts back the files of a snapshot that was never dropped, unless another station holds one of the tables,
    /// being in the middle of the job, and removes what the job was writing aside. It moves the kept files back rather
    /// than copying them, so that a full disk does not stop it, and a crash half-way is finished by the next restore.
    /// Answers whether it put them back.
    static bool restore(const data::TableFolders& tables, std::span<const tables::TableDef* const> wanted,
                        const os::Path& folder);

private:
    TableSnapshot(os::FileSystem files, os::Path folder) : files_{std::move(files)}, folder_{std::move(folder)} {}

    os::FileSystem files_;
    os::Path folder_;
};

}  // namespace orvak::exchange
