#include "platform/os/file_system.h"

#include <algorithm>
#include <array>
#include <tuple>

#include "platform/base/attempt.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/file_error.h"
#include "platform/os/folder_twins.h"
#include "platform/os/native_files.h"
#include "platform/os/pending_file.h"
#include "platform/os/rooted_paths.h"

namespace orvak::os {
namespace {

using Kind = DiskChange::Kind;

/// Taken in turn by those who append; it lies far beyond any contents.
constexpr ByteRange appendLock{.offset = std::uint64_t{1} << 48};
constexpr std::size_t copyChunk = 256 << 10;

void copyBytes(const File& source, File& target) {
    std::string chunk(std::clamp<std::uint64_t>(source.size(), 1, copyChunk), '\0');
    std::uint64_t offset = 0;
    while (const std::size_t count = source.read(offset, chunk)) {
        target.write(offset, std::string_view{chunk}.substr(0, count));
        offset += count;
    }
}

FileStatus requireStatus(const FileSystem& files, const Path& path) {
    if (const auto found = files.status(path)) return *found;
    const std::system_error missing{std::make_error_code(std::errc::no_such_file_or_directory)};
    throw fileError(missing, FileAction::reading, files.absolute(path), std::source_location::current());
}

/// A file or folder is made only under names that Windows can give one: under a root folder a device's name or `*?"<>|`
/// would make what no Windows station reaches, and on Windows a device's name reaches the device.
void requireWindowsNames(const Path& path) {
    const auto fits = [](const std::string& name) { return holdsOnlyWindowsCharacters(name) && !isDeviceName(name); };
    if (std::ranges::all_of(path.names(), fits)) return;
    throw Error{ErrorNumber::pathRefused, format("Nome de arquivo não aceito: {}", path)};
}

/// What a set-aside name carries at the end of its stem, before a number from the second on.
constexpr std::string_view setAsideMark = "~recusada";

}  // namespace

Path setAsideName(const Path& file, int number) {
    const std::string mark =
        number == 1 ? std::string{setAsideMark} : std::string{setAsideMark} + std::to_string(number);
    return file.parent() / (file.stem() + mark + file.extension());
}

bool isSetAside(const Path& file) {
    std::string stem = lower(file.stem());
    while (!stem.empty() && isDigit(stem.back())) stem.pop_back();
    return stem.size() > setAsideMark.size() && stem.ends_with(setAsideMark);
}

FileSystem::FileSystem(std::string root, const Path& home) : root_{std::move(root)}, home_{home.from("C:\\")} {
    if (root_.empty()) return;
    // Programs that we start stand in other folders, so the names that we give them must be absolute.
    const std::u8string full = std::filesystem::absolute(native::standardPath(root_)).generic_u8string();
    root_.assign(full.begin(), full.end());
    if (root_.size() > 1 && root_.ends_with('/')) root_.pop_back();
}

FileSystem FileSystem::fromEnvironment() {
    std::string root = native::environmentValue("ORVAK_ROOT");
    if (root.empty()) root = native::defaultRoot();
    return root.empty() ? FileSystem{"", native::programFolder()} : FileSystem{root};
}

void FileSystem::reserveForData(const Path& folder) {
    const Path full = absolute(folder);
    if (std::ranges::find(dataFolders_, full) == dataFolders_.end()) dataFolders_.push_back(full);
}

std::optional<Error> FileSystem::writeRefusal(const Path& table, std::span<const Path> companions) const {
    if (std::optional<Error> fenced = fence_ ? fence_->refusal(*this, absolute(table)) : std::nullopt) return fenced;
    if (const Path full = absolute(table); !namedInOurs(full)) {
        std::vector<Path> own{full};
        std::ranges::copy(companions, std::back_inserter(own));
        if (Result<void> foreign = checkForeignFiles(own); !foreign) return foreign.error();
    }
    return std::nullopt;
}

bool FileSystem::inDataFolder(const Path& path) const {
    // A link may lead into a data folder, and a data folder may itself be a link to where its files lie.
    std::vector<Path> folders = dataFolders_;
    for (const Path& folder : dataFolders_) folders.push_back(resolved(folder));
    return std::ranges::any_of(std::array{absolute(path), resolved(path)}, [&](const Path& full) {
        for (Path folder = full.parent(); !folder.empty(); folder = folder.parent()) {
            if (std::ranges::find(folders, folder) != folders.end()) return true;
            if (folder.parent() == folder) break;
        }
        return false;
    });
}

std::optional<Path> FileSystem::keptFileReachedAs(const Path& path) const {
    const std::optional<FileStatus> file = status(path);
    if (!file || file->isFolder) return std::nullopt;
    const Path itself = absolute(path);
    const Path target = resolved(path);
    // Names are matched without regard to case, here as on Windows.
    const auto isItself = [&](const Path& other) {
        return equalIgnoringCase(other.text(), itself.text()) || equalIgnoringCase(other.text(), target.text());
    };
    // Our folders are followed only for a name that leads elsewhere, which few do: every table opened for writing
    // asks this.
    const auto liesInKept = [&](const Path& found) {
        std::vector<Path> kept{resolved(home_)};
        for (const Path& folder : dataFolders_) kept.push_back(resolved(folder));
        for (Path folder = found.parent(); !folder.empty() && folder.parent() != folder; folder = folder.parent()) {
            if (std::ranges::find(kept, folder) != kept.end()) return true;
        }
        return false;
    };
    if (!equalIgnoringCase(target.text(), itself.text()) && liesInKept(target)) return target;
    // A file of one name is reached only by that name, or by the symbolic links to it above.
    if (file->names < 2) return std::nullopt;
    for (const Path& other : namesInOurs(file->identity)) {
        if (!isItself(other)) return other;
    }
    return std::nullopt;
}

std::vector<Path> FileSystem::namesInOurs(FileIdentity identity) const {
    std::vector<Path> pending = keptPlaces();
    std::vector<Path> seen;
    std::vector<Path> names;
    while (!pending.empty()) {
        const Path folder = pending.back();
        pending.pop_back();
        if (std::ranges::find(seen, folder) != seen.end()) continue;
        seen.push_back(folder);
        for (const Path& other : list(folder / "*")) {
            const std::optional<FileStatus> found = status(other);
            if (found && found->identity == identity) names.push_back(other);
        }
        for (const Path& inner : listFolders(folder / "*")) pending.push_back(resolved(inner));
    }
    return names;
}

std::string FileSystem::nativePath(const Path& path) const {
    return root_.empty() ? absolute(path).text() : locateUnder(root_, absolute(path));
}

std::optional<Path> FileSystem::fromNative(std::string_view name) const {
    if (name.empty()) return std::nullopt;
    return root_.empty() ? absolute(name) : pathUnder(root_, name);
}

Path FileSystem::resolved(const Path& path) const {
    const Path full = absolute(path);
    return fromNative(native::resolved(nativePath(full))).value_or(full);
}

std::optional<FileStatus> FileSystem::status(const Path& path) const {
    // An empty setting names nothing, although it would resolve to the home folder.
    if (path.empty()) return std::nullopt;
    return onFile(FileAction::reading, path, [&] { return native::status(nativePath(path)); });
}

bool FileSystem::isFile(const Path& path) const {
    const auto found = status(path);
    return found && !found->isFolder;
}

bool FileSystem::isPlainFile(const Path& path) const {
    // Asked of the name itself: a link that leads off the drives cannot be followed to tell it from its target.
    return !path.empty() && onFile(FileAction::reading, path, [&] { return native::isPlainFile(nativePath(path)); });
}

bool FileSystem::isFolder(const Path& path) const {
    const auto found = status(path);
    return found && found->isFolder;
}

std::uint64_t FileSystem::size(const Path& file) const {
    return requireStatus(*this, file).size;
}

std::chrono::system_clock::time_point FileSystem::modified(const Path& file) const {
    return requireStatus(*this, file).modified;
}

std::uint64_t FileSystem::freeSpace(const Path& folder) const {
    return onFile(FileAction::reading, folder,
                  [&] { return std::filesystem::space(native::standardPath(nativePath(folder))).available; });
}

std::uint64_t FileSystem::totalSpace(const Path& folder) const {
    return onFile(FileAction::reading, folder,
                  [&] { return std::filesystem::space(native::standardPath(nativePath(folder))).capacity; });
}

std::vector<std::string> FileSystem::removableDrives() const {
    std::vector<std::string> drives;
    for (char letter = 'A'; letter <= 'Z'; ++letter) {
        const std::string drive{letter, ':'};
        const Path folder{drive + "\\"};
        const bool removable = root_.empty() ? native::isRemovableDrive(nativePath(folder))
                                             : (letter == 'A' || letter == 'B') && isFolder(folder);
        if (removable) drives.push_back(drive);
    }
    return drives;
}

std::vector<Path> FileSystem::list(const Path& pattern) const {
    return entries(pattern, /*folders=*/false);
}

FolderWalk FileSystem::walk(const Path& pattern) const {
    FolderWalk walked;
    std::vector<Path> found = entries(pattern, /*folders=*/false, &walked.unnamable);
    std::erase_if(found, [](const Path& file) { return isSetAside(file); });
    // In order of name without regard to case, so that names that differ only in case stand side by side.
    for (auto first = found.begin(); first != found.end();) {
        const auto end = std::find_if(
            first, found.end(), [&](const Path& other) { return !equalIgnoringCase(other.name(), first->name()); });
        if (end - first > 1) {
            walked.twins.emplace_back(std::make_move_iterator(first), std::make_move_iterator(end));
        } else {
            (isPlainFile(*first) ? walked.files : walked.passedOver).push_back(std::move(*first));
        }
        first = end;
    }
    return walked;
}

Error twinsRefusal(std::span<const Path> twins) {
    std::vector<std::string> names;
    for (const Path& twin : twins) names.push_back(twin.text());
    return refusal(
        format("Os arquivos {} têm o mesmo nome, a não ser por maiúsculas e minúsculas, e nenhum deles foi "
               "usado: apague o que não for o verdadeiro e tente de novo.",
               join(names, " e ")));
}

std::vector<Path> FileSystem::plainFiles(const Path& pattern) const {
    FolderWalk walked = walk(pattern);
    takeTwinsAsFiles(*this, walked);
    return std::move(walked.files);
}

std::vector<Path> FileSystem::plainFiles(const Path& folder, std::initializer_list<std::string_view> patterns) const {
    std::vector<Path> found;
    for (const std::string_view pattern : patterns)
        std::ranges::move(plainFiles(folder / pattern), std::back_inserter(found));
    return found;
}

std::vector<Path> FileSystem::listFolders(const Path& pattern) const {
    return entries(pattern, /*folders=*/true);
}

std::vector<std::string> FileSystem::namesIn(const Path& folder) const {
    return native::namesIn(nativePath(folder));
}

std::vector<Path> FileSystem::entries(const Path& pattern, bool folders, std::vector<std::string>* unnamable) const {
    const Path folder = absolute(pattern.parent());
    const std::string nativeFolder = nativePath(folder);
    const Wildcard mask{pattern.name()};

    std::vector<std::pair<std::string, Path>> byName;
    for (const std::string& name : native::namesIn(nativeFolder)) {
        // Other systems allow a backslash in a name; as a Path it would mean another file.
        if (!mask.fits(name) || contains(name, "\\")) continue;
        std::optional<Path> path = listedEntry(folder, name);
        if (!path && !unnamable) continue;
        const auto found =
            onFile(FileAction::reading, folder, [&] { return native::status(nativeFolder + '/' + name); });
        if (!found || found->isFolder != folders) continue;
        if (path) {
            byName.emplace_back(upper(name), std::move(*path));
        } else if (unnamable) {
            unnamable->push_back(name);
        }
    }
    std::ranges::sort(byName, [](const auto& one, const auto& other) {
        return std::tie(one.first, one.second.text()) < std::tie(other.first, other.second.text());
    });

    if (unnamable) std::ranges::sort(*unnamable);

    std::vector<Path> paths;
    paths.reserve(byName.size());
    for (auto& [key, path] : byName) paths.push_back(std::move(path));
    return paths;
}

File FileSystem::open(const Path& file, OpenMode mode) const {
    Path path = absolute(file);
    if (mode == OpenMode::read) {
        const native::Handle handle =
            onFile(FileAction::reading, path, [&] { return native::open(nativePath(path), mode); });
        return File{handle, std::move(path), hook_};
    }
    if (mode != OpenMode::update) {
        requireWindowsNames(path);
        admit(Kind::create, path);
    }
    return openForWriting(path, mode);
}

File FileSystem::openForWriting(const Path& path, OpenMode mode) const {
    const FileAction action = mode == OpenMode::update ? FileAction::writing : FileAction::creating;
    // Each pass but the last finds the name replaced by a link again, or another name given to its file, meanwhile.
    constexpr int passes = 3;
    for (int pass = 1;; ++pass) {
        std::optional<File> opened;
        try {
            opened.emplace(File{native::open(nativePath(path), mode), path, hook_});
        } catch (const std::system_error& failure) {
            // The last name is a link: it is not followed.
            if (failure.code() != std::errc::too_many_symbolic_link_levels) {
                throw fileError(failure, action, path, std::source_location::current());
            }
        }
        const std::optional<FileStatus> facts = opened ? std::optional{opened->status()} : std::nullopt;
        if (facts && facts->names < 2) {
            if (mode == OpenMode::create && facts->size > 0) {
                onFile(action, path, [&] { native::truncate(opened->handle_, 0); });
            }
            return *std::move(opened);
        }
        if (mode != OpenMode::create || pass == passes) {
            const bool whole = mode == OpenMode::create;
            if (std::optional<Error> refused = writeThroughRefusal(path, facts, whole)) throw *std::move(refused);
            return *std::move(opened);
        }
        // Written whole, the file keeps nothing of the old one: a new file takes the name, and what the name led to
        // stays as it was.
        opened.reset();
        renameEmptyFileOver(path);
    }
}

void FileSystem::renameEmptyFileOver(const Path& path) const {
    PendingFile fresh{*this, path};
    static_cast<void>(open(fresh.path(), OpenMode::createNew));
    fresh.commit();
}

void FileSystem::giveOwnFile(const Path& file) const {
    const Path path = absolute(file);
    if (const std::optional<FileStatus> facts = status(path)) {
        if (!facts->isFolder && !isPlainFile(path)) renameEmptyFileOver(path);
        return;
    }
    // Missing, or a link that leads to nothing yet, which writing through it would make.
    if (resolved(path) != resolved(path.parent()) / path.name()) renameEmptyFileOver(path);
}

std::optional<Error> FileSystem::writeThroughRefusal(const Path& path, const std::optional<FileStatus>& facts,
                                                     bool everyName) const {
    if (!facts) {
        return Error{ErrorNumber::pathRefused,
                     format("O arquivo {} é um atalho para {} e não foi gravado: nada foi escrito nele nem ali.", path,
                            resolved(path))};
    }
    // Our own table kept under its own name elsewhere in our folders, such as by a backup, is the same table; a name
    // set aside for support is written by no job.
    const bool ownTable = isProgramFileName(path) && namedInOurs(path);
    for (const Path& other : namesInOurs(facts->identity)) {
        if (equalIgnoringCase(other.text(), path.text()) || isSetAside(other)) continue;
        if (ownTable && equalIgnoringCase(other.name(), path.name())) continue;
        return Error{ErrorNumber::pathRefused,
                     format("O arquivo {} é outro nome do arquivo {} e não foi gravado: nada foi escrito em nenhum dos "
                            "dois. {}",
                            path, other, howToPart(path, ownTable, other))};
    }
    if (!everyName) return std::nullopt;
    return Error{
        ErrorNumber::pathRefused,
        format("O arquivo {} tem outros nomes, que levam a ele, e não foi gravado: nada foi escrito nele.", path)};
}

std::string FileSystem::howToPart(const Path& path, bool ownTable, const Path& other) const {
    // The name to take away is the one that is none of our files under its own name: the file stays under the other.
    const bool otherIsOurs = isProgramFileName(other) && namedInOurs(other);
    if (ownTable && otherIsOurs) {
        return format("Guarde uma cópia de {}, apague o nome que não for o verdadeiro e tente de novo.", path);
    }
    const Path& stray = ownTable || !otherIsOurs ? other : path;
    const Path& kept = &stray == &other ? path : other;
    return format("Apague {}, que é só outro nome dele, e tente de novo: {} continua com tudo o que guarda.", stray,
                  kept);
}

Result<File> FileSystem::tryOpen(const Path& file, OpenMode mode) const {
    return attempt([&] { return open(file, mode); });
}

std::string FileSystem::read(const Path& file, std::optional<std::uint64_t> largest) const {
    const File opened = open(file, OpenMode::read);
    if (const std::uint64_t size = opened.size(); largest && size > *largest) {
        constexpr double megabyte = 1 << 20;
        throw refusal(
            format("O arquivo {} tem {:.1f} MB ({} bytes), mais do que qualquer arquivo desse tipo: não foi lido",
                   absolute(file).text(), static_cast<double>(size) / megabyte, size));
    }
    return opened.readAll();
}

Result<std::string> FileSystem::tryRead(const Path& file, std::optional<std::uint64_t> largest) const {
    return attempt([&] { return read(file, largest); });
}

void FileSystem::write(const Path& file, std::string_view bytes) const {
    // A pipe or a device at the name is another program's: refused, as an opening refuses it, and not replaced.
    if (native::isDevice(nativePath(file))) {
        const std::system_error device{std::make_error_code(std::errc::invalid_argument)};
        throw fileError(device, FileAction::creating, absolute(file), std::source_location::current());
    }
    // Built aside and renamed, so that a kill leaves the old file or the new one, never one cut short.
    PendingFile pending{*this, file};
    open(pending.path(), OpenMode::createNew).write(0, bytes);
    pending.commit(/*synced=*/false);
}

void FileSystem::append(const Path& file, std::string_view bytes) const {
    File target = open(file, OpenMode::openOrCreate);
    target.lock(appendLock, LockMode::exclusive);
    target.write(target.size(), bytes);
    target.unlock(appendLock);
}

void FileSystem::replace(const Path& file, std::string_view bytes) const {
    PendingFile pending{*this, file};
    open(pending.path(), OpenMode::createNew).write(0, bytes);
    pending.commit();
}

void FileSystem::copy(const Path& from, const Path& to) const {
    const File source = open(from, OpenMode::read);
    PendingFile pending{*this, to};
    {
        File target = open(pending.path(), OpenMode::create);
        copyBytes(source, target);
        // Some shares let only a file's owner set its time; the copy is good without it.
        std::ignore = target.trySetModified(source.status().modified);
    }
    pending.commit();
}

Result<void> FileSystem::tryCopy(const Path& from, const Path& to) const {
    return attempt([&] { copy(from, to); });
}

void FileSystem::rename(const Path& from, const Path& to) const {
    requireStatus(*this, from);
    const Path oldName = absolute(from);
    requireWindowsNames(absolute(to));
    if (hook_) hook_->admit({.kind = Kind::rename, .path = absolute(to), .from = &oldName});
    try {
        native::rename(nativePath(from), nativePath(to));
    } catch (const std::system_error& failure) {
        if (failure.code() != std::errc::cross_device_link) {
            throw fileError(failure, FileAction::creating, absolute(to), std::source_location::current());
        }
        copy(from, to);
        remove(from);
    }
}

Result<void> FileSystem::tryRename(const Path& from, const Path& to) const {
    return attempt([&] { rename(from, to); });
}

bool FileSystem::remove(const Path& file) const {
    if (file.empty()) return false;
    const Path path = absolute(file);
    admit(Kind::remove, path);
    return onFile(FileAction::writing, path, [&] { return native::removeFile(nativePath(path)); });
}

Result<void> FileSystem::tryRemove(const Path& file) const {
    return attempt([&] { remove(file); });
}

File FileSystem::openToMark(const Path& file) const {
    const Path path = absolute(file);
    std::optional<File> opened;
    try {
        opened.emplace(File{native::openItself(nativePath(path)), path, hook_});
    } catch (const std::system_error& failure) {
        // The last name is a link: what it leads to is another file, whose marks are not ours to change.
        if (failure.code() != std::errc::too_many_symbolic_link_levels) {
            throw fileError(failure, FileAction::writing, path, std::source_location::current());
        }
    }
    const std::optional<FileStatus> facts = opened ? std::optional{opened->status()} : std::nullopt;
    if (facts && facts->names < 2) return *std::move(opened);
    // A file's marks and times are those of all its names, wherever the others lie.
    throw *writeThroughRefusal(path, facts, /*everyName=*/true);
}

void FileSystem::setModified(const Path& file, std::chrono::system_clock::time_point time) const {
    const File target = openToMark(file);
    onFile(FileAction::writing, target.path(), [&] { native::setModified(target.handle_, time); });
}

void FileSystem::clearAttributes(const Path& file) const {
    const File target = openToMark(file);
    onFile(FileAction::writing, target.path(), [&] { native::clearAttributes(target.handle_); });
}

void FileSystem::makeFolder(const Path& folder) const {
    const Path path = absolute(folder);
    checkInnerFolder(path).orThrow();
    if (isFolder(path)) return;
    requireWindowsNames(path);
    admit(Kind::create, path);
    onFile(FileAction::creating, path,
           [&] { std::filesystem::create_directories(native::standardPath(nativePath(path))); });
}

Result<void> FileSystem::tryMakeFolder(const Path& folder) const {
    return attempt([&] { makeFolder(folder); });
}

bool FileSystem::liesInside(const Path& path, const Path& folder) const {
    const Path full = absolute(path);
    // A last name that as a path leads elsewhere, such as a device's, lies in no folder.
    const std::optional<Path> reached = listedEntry(resolved(full.parent()), full.name());
    return reached && isBelow(full, absolute(folder)) && isBelow(*reached, resolved(folder));
}

bool FileSystem::holdsAny(const Path& folder, std::span<const Path> kept) const {
    const std::array ways{absolute(folder), resolved(folder)};
    return std::ranges::any_of(kept, [&](const Path& each) {
        const std::array places{absolute(each), resolved(each)};
        return std::ranges::any_of(ways, [&](const Path& way) {
            return std::ranges::any_of(places, [&](const Path& place) { return place == way || isBelow(place, way); });
        });
    });
}

Result<void> FileSystem::checkForeignFolder(const Path& folder, std::span<const Path> kept,
                                            std::string_view setting) const {
    if (!holdsAny(folder, kept)) return {};
    const Path reached = resolved(folder);
    const std::string leads = reached == absolute(folder) ? "" : format(" (que leva a {})", reached);
    return refusal(
        format("{}: a pasta {}{} é a deste sistema ou guarda os seus dados e configurações, e não será usada. "
               "Informe outra pasta.",
               setting, folder, leads));
}

Result<void> FileSystem::mayConsume(const Path& file, std::string_view patterns) const {
    const Path reached = resolved(file);
    if (isProgramFileName(file) || isProgramFileName(reached)) {
        return refusal(format("{} é um arquivo de dados ou de configuração do sistema e fica onde está", file));
    }
    if (!fitsPatterns(patterns, file.name()) || !fitsPatterns(patterns, reached.name())) {
        return refusal(format("{} não é um arquivo {} e fica onde está", file, patterns));
    }
    if (!isPlainFile(file)) return refusal(format("{} é um atalho ou outro nome de um arquivo e fica onde está", file));
    return {};
}

void FileSystem::removeFolder(const Path& folder, const Path& within) const {
    if (!liesInside(folder, within)) {
        throw Error{ErrorNumber::pathRefused, format("Remoção recusada: {} não fica dentro de {}", folder, within)};
    }
    if (!isFolder(folder)) return;
    const Path path = absolute(folder);
    admit(Kind::remove, path);
    onFile(FileAction::writing, path, [&] { std::filesystem::remove_all(native::standardPath(nativePath(path))); });
}

void FileSystem::syncFolder(const Path& folder) const {
    admit(Kind::sync, absolute(folder));
    onFile(FileAction::writing, folder, [&] { native::syncFolder(nativePath(folder)); });
}

void FileSystem::admit(Kind kind, const Path& path) const {
    if (hook_) hook_->admit({kind, path});
}

}  // namespace orvak::os
