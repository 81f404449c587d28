#pragma once

#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/result.h"
#include "platform/os/file.h"
#include "platform/os/path.h"

namespace orvak::os {

class FileSystem;

/// What a job that walks a folder meets there of the files that fit a pattern, each list in order of name.
struct FolderWalk {
    /// The plain files (`FileSystem::isPlainFile`), which the job takes.
    std::vector<Path> files;
    /// The links, other names of a file, pipes and devices, which it leaves where they lie; a job that tells the user
    /// what it leaves names them.
    std::vector<Path> passedOver;
    /// The names there that no path can hold (a device's, one with `:`), which the job can neither take nor move; a
    /// job that tells the user what it leaves names them too.
    std::vector<std::string> unnamable;
    /// Files whose names differ only in case, a group for each name, in neither list: a name means one file, and the
    /// names alone do not tell which of them the program opens. A job takes the one that the program opens where it
    /// can tell, or refuses naming them.
    std::vector<std::vector<Path>> twins;
};

/// The refusal of a job that meets files whose names differ only in case (`FolderWalk::twins`), naming them.
Error twinsRefusal(std::span<const Path> twins);

/// The name under which a file that a start could not take in is kept for support: `apgx.dbf` is set aside as
/// `apgx~recusada.dbf`, the second of that name as `apgx~recusada2.dbf`. No job that walks its folder takes it.
Path setAsideName(const Path& file, int number = 1);
/// Whether the file bears a name that `setAsideName` gives, whatever its extension.
bool isSetAside(const Path& file);

/// Says which tables may not be written for now, and why: those of a job cut short that waits to be put back from
/// copies, which would take away whatever is written to them meanwhile. The tables ask it as they are opened to be
/// written, and refuse every change through such an opening.
class WriteFence {
public:
    virtual ~WriteFence() = default;
    /// The refusal for the table file `table`, an absolute path; nothing when it may be written.
    virtual std::optional<Error> refusal(const FileSystem& files, const Path& table) const = 0;
};

/// Says which fields of a table keep a secret, and seals it: every row written through a table opened later keeps such
/// a field sealed, whoever writes it, so that no secret lies in a table in the clear.
class FieldSeal {
public:
    virtual ~FieldSeal() = default;
    /// The names of the fields of the table file `table`, an absolute path, that keep a secret; none for most tables.
    virtual std::vector<std::string> sealedFields(const Path& table) const = 0;
    /// What to keep in the field for `value`: it sealed, or the value as it stands where it is blank or sealed already.
    virtual std::string seal(const FileSystem& files, std::string_view field, std::string_view value) const = 0;
};

/// The drives and shares that the program sees.
///
/// On Windows a path means what it says. Elsewhere everything lies under one root folder (`C:\x` is `<root>/c/x`,
/// `\\server\x` is `<root>/unc/server/x`), names are matched without regard to case, and no path leads out.
/// A path without a drive is taken from the home folder.
///
/// Contents are bytes: nothing is converted. Failures throw Error; the `try` calls answer them instead, for files
/// that a peer or a user may hold or take away. Copies are cheap, and any thread may use one.
class FileSystem {
public:
    /// `root` is a folder as the operating system names it; empty on Windows for the real drives.
    explicit FileSystem(std::string root, const Path& home = "C:\\ORVAK-E");
    /// The root named by `ORVAK_ROOT`. Without it: the real drives and the program's own folder on Windows,
    /// `~/.local/share/orvak` elsewhere.
    static FileSystem fromEnvironment();

    const std::string& root() const { return root_; }
    /// The folder in which the program is installed.
    const Path& home() const { return home_; }
    Path absolute(const Path& path) const { return path.from(home_); }
    /// The operating system's name for it (UTF-8), to hand to a library or another program. It need not exist.
    std::string nativePath(const Path& path) const;
    /// The way back, for what a file dialog answers. Nothing if it lies outside the root.
    std::optional<Path> fromNative(std::string_view native) const;
    /// Where the path leads once every link on its way is followed, as an absolute path. Of a path that does not exist
    /// yet, the deepest part that does is followed. The path itself, made absolute, where a link leads off the drives.
    Path resolved(const Path& path) const;

    /// Nothing when there is no such file or folder.
    std::optional<FileStatus> status(const Path& path) const;
    bool exists(const Path& path) const { return status(path).has_value(); }
    bool isFile(const Path& path) const;
    /// A file that is only itself: no link to another, wherever it leads, no other name of one (a hard link), and no
    /// pipe or device, which a reading would wait on. The folders on its way may be links.
    bool isPlainFile(const Path& path) const;
    bool isFolder(const Path& path) const;
    std::uint64_t size(const Path& file) const;
    std::chrono::system_clock::time_point modified(const Path& file) const;
    /// Bytes left on the drive that holds `folder`.
    std::uint64_t freeSpace(const Path& folder) const;
    /// Bytes that the drive holding `folder` holds in all.
    std::uint64_t totalSpace(const Path& folder) const;
    /// The drives of removable disks, "A:" to "Z:", whether or not a disk is in them. Under a root folder, the folders
    /// of the diskette letters A and B stand for them.
    std::vector<std::string> removableDrives() const;

    /// The files that fit a pattern whose last name may have wildcards (`C:\nfe\*.xml`), as absolute paths in order
    /// of name. A missing folder has none.
    std::vector<Path> list(const Path& pattern) const;
    /// What a job that walks the folder takes and leaves of the files that fit the pattern: the plain files, and apart
    /// the rest, following no link. A file set aside (`isSetAside`) is in neither list: it was told when it was set
    /// aside, and stays where it lies.
    FolderWalk walk(const Path& pattern) const;
    /// The plain files of `walk`, for each pattern in turn, for a job that takes what it finds there: two names that
    /// differ only in case are two files, each taken as any other (`takeTwinsAsFiles`).
    std::vector<Path> plainFiles(const Path& pattern) const;
    std::vector<Path> plainFiles(const Path& folder, std::initializer_list<std::string_view> patterns) const;
    /// As `list`, for folders.
    std::vector<Path> listFolders(const Path& pattern) const;
    /// The names in the folder as the disk spells them, in no order, with nothing asked of each: for a job that asks
    /// after many names of one folder whatever their case, where each would otherwise cost a look through the folder.
    /// A missing folder has none.
    std::vector<std::string> namesIn(const Path& folder) const;

    /// The folder must exist already, here and wherever else a file is made.
    ///
    /// A file opened for writing is never written through its name into another file. Where the name is a symbolic
    /// link (a reparse point on Windows) or one of the names of a file that has several (a hard link), `create`, which
    /// writes the file whole, gives the name a new file of its own and leaves what it led to as it was. The other
    /// modes write in part, and refuse, naming the file and where it leads, before a byte is written: a link always,
    /// and another name of a file in our folders, but for one of our tables, indexes and memos under its own name,
    /// which a backup may keep under that name too, and for a name set aside (`isSetAside`), which no job writes.
    File open(const Path& file, OpenMode mode) const;
    Result<File> tryOpen(const Path& file, OpenMode mode) const;

    /// The whole file. A file of more than `largest` bytes, where it is given, is refused by name before any of it is
    /// read: a caller that reads what a peer or a user hands it states the most that such a file can hold.
    std::string read(const Path& file, std::optional<std::uint64_t> largest = {}) const;
    Result<std::string> tryRead(const Path& file, std::optional<std::uint64_t> largest = {}) const;
    /// Makes or overwrites the file whole, built aside and renamed, so that a kill leaves the old file or the new one,
    /// never one cut short (`replace` also survives a power cut). A link or another name there is replaced: what it led
    /// to stays as it was.
    void write(const Path& file, std::string_view bytes) const;
    /// Adds to the end, making the file if need be. Several PCs may append at once. A link or another name of one of
    /// our files there is refused (see `open`).
    void append(const Path& file, std::string_view bytes) const;
    /// For a file about to be made afresh in place, as a table or an index is under its lock: where its name is a
    /// symbolic link or one of several names of a file, the name gets a new empty file of its own, and what it led to
    /// stays as it was. A plain file, a missing one and a folder are left alone.
    void giveOwnFile(const Path& file) const;
    /// Writes aside, syncs and renames: a reader or a crash meets the old contents or the new, never a part.
    void replace(const Path& file, std::string_view bytes) const;

    /// Copies one file to the file `to`, which appears whole or not at all, and keeps the time of modification.
    void copy(const Path& from, const Path& to) const;
    Result<void> tryCopy(const Path& from, const Path& to) const;
    /// Gives a file another name or folder, in one step where both are on one drive. A file called `to` is replaced.
    void rename(const Path& from, const Path& to) const;
    Result<void> tryRename(const Path& from, const Path& to) const;
    /// Removes one file; false if there was none.
    bool remove(const Path& file) const;
    /// A file that was not there counts as removed.
    Result<void> tryRemove(const Path& file) const;
    /// Removes the files of `folder` whose names fit `pattern` (`*.idx`) and answers how many. The pattern is one name
    /// with wildcards, never a way to another folder: one with a slash, a drive, `.` or `..` is refused by an Error
    /// that names it, and nothing is removed. So is a folder that leads, by a link on its way or by being one, into
    /// the program's folder or a data folder other than the one it names (checkRemovalFolder). Only plain files go
    /// (isPlainFile), never a table, index, memo or settings file (isProgramFileName) nor one set aside: a folder
    /// that others fill may hold such files, or links and other names of ours, and they stay where they lie.
    std::size_t removeMatching(const Path& folder, std::string_view pattern) const;
    /// As removeMatching, for a folder that a peer or a setting gives: its refusal is answered, and a file that cannot
    /// go just now is left while the rest go.
    Result<std::size_t> tryRemoveMatching(const Path& folder, std::string_view pattern) const;
    /// Removes one file that the job did not make, such as a peer's reply: judged as each file of removeMatching, and
    /// refused, naming it, where it may not go. A file that was not there counts as removed.
    Result<void> tryRemoveForeign(const Path& file) const;
    /// Refused, naming it and where it leads, where the folder leads by a link (its own or one above it) into the
    /// program's folder or a data folder that it does not name: removing there would take our files.
    Result<void> checkRemovalFolder(const Path& folder) const;
    /// A file's time and marks are changed as it is written: only where the name is the file itself. A name that is a
    /// link, or one of several names of a file, wherever the others lie, is refused naming it and where it leads, and
    /// what it leads to keeps its time and marks.
    void setModified(const Path& file, std::chrono::system_clock::time_point time) const;
    /// Takes away the read-only, hidden, system and archive marks, as `setModified` judges the name.
    void clearAttributes(const Path& file) const;

    /// Makes the folder and any that are missing above it. A folder inside ours is first judged (checkInnerFolder),
    /// whether it is made or is there already: the refusal is thrown.
    void makeFolder(const Path& folder) const;
    Result<void> tryMakeFolder(const Path& folder) const;
    /// Removes the folder, if there is one, with all that it holds. It must lie strictly inside `within`, the folder
    /// that it was made in, or nothing is removed and an Error names both: no removal ever reaches that folder itself,
    /// one above it or a drive, by `..` or by a link on its way.
    void removeFolder(const Path& folder, const Path& within) const;
    /// Whether the path lies inside `folder` and is not the folder itself, by its names and by where the folders on its
    /// way lead. Its last name is not followed: a link there is removed as itself.
    bool liesInside(const Path& path, const Path& folder) const;
    /// Whether the folder is one of `kept` or lies above one, by its name and by where its links lead and theirs do.
    bool holdsAny(const Path& folder, std::span<const Path> kept) const;
    /// A folder that a setting or a field names, for a job that writes into it or takes files from it: refused, naming
    /// `setting` and the folder, where it is one of `kept` (the program's folder and its data folders) or lies above
    /// one (holdsAny), since the job would change or spend what they hold.
    Result<void> checkForeignFolder(const Path& folder, std::span<const Path> kept, std::string_view setting) const;
    /// A folder that a job makes or enters inside one of our folders to write its own files there (the purge's archive,
    /// a closing's way back, an unpacking), judged as a folder that a setting names is (checkForeignFolder): refused,
    /// naming it and where it leads, where a link on its way takes it to one of our folders, above one, or into another
    /// of ours than its name says, since the job would write over what that folder holds. A folder outside ours, or one
    /// of ours itself, is not judged here.
    Result<void> checkInnerFolder(const Path& folder) const;
    /// Whether a job that takes only files of `patterns` ("*.RET") may remove, empty or move `file`, which a user, a
    /// setting or a peer named: it must fit them by its name and by where it leads, be a plain file (isPlainFile), and
    /// be none of the program's tables, indexes, memos or settings (isProgramFileName), whatever it is called. The
    /// refusal names the file.
    Result<void> mayConsume(const Path& file, std::string_view patterns) const;
    /// Makes the latest renames and new names in the folder survive a power cut.
    void syncFolder(const Path& folder) const;

    /// Marks a folder that holds what the program keeps (its data, its documents, the stores' archives), so that no
    /// document that a user names is written in it. Copies made afterwards know it too.
    void reserveForData(const Path& folder);
    /// Whether the path lies in a folder so marked, at any depth, by its name or where its links lead.
    bool inDataFolder(const Path& path) const;
    /// Where the path leads to a file that the program keeps, in the program's folder or in a folder so marked, by a
    /// symbolic link or as another name of the same file (a hard link): that file's name there. Nothing for a path
    /// that names no such file, or names it as itself.
    std::optional<Path> keptFileReachedAs(const Path& path) const;

    /// For a job that writes the tables of a folder that is not ours (neither in a data folder nor the program's
    /// own): refused, naming it, where a table, index, memo or settings file there leads by a link into the program's
    /// folder or a data folder, or is another name of a file there (a hard link), since writing it would change ours.
    /// The jobs that write such a folder ask it before they begin. Nothing is judged before a data folder is reserved.
    Result<void> checkForeignTables(const Path& folder) const;
    /// The same judge of the files of one table only (its file, memo and indexes), as each opening asks it: those
    /// that lead by a link into our folders, or are another name of a file there, are refused by name.
    Result<void> checkForeignFiles(std::span<const Path> files) const;

    /// Has every table opened later through this object or its later copies asked of `fence`. Null removes it.
    void setWriteFence(std::shared_ptr<const WriteFence> fence) { fence_ = std::move(fence); }
    /// What the fence says of the table file; nothing without one. A table outside our folders is then held, with
    /// `companions` (its memo and index files), to checkForeignFiles: judging the table's own files, not its whole
    /// folder, keeps the opening of a table in a folder of thousands of files cheap.
    std::optional<Error> writeRefusal(const Path& table, std::span<const Path> companions = {}) const;

    /// Has every table opened later through this object or its later copies keep the fields that `seal` names sealed.
    void setFieldSeal(std::shared_ptr<const FieldSeal> seal) { seal_ = std::move(seal); }
    const FieldSeal* fieldSeal() const { return seal_.get(); }

    /// Shows `hook` every later change by this object, its later copies and the files they open. Null removes it.
    void setHook(std::shared_ptr<DiskHook> hook) { hook_ = std::move(hook); }

private:
    /// The entries that fit the pattern, in order of name; those that no path can hold go to `unnamable`, if given.
    std::vector<Path> entries(const Path& pattern, bool folders, std::vector<std::string>* unnamable = nullptr) const;
    void admit(DiskChange::Kind kind, const Path& path) const;
    /// `open` for every mode but reading, of an absolute path.
    File openForWriting(const Path& path, OpenMode mode) const;
    /// The file itself, opened to change its time or marks; refused where the name is a link or one of several names.
    File openToMark(const Path& file) const;
    /// Gives the name a new empty file, built aside and renamed over it.
    void renameEmptyFileOver(const Path& path) const;
    /// Why the name, a link where `facts` is nothing and otherwise a file of several names, may not be written in
    /// place; nothing where it may. `everyName` refuses a file of several names even where none lies in our folders.
    std::optional<Error> writeThroughRefusal(const Path& path, const std::optional<FileStatus>& facts,
                                             bool everyName = false) const;
    /// What the user does about `path` being another name of `other`: which of the two names to take away.
    std::string howToPart(const Path& path, bool ownTable, const Path& other) const;
    /// Every name in the program's folder and the data folders, at any depth, of the file of that identity.
    std::vector<Path> namesInOurs(FileIdentity identity) const;
    /// Our folders, the program's first, by their names and, beside them, where they lead.
    std::vector<Path> keptNames() const;
    std::vector<Path> keptPlaces() const;
    /// Whether the file lies, by its name, in a data folder or in the program's folder itself.
    bool namedInOurs(const Path& file) const;
    /// Whether the path, by where it leads, lies in another of our folders than it does by its name.
    bool leadsIntoOurs(const Path& path) const;
    /// The first file of `folder` that is another name of one in our folders, and that file.
    std::optional<std::pair<Path, Path>> hardLinkIntoOurs(const Path& folder, std::span<const Path> candidates) const;

    std::string root_;
    Path home_;
    std::shared_ptr<DiskHook> hook_;
    std::shared_ptr<const WriteFence> fence_;
    std::shared_ptr<const FieldSeal> seal_;
    std::vector<Path> dataFolders_;
};

}  // namespace orvak::os
