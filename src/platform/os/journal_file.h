#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/base/error.h"
#include "platform/os/file_system.h"

// The journal of a job that writes several files or tables: what it is about to do, kept on the disk before its first
// write, so that a job cut short is finished or taken back at the next start. A journal is written whole, aside and
// renamed, with the mark of its own end (see `seal.h`), and read only when it bears that mark. What it names is applied
// only when it is the job's own: a journal that is not whole, or that names anything else, is a `SpoiltJournal`, and
// nothing of it is applied.
namespace orvak::os {

/// A journal that is not whole or names what is not its job's. It is left where it was found, for support to look at.
class SpoiltJournal : public Error {
public:
    explicit SpoiltJournal(const Path& journal);

    const Path& journal() const { return journal_; }

private:
    Path journal_;
};

/// Writes the journal aside, with its mark, syncs it and renames it: a crash leaves the old journal, the new one or
/// none.
void writeJournal(const FileSystem& files, const Path& journal, std::string_view body);

/// The body of the journal, or nothing when there is none. Throws `SpoiltJournal` when it is not whole.
std::optional<std::string> readJournal(const FileSystem& files, const Path& journal);

/// The files that a job may name in its journal: single files, and names that fit a pattern in one of its folders.
class JobFiles {
public:
    JobFiles& add(const Path& file);
    /// The files of `folder` whose names fit `pattern` (`*` and `?`, regardless of case).
    JobFiles& add(const Path& folder, std::string pattern);
    JobFiles& add(const JobFiles& others);
    /// The files of `folder` whose names fit `pattern` are none of them, whatever else they fit.
    JobFiles& except(const Path& folder, std::string pattern);

    /// Whether `file` is one of them: an absolute path with no `.` or `..` in it, whose name is plain and fits the
    /// name or a pattern of the very folder that holds it.
    bool holds(const Path& file) const;

private:
    std::vector<std::pair<Path, std::string>> places_;
    std::vector<std::pair<Path, std::string>> exceptions_;
};

}  // namespace orvak::os
