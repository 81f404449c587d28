#pragma once

#include <optional>
#include <string_view>

#include "platform/os/file_system.h"

namespace orvak::os {

/// The right to be the only running copy of a program on this computer. It ends with the object or the process.
class SingleInstance {
public:
    /// Nothing when another holds `name`. Installations under different roots do not meet.
    [[nodiscard]] static std::optional<SingleInstance> claim(const FileSystem& files, std::string_view name);
    /// The same for the computer of that name, which may be another that runs the program from a shared folder.
    [[nodiscard]] static std::optional<SingleInstance> claim(const FileSystem& files, std::string_view name,
                                                             std::string_view computer);

private:
    explicit SingleInstance(File lock) : lock_{std::move(lock)} {}

    File lock_;
};

}  // namespace orvak::os
