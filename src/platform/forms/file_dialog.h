#pragma once

#include <optional>
#include <string>

#include "platform/forms/desktop.h"
#include "platform/os/file_system.h"

namespace orvak::forms {

struct FileDialog {
    std::string title;
    /// Where it opens; left out, in the program's folder.
    os::Path folder;
    /// The files that are listed: "*.xml", or several, "*.jpg;*.png".
    std::string patterns = "*.*";
    /// The name proposed.
    std::string name;
    /// Left empty, the usual captions of the name box and of the button that takes the file.
    std::string nameCaption = {};
    std::string acceptCaption = {};
};

/// These run the screen `arquivo`, where the user browses, or types a path and Enter. Nothing when given up.

/// A file that exists.
std::optional<os::Path> chooseFile(Desktop& desktop, const os::FileSystem& files, const FileDialog& dialog = {});
/// A file to write, in a folder that exists. Asks before answering one that is there.
std::optional<os::Path> chooseNewFile(Desktop& desktop, const os::FileSystem& files, const FileDialog& dialog = {});

}  // namespace orvak::forms
