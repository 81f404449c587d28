#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/message.h"
#include "platform/os/file_system.h"

// The backup onto a set of diskettes: every file of a folder is compressed, the copies are joined into one stream, and
// the stream is cut into pieces the size of a diskette, the first one carrying the control table of the set.
namespace orvak::maintenance::floppy {

/// The codes that support staff know the outcome by.
enum class Outcome : int {
    done = 0,
    noSourceOrPrefix = 1,
    tooManyFiles = 2,
    noFiles = 3,
    cancelled = 4,  ///< By the user, or no diskette.
    tooManyDisks = 5,
    damaged = 6,  ///< The set read back does not fit its control tables.
    noWorkingFolder = 7,
    abandoned = 8,       ///< A file could not be written or read; the user was told why.
    programFolder = 9,   ///< The drive given is a folder of the program's data or settings, which is never emptied.
    programTarget = 10,  ///< The folder to restore into is, or holds, the program's folder or a data folder.
};

/// What the outcome means, in words, after its code: "9: ...".
std::string describe(Outcome outcome);

/// Puts a question or a message to the user, who may change the diskette before answering.
using Ask = std::function<forms::Answer(const std::string& text, forms::Buttons buttons)>;
/// The form's status line: how far the operation is.
using Status = std::function<void(const std::string& text)>;

/// The form's caption.
std::string_view formTitle(bool english);

struct Drive {
    /// The folder that stands for the diskette in the drive; empty when the PC has no removable drive, whose
    /// diskette is then never ready.
    os::Path folder;
    /// Bytes that one diskette holds: its size in whole kilobytes times 1000. Left 0, it is the size of the drive,
    /// measured once a diskette is in.
    std::uint64_t capacity = 0;
};

struct Options {
    const os::FileSystem& files;
    Drive drive;
    /// The working folder, made for the operation and removed after it.
    os::Path working;
    /// `sgcapppre`: the three characters that start the names of the set's files.
    std::string prefix;
    Ask ask;
    Status status = [](const std::string&) {};
    /// `english`: the messages in English.
    bool english = false;
    /// The program's own folder and its data folders: none of them, nothing in them and nothing that holds one is
    /// taken for a diskette.
    std::vector<os::Path> programFolders{};
};

/// A drive of `bytes` holds its size in whole kilobytes, counted as 1000 bytes each.
std::uint64_t capacityOf(std::uint64_t bytes);

/// The working folder's name: under `temporary`, the day as eight digits, a point and three random digits.
os::Path workingFolder(const os::Path& temporary, std::string_view day, unsigned random);

/// "Copiar": writes every file of `source` onto as many diskettes as it needs. A drive that is, holds or lies in the
/// program's folder, a data folder or `source`, or that holds the program's tables or settings, is refused.
Outcome backUp(const Options& options, const os::Path& source);

/// "Restaurar": reads a set back and puts its files into `target` under their own names. A set whose files are not of
/// the sizes that a set of such diskettes has is refused before any of it is read in or unpacked. A target that is, or
/// holds, one of the program's folders, by its name or where its links lead, is refused before a diskette is asked
/// for: a set may carry any tables and settings, the program's own among them.
Outcome restore(const Options& options, const os::Path& target);

}  // namespace orvak::maintenance::floppy
