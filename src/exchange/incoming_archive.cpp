/*
 * Checks archives on their way out and on their way in. Outgoing files are packed and then
 * compared with the archive's own listing. Incoming archives have their member names tested before
 * anything is unpacked, and the tables inside are then read through once, so that damage comes
 * back as a returned error and not as an exception. UnpackedFolder ties the unpacked copy to a
 * scope, and readIncoming draws the line between damage in the data and other failures.
 */
#include "exchange/incoming_archive.h"

#include <algorithm>

#include "platform/archive/zip.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/own_folder.h"
#include "platform/tables/table_file.h"

namespace orvak::exchange {
namespace {

/// What a damaged or foreign table raises as it is opened, read or taken into another layout. An empty member is
/// not found as a table.
bool isDamage(ErrorNumber number) {
    using enum ErrorNumber;
    // Only these numbers become refusals in readIncoming; an error with another number keeps
    // propagating.
    return number == notATable || number == fileNotFound || number == tableDamaged || number == memoDamaged ||
           number == fieldNotFound || number == recordOutOfRange || number == numericOverflow ||
           number == dataTypeMismatch;
}

}  // namespace

Result<void> packWhole(const os::FileSystem& files, const os::Path& archive, const std::vector<os::Path>& contents) {
    if (Result<void> packed = archive::pack(files, archive, contents); !packed) return packed;
    const Result<std::vector<archive::Member>> members = archive::members(files, archive);
    if (!members) return members.error();
    for (const os::Path& file : contents) {
        const bool whole = std::ranges::any_of(*members, [&](const archive::Member& member) {
            // Name and size are compared, not contents: a file of 500 bytes listed with 480 is
            // refused.
            return equalIgnoringCase(member.name, file.name()) && member.size == files.size(file);
        });
        if (!whole) return refusal(format("Arquivo {} não foi gravado em {}", file.name(), archive));
    }
    return {};
}

Result<os::Path> unpackOnly(const os::FileSystem& files, const os::Path& archive, const os::Path& folder,
                            std::initializer_list<std::string_view> patterns) {
    // The captured list does not own its patterns, so this test may be used only while the call
    // lasts.
    const auto belongs = [patterns](std::string_view name) {
        return os::isPlainName(name) && std::ranges::any_of(patterns, [&](std::string_view pattern) {
                   return os::matchesWildcard(pattern, name);
               });
    };
    return unpackOnly(files, archive, folder, belongs, "Arquivo");
}

Result<os::Path> unpackOnly(const os::FileSystem& files, const os::Path& archive, const os::Path& folder,
                            const MemberTest& belongs, std::string_view kind) {
    const Result<std::vector<archive::Member>> members = archive::members(files, archive);
    if (!members) return members.error();
    // One unfitting member refuses the whole archive, and does so before a folder exists that
    // would need removing.
    for (const archive::Member& member : *members) {
        if (member.link || !belongs(member.name)) {
            return refusal(format("{} {} recusado: o membro {} não pertence a ele", kind, archive.name(), member.name));
        }
    }
    const os::Path made = os::makeFolderOfItsOwn(files, folder);
    const Result<std::vector<os::Path>> unpacked = archive::unpack(files, archive, made);
    if (!unpacked) {
        files.removeFolder(made, made.parent());
        return unpacked.error();
    }
    return made;
}

UnpackedFolder::~UnpackedFolder() noexcept(false) {
    // The count is compared with the one at construction, not with zero: an object made while
    // another exception unwinds starts at 1, and still finding 1 means its own scope ended
    // normally. Only then may a failed removal throw; during unwinding it would end the program.
    if (std::uncaught_exceptions() == failuresAtStart_) {
        files_.removeFolder(folder_, folder_.parent());
        return;
    }
    // A failure that throws is often a full disk, which the unpacked copy would keep full.
    try {
        files_.removeFolder(folder_, folder_.parent());
    } catch (...) {
        // The failure that is unwinding is the one to report; the next reading empties the folder first.
    }
}

Result<tables::Table> openIncoming(const os::FileSystem& files, const os::Path& table) {
    std::optional<tables::Table> opened;
    const Result<void> read = readIncoming([&] {
        opened.emplace(tables::TableFile{files, table}.openForReading());
        // Rows marked deleted are read too. The values are dropped, since only the errors they
        // raise matter.
        for (const tables::Row& row : opened->rows().withDeleted()) {
            for (const tables::Column& column : opened->layout().columns()) static_cast<void>(row.value(column));
        }
    });
    // This comes before `opened` is used, which stays empty when the opening itself fails.
    if (!read) return read.error();
    if (const std::string damage = opened->damage(); !damage.empty()) return Error{ErrorNumber::tableDamaged, damage};
    return std::move(*opened);
}

Result<void> readIncoming(const std::function<void()>& read) {
    try {
        read();
    } catch (const Error& error) {
        if (!isDamage(error.number())) throw;
        return error;
    }
    return {};
}

}  // namespace orvak::exchange
