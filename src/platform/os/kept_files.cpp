// What a job may take out of a folder that others fill, and which tables of another company lead back into ours.

#include <algorithm>
#include <tuple>

#include "platform/base/attempt.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/file_system.h"
#include "platform/os/folder_twins.h"

namespace orvak::os {
namespace {

bool atOrBelow(const Path& inner, const Path& outer) {
    return inner == outer || isBelow(inner, outer);
}

/// The innermost of `folders` that holds the path, as its index; nothing when none does.
std::optional<std::size_t> innermost(const Path& path, const std::vector<Path>& folders) {
    std::optional<std::size_t> found;
    for (std::size_t at = 0; at < folders.size(); ++at) {
        if (!atOrBelow(path, folders[at])) continue;
        if (!found || folders[at].text().size() > folders[*found].text().size()) found = at;
    }
    return found;
}

bool hasWildcard(std::string_view pattern) {
    return pattern.find_first_of("*?") != std::string_view::npos;
}

}  // namespace

std::vector<Path> FileSystem::keptNames() const {
    std::vector<Path> names{home_};
    std::ranges::copy(dataFolders_, std::back_inserter(names));
    return names;
}

std::vector<Path> FileSystem::keptPlaces() const {
    std::vector<Path> places;
    for (const Path& folder : keptNames()) places.push_back(resolved(folder));
    return places;
}

bool FileSystem::namedInOurs(const Path& file) const {
    const Path full = absolute(file);
    return full.parent() == home_ ||
           std::ranges::any_of(dataFolders_, [&](const Path& folder) { return isBelow(full, folder); });
}

bool FileSystem::leadsIntoOurs(const Path& path) const {
    // A data folder may itself be a link to where its files lie: what counts is whether the way in changes which of
    // our folders the path is in.
    const std::optional<std::size_t> reached = innermost(resolved(path), keptPlaces());
    return reached && reached != innermost(absolute(path), keptNames());
}

Result<void> FileSystem::checkRemovalFolder(const Path& folder) const {
    if (!leadsIntoOurs(folder)) return {};
    return Error{ErrorNumber::pathRefused,
                 format("Remoção recusada: a pasta {} leva a {}, que guarda os dados ou a configuração deste sistema",
                        folder, resolved(folder))};
}

Result<void> FileSystem::checkInnerFolder(const Path& folder) const {
    const Path named = absolute(folder);
    const std::vector<Path> names = keptNames();
    const bool inside = std::ranges::any_of(names, [&](const Path& ours) { return isBelow(named, ours); });
    const bool oneOfOurs = std::ranges::any_of(names, [&](const Path& ours) { return atOrBelow(ours, named); });
    if (!inside || oneOfOurs) return {};
    const Path reached = resolved(named);
    const bool holdsOurs =
        std::ranges::any_of(keptPlaces(), [&](const Path& ours) { return atOrBelow(ours, reached); });
    if (!holdsOurs && !leadsIntoOurs(named)) return {};
    return refusal(
        format("A pasta {} leva a {}, que é deste sistema ou guarda os seus dados e configurações, e não "
               "será usada: nada foi gravado nela.",
               named, reached));
}

namespace {

/// The files that a removal by pattern takes: a refusal of the pattern or the folder is thrown.
std::vector<Path> removableFiles(const FileSystem& files, const Path& folder, std::string_view pattern) {
    const bool oneName = !pattern.empty() && pattern.find_first_of("\\/:") == std::string_view::npos &&
                         pattern.find_first_not_of(". ") != std::string_view::npos;
    if (!oneName) {
        throw Error{ErrorNumber::pathRefused,
                    format("Remoção recusada: {} não é um nome de arquivo em {}", pattern, folder)};
    }
    files.checkRemovalFolder(folder).orThrow();
    const Path named = folder / Path{pattern};
    // A name without wildcards is looked at alone: a peer's folder may hold thousands of files.
    std::vector<Path> found;
    if (hasWildcard(pattern)) {
        // Names that differ only in case each fit the pattern: each is judged as any other.
        FolderWalk walked = files.walk(named);
        takeTwinsAsFiles(files, walked);
        found = std::move(walked.files);
    }
    if (!hasWildcard(pattern) && !isSetAside(named) && files.isPlainFile(named)) found.push_back(files.absolute(named));
    std::erase_if(found, [&](const Path& file) { return !files.mayConsume(file, "*.*"); });
    return found;
}

}  // namespace

void takeTwinsAsFiles(const FileSystem& files, FolderWalk& walked) {
    if (walked.twins.empty()) return;
    for (std::vector<Path>& twins : walked.twins) {
        for (Path& twin : twins)
            (files.isPlainFile(twin) ? walked.files : walked.passedOver).push_back(std::move(twin));
    }
    walked.twins.clear();
    const auto byName = [](const Path& one, const Path& other) {
        return std::tuple{upper(one.name()), one.text()} < std::tuple{upper(other.name()), other.text()};
    };
    std::ranges::sort(walked.files, byName);
    std::ranges::sort(walked.passedOver, byName);
}

std::size_t FileSystem::removeMatching(const Path& folder, std::string_view pattern) const {
    std::size_t count = 0;
    for (const Path& file : removableFiles(*this, folder, pattern)) {
        if (remove(file)) ++count;
    }
    return count;
}

Result<std::size_t> FileSystem::tryRemoveMatching(const Path& folder, std::string_view pattern) const {
    const Result<std::vector<Path>> found = attempt([&] { return removableFiles(*this, folder, pattern); });
    if (!found) return found.error();
    return static_cast<std::size_t>(
        std::ranges::count_if(*found, [&](const Path& file) { return tryRemove(file).ok(); }));
}

Result<void> FileSystem::tryRemoveForeign(const Path& file) const {
    if (Result<void> folder = checkRemovalFolder(file.parent()); !folder) return folder;
    // A link that leads nowhere is no file, though isPlainFile tells it apart from nothing.
    if (!exists(file)) return {};
    if (Result<void> consumed = mayConsume(file, "*.*"); !consumed) return consumed;
    return tryRemove(file);
}

std::optional<std::pair<Path, Path>> FileSystem::hardLinkIntoOurs(const Path& folder,
                                                                  std::span<const Path> candidates) const {
    std::vector<std::pair<FileIdentity, Path>> wanted;
    for (const Path& file : candidates) {
        if (const std::optional<FileStatus> found = status(file)) wanted.emplace_back(found->identity, file);
    }
    // The foreign folder may lie inside the program's folder: its own files are not ours.
    std::vector<Path> seen{resolved(folder)};
    std::vector<Path> pending = keptPlaces();
    while (!pending.empty()) {
        const Path inner = pending.back();
        pending.pop_back();
        if (std::ranges::find(seen, inner) != seen.end()) continue;
        seen.push_back(inner);
        for (const Path& ours : list(inner / "*")) {
            const std::optional<FileStatus> found = status(ours);
            if (!found || found->names < 2) continue;
            const auto same = std::ranges::find(wanted, found->identity, &std::pair<FileIdentity, Path>::first);
            if (same != wanted.end()) return std::pair{same->second, ours};
        }
        for (const Path& below : listFolders(inner / "*")) pending.push_back(resolved(below));
    }
    return std::nullopt;
}

namespace {

Result<void> leadsBackInto(const Path& table, const Path& folder, const Path& ours) {
    return refusal(
        format("A tabela {} da pasta {} leva a {}, deste sistema, e não será gravada: nada foi alterado. "
               "Ponha ali uma cópia própria da tabela.",
               table, folder, ours));
}

}  // namespace

Result<void> FileSystem::checkForeignTables(const Path& folder) const {
    if (dataFolders_.empty()) return {};
    std::vector<Path> otherNames;
    // Asked once by a job before it begins: a plain file, with no link and no other name, leads where its folder
    // does, which is followed once, and only the others are followed one by one.
    const bool folderLeadsIntoOurs = leadsIntoOurs(folder);
    for (const Path& file : list(folder / "*")) {
        if (!isProgramFileName(file)) continue;
        if (isPlainFile(file)) {
            if (folderLeadsIntoOurs) return leadsBackInto(file, folder, resolved(file));
            continue;
        }
        if (leadsIntoOurs(file)) return leadsBackInto(file, folder, resolved(file));
        if (const std::optional<FileStatus> found = status(file); found && found->names > 1) otherNames.push_back(file);
    }
    if (otherNames.empty()) return {};
    if (const auto linked = hardLinkIntoOurs(folder, otherNames))
        return leadsBackInto(linked->first, folder, linked->second);
    return {};
}

Result<void> FileSystem::checkForeignFiles(std::span<const Path> files) const {
    if (dataFolders_.empty() || files.empty()) return {};
    // Asked at every opening, so each file costs one look at its name: a plain file, with no link and no other name,
    // leads where its folder does, which is followed once, and only when the table has such a file.
    const Path folder = files.front().parent();
    std::optional<bool> folderLeadsIntoOurs;
    std::vector<Path> otherNames;
    for (const Path& file : files) {
        if (isPlainFile(file)) {
            if (!folderLeadsIntoOurs) folderLeadsIntoOurs = leadsIntoOurs(folder);
            if (*folderLeadsIntoOurs) return leadsBackInto(file, folder, resolved(file));
            continue;
        }
        // Missing (an index yet to be built), a link, or a file of several names.
        const std::optional<FileStatus> found = status(file);
        if (!found) continue;
        if (leadsIntoOurs(file)) return leadsBackInto(file, folder, resolved(file));
        if (found->names > 1) otherNames.push_back(file);
    }
    if (otherNames.empty()) return {};
    // Only a file of several names is sought among ours, which is seldom.
    if (const auto linked = hardLinkIntoOurs(folder, otherNames)) {
        return leadsBackInto(linked->first, folder, linked->second);
    }
    return {};
}

}  // namespace orvak::os
