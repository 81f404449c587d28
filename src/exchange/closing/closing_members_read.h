#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "exchange/closing/closing_archive.h"
#include "platform/base/result.h"
#include "platform/os/file_system.h"
#include "platform/tables/row.h"

namespace orvak::exchange {

/// The members of one unpacked closing archive, as rows of the server's own tables.
struct ClosingMembers {
    /// By member prefix; a member that the archive lacks has no entry.
    std::map<std::string, std::vector<tables::Row>, std::less<>> rows;
    /// `nfecha` of the `num` member.
    int sequence = 0;

    bool has(std::string_view prefix) const { return rows.contains(prefix); }
    /// Empty for a missing member.
    const std::vector<tables::Row>& of(std::string_view prefix) const;
    std::vector<tables::Row>& of(std::string_view prefix);
};

/// Unpacks the archive into a folder of its own named after `folder`, which it answers, refusing any member that a
/// closing archive of that name does not hold: a path, a link, another name, or more bytes than it declares.
Result<os::Path> unpackClosing(const os::FileSystem& files, const os::Path& archive, const ClosingName& name,
                               const os::Path& folder);

/// Reads the members that lie in `folder`. Refuses, with the messages that the server shows, when a member that the
/// read needs is missing or is another terminal's.
Result<ClosingMembers> readMembers(const os::FileSystem& files, const os::Path& folder, const ClosingName& name);

}  // namespace orvak::exchange
