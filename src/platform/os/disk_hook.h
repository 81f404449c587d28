#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/os/path.h"

namespace orvak::os {

/// One change about to be made on disk.
struct DiskChange {
    enum class Kind { create, write, truncate, sync, rename, remove };

    Kind kind;
    const Path& path;            ///< For a rename, the new name.
    std::uint64_t offset = 0;    ///< Where a write starts; the new size of a truncation.
    std::size_t size = 0;        ///< How many bytes a write has.
    const Path* from = nullptr;  ///< For a rename, the old name.
};

/// Sees every change that a FileSystem and its files make. Tests put one in to inject faults.
class DiskHook {
public:
    virtual ~DiskHook() = default;

    /// Throws to make the change fail. Answers how many bytes of a write reach the disk.
    virtual std::size_t admit(const DiskChange& change) = 0;
    /// Called once the admitted part of a shortened write is on disk. If it returns, the write fails as a full disk.
    virtual void afterShortWrite() {}
};

}  // namespace orvak::os
