#include "exchange/incoming_archive.h"

#include <algorithm>

#include "platform/archive/zip.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::exchange {

Result<void> packWhole(const os::FileSystem& files, const os::Path& archive, const std::vector<os::Path>& contents) {
    if (Result<void> packed = archive::pack(files, archive, contents); !packed) return packed;
    const Result<std::vector<archive::Member>> members = archive::members(files, archive);
    if (!members) return members.error();
    for (const os::Path& file : contents) {
        const bool whole = std::ranges::any_of(*members, [&](const archive::Member& member) {
            return equalIgnoringCase(member.name, file.name()) && member.size == files.size(file);
        });
        if (!whole) return refusal(format("Arquivo {} não foi gravado em {}", file.name(), archive));
    }
    return {};
}

Result<void> unpackOnly(const os::FileSystem& files, const os::Path& archive, const os::Path& folder,
                        std::initializer_list<std::string_view> patterns) {
    const Result<std::vector<archive::Member>> members = archive::members(files, archive);
    if (!members) return members.error();
    for (const archive::Member& member : *members) {
        const bool expected = !member.link && os::isPlainName(member.name) &&
                              std::ranges::any_of(patterns, [&](std::string_view pattern) {
                                  return os::matchesWildcard(pattern, member.name);
                              });
        if (!expected)
            return refusal(format("Arquivo {} recusado: o membro {} não pertence a ele", archive.name(), member.name));
    }
    files.removeFolder(folder);
    const Result<std::vector<os::Path>> unpacked = archive::unpack(files, archive, folder);
    if (!unpacked) {
        files.removeFolder(folder);
        return unpacked.error();
    }
    return {};
}

}  // namespace orvak::exchange
