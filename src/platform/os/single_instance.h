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

private:
    explicit SingleInstance(File lock) : lock_{std::move(lock)} {}

    File lock_;
};

}  // namespace orvak::os
