#include "platform/os/single_instance.h"

#include "platform/base/format.h"
#include "platform/os/native_shell.h"

namespace orvak::os {

std::optional<SingleInstance> SingleInstance::claim(const FileSystem& files, std::string_view name) {
    return claim(files, name, native::computerName());
}

std::optional<SingleInstance> SingleInstance::claim(const FileSystem& files, std::string_view name,
                                                    std::string_view computer) {
    // Terminals may run the program from one shared folder, hence the computer's name.
    const Path lockFile = files.home() / format("{}.{}.lock", name, computer);
    files.makeFolder(files.home());
    File file = files.open(lockFile, OpenMode::openOrCreate);
    if (!file.tryLock({}, LockMode::exclusive)) return std::nullopt;
    return SingleInstance{std::move(file)};
}

}  // namespace orvak::os
