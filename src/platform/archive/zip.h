#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/result.h"
#include "platform/os/file_system.h"

// Flat zip archives. Files are streamed, so their size does not matter.
namespace orvak::archive {

enum class Packing {
    replace,  ///< The archive holds only these files.
    add,      ///< An existing archive keeps its other members.
};

/// Packs the files under their bare names, in this order; of two with one name the later stays. The archive appears
/// whole or stays as it was. With no files it is an empty archive.
Result<void> pack(const os::FileSystem& files, const os::Path& archive, const std::vector<os::Path>& contents,
                  Packing packing = Packing::replace);

struct Member {
    std::string name;
    std::uint64_t size = 0;
    bool link = false;  ///< A symbolic link, which is never unpacked.

    friend bool operator==(const Member&, const Member&) = default;
};

/// What the archive holds, in order, with the names as they are stored.
Result<std::vector<Member>> members(const os::FileSystem& files, const os::Path& archive);

/// Unpacks every member into `folder`, which is made if need be, replacing files of the same names, and answers their
/// paths. An archive that is damaged, or has a member whose name is not plain (os::isPlainName) or that is a link,
/// changes no file.
Result<std::vector<os::Path>> unpack(const os::FileSystem& files, const os::Path& archive, const os::Path& folder);

}  // namespace orvak::archive
