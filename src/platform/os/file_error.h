#pragma once

#include <source_location>
#include <system_error>

#include "platform/base/error.h"
#include "platform/os/path.h"

namespace orvak::os {

/// What was being done, which decides the error's number when the cause does not.
enum class FileAction { reading, writing, creating };

/// The numbered error, worded for the user, for a failure of the operating system.
Error fileError(const std::system_error& failure, FileAction action, const Path& path, std::source_location where);

/// Makes a native call and turns its failure into an Error.
auto onFile(FileAction action, const Path& path, auto call,
            std::source_location where = std::source_location::current()) {
    try {
        return call();
    } catch (const std::system_error& failure) {
        throw fileError(failure, action, path, where);
    }
}

}  // namespace orvak::os
