#pragma once

#include <exception>
#include <functional>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/os/file_system.h"
#include "platform/tables/table.h"

namespace orvak::exchange {

/// Packs the files under their bare names and checks that the archive holds each of them whole, so that nothing is
/// emptied or counted on the strength of a short archive.
Result<void> packWhole(const os::FileSystem& files, const os::Path& archive, const std::vector<os::Path>& contents);

/// Unpacks an archive that came from another site into a folder of its own (os::makeFolderOfItsOwn) named after
/// `folder` (a name that came from outside is made into `folder` by os::entryIn), and answers that folder, when every
/// member is a plain file whose name fits one of the patterns; anything else (a path, a link, another name, more bytes
/// than declared, a damaged archive) is refused with a message and leaves nothing behind.
Result<os::Path> unpackOnly(const os::FileSystem& files, const os::Path& archive, const os::Path& folder,
                            std::initializer_list<std::string_view> patterns);

/// Whether a member's name is one that the archive may hold.
using MemberTest = std::function<bool(std::string_view name)>;

/// The same, for an archive whose members `belongs` tells; the refusal calls the archive `kind` ("Arquivo de
/// fechamento"). `belongs` must refuse a name that is no plain name.
Result<os::Path> unpackOnly(const os::FileSystem& files, const os::Path& archive, const os::Path& folder,
                            const MemberTest& belongs, std::string_view kind);

/// The folder that an incoming archive was unpacked into, removed with this object when the reading returns, read
/// or refused, or fails by throwing, so that an archive refused after its unpacking, or a reading stopped by a full
/// disk, leaves nothing behind. A removal that fails while a failure is thrown leaves the folder where it is, for
/// support to remove: the next reading unpacks beside it. Declare it before the tables opened from the folder, so that
/// they are closed first.
class UnpackedFolder {
public:
    UnpackedFolder(const os::FileSystem& files, os::Path folder) : files_{files}, folder_{std::move(folder)} {}
    UnpackedFolder(const UnpackedFolder&) = delete;
    UnpackedFolder& operator=(const UnpackedFolder&) = delete;
    ~UnpackedFolder() noexcept(false);

private:
    const os::FileSystem& files_;
    os::Path folder_;
    int failuresAtStart_ = std::uncaught_exceptions();
};

/// Opens a table that came in such an archive for reading, and reads every value of every row, so that a member
/// that is no sound table is refused before anything is written, as a damaged archive is. A refusal is a damage
/// that `readIncoming` takes, so that `value()` may be called inside it.
Result<tables::Table> openIncoming(const os::FileSystem& files, const os::Path& table);

/// Runs `read`, which reads or converts the rows of tables that came from another site and writes nothing: a table
/// or a value that proves damaged on the way is refused, where it would otherwise reach the error handler as a fault
/// of this site.
Result<void> readIncoming(const std::function<void()>& read);

}  // namespace orvak::exchange
