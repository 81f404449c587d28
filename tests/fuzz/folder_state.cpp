/*
 * Takes a copy of a folder tree into memory, later tells which files differ from it, and can write
 * the tree back. The constructor fills the state and `look` compares the disk with it; `changes`,
 * `follow` and `restore` all build on that one comparison. Bytes are read again only where a
 * file's status has moved, or where the recorded status came too soon after a change to prove
 * anything. Order matters throughout: the clock is read before a walk and a status before the
 * bytes, so that a write in between is noticed by the next look.
 */
#include "fuzz/folder_state.h"

#include <cerrno>
#include <fstream>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>

namespace orvak::fuzz {
namespace {

namespace fs = std::filesystem;
using std::chrono::nanoseconds;

// The system clock, not a steady one, because the result is compared with `ctime`, which counts
// from the same epoch.
nanoseconds now() {
    return std::chrono::duration_cast<nanoseconds>(std::chrono::system_clock::now().time_since_epoch());
}

std::int64_t nanosecondsOf(const timespec& time) {
    constexpr std::int64_t perSecond = 1'000'000'000;
    return static_cast<std::int64_t>(time.tv_sec) * perSecond + time.tv_nsec;
}

[[noreturn]] void fail(const std::string& what) {
    throw std::system_error{errno, std::generic_category(), what};
}

/// A link's contents are where it leads, which a reader must not make either.
std::string contentsOf(const fs::path& file) {
    // `symlink_status` does not follow the link, so a link that leads nowhere is still described
    // instead of failing to open.
    if (fs::is_symlink(fs::symlink_status(file))) return "-> " + fs::read_symlink(file).string();
    // Opened at its end, so that `tellg` gives the size to reserve.
    std::ifstream in{file, std::ios::binary | std::ios::ate};
    if (!in) fail(file.string());
    std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A file that shrank after its size was asked for gives fewer bytes; without this cut the rest
    // would stay as zeros.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

/// Called for every file and folder under a folder, by its path relative to it, with its status; folders come before
/// what they hold, which is walked only if the call answers true.
using Visit = std::function<bool(const std::string& name, const struct stat& status)>;

/// Plain system calls: a look at every file of a shop for each input must cost far less than the input.
void walk(const std::string& folder, const std::string& prefix, const Visit& visit) {
    DIR* const directory = ::opendir(folder.c_str());
    if (directory == nullptr) {
        // A folder that a stand-in took away in the meantime holds nothing.
        if (errno == ENOENT) return;
        fail(folder);
    }
    std::vector<std::string> inner;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat status {};
        // Not following links makes a link to a folder count as a file, so the walk neither leaves
        // the folder nor runs in circles.
        if (::fstatat(::dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno == ENOENT) continue;
            ::closedir(directory);
            fail(folder + '/' + entry->d_name);
        }
        std::string relative = prefix + entry->d_name;
        // Inner folders are only noted here and walked after `closedir`, so one directory handle
        // is open at a time however deep the tree is.
        if (visit(relative, status) && S_ISDIR(status.st_mode)) inner.push_back(std::move(relative));
    }
    ::closedir(directory);
    for (const std::string& name : inner) {
        // The name already carries the prefix, which must come off before it is joined to the
        // folder: with prefix "dados/" and name "dados/sub", the next folder ends in "dados/sub"
        // and the next prefix is "dados/sub/".
        walk(folder + '/' + name.substr(prefix.size()), name + '/', visit);
    }
}

void walk(const fs::path& folder, const Visit& visit) {
    walk(folder.native(), "", visit);
}

}  // namespace

FolderState::FolderState(fs::path folder) : folder_{std::move(folder)} {
    const nanoseconds began = now();
    walk(folder_, [&](const std::string& name, const struct stat& status) {
        if (S_ISDIR(status.st_mode)) {
            folders_.insert(name);
        } else {
            // The stamp is taken before the bytes are read: a write in between moves it, and the next look reads
            // again.
            Entry& entry = files_[name];
            stamp(entry, status, began);
            entry.bytes = std::make_shared<const std::string>(contentsOf(folder_ / name));
        }
        return true;
    });
}

void FolderState::stamp(Entry& entry, const struct stat& status, nanoseconds began) {
    entry.stamp = {.device = status.st_dev,
                   .inode = status.st_ino,
                   .mode = status.st_mode,
                   .size = static_cast<std::uint64_t>(status.st_size),
                   .modified = nanosecondsOf(status.st_mtim),
                   .changed = nanosecondsOf(status.st_ctim)};
    // With a look begun at 1000 ms and a tick of 50 ms, a file last changed at 940 ms is settled
    // and one changed at 960 ms is not. An unsettled file may be written again without its stamp
    // moving.
    entry.settled = entry.stamp.changed < (began - nanoseconds{tick}).count();
}

void FolderState::take(const std::string& name, Entry& entry, nanoseconds began) const {
    const fs::path file = folder_ / name;
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0) fail(file.string());
    stamp(entry, status, began);
    entry.bytes = std::make_shared<const std::string>(contentsOf(file));
}

std::vector<FolderState::Found> FolderState::look(const Ignored& ignored) {
    const nanoseconds began = now();
    // Each look has its own number. An entry that does not carry it after the walk was not met on
    // disk, which is how removals are found.
    const std::uint64_t thisLook = ++looks_;
    std::vector<Found> found;
    walk(folder_, [&](const std::string& name, const struct stat& status) {
        // Folders are entered but not reported themselves. An ignored file goes unmarked even when
        // it is there, so the search for removals below has to ask `ignored` again.
        if (S_ISDIR(status.st_mode) || (ignored && ignored(name))) return true;
        const auto known = files_.find(name);
        if (known == files_.end()) {
            found.push_back({name, Change::added});
            return true;
        }
        Entry& entry = known->second;
        entry.seen = thisLook;
        Entry now;
        stamp(now, status, began);
        // Equal stamps are enough only if the recorded one was settled; otherwise the bytes
        // decide.
        if (entry.settled && now.stamp == entry.stamp) return true;
        if (contentsOf(folder_ / name) == *entry.bytes) {
            // Renewing the stamp spares later looks the reading once the file has settled. A file
            // that did change keeps its old stamp and bytes, so `changes` reports it each time
            // until `follow` or `restore` deals with it.
            entry.stamp = now.stamp;
            entry.settled = now.settled;
        } else {
            found.push_back({name, Change::changed});
        }
        return true;
    });
    for (const auto& [name, entry] : files_) {
        if (entry.seen != thisLook && !(ignored && ignored(name))) found.push_back({name, Change::removed});
    }
    return found;
}

std::vector<std::string> FolderState::named(const std::vector<Found>& found, std::size_t most) {
    std::vector<std::string> names;
    for (const Found& change : found) {
        if (names.size() == most) break;
        switch (change.change) {
            case Change::added:
                names.push_back(change.name + " added");
                break;
            case Change::removed:
                names.push_back(change.name + " removed");
                break;
            case Change::changed:
                names.push_back(change.name + " changed");
                break;
        }
    }
    return names;
}

std::vector<std::string> FolderState::changes(const Ignored& ignored, std::size_t most) {
    return named(look(ignored), most);
}

std::vector<std::string> FolderState::follow(const Ignored& ignored, std::size_t most) {
    // Read before the look, so that a file written while the look runs is stamped as unsettled and
    // compared by its bytes next time.
    const nanoseconds began = now();
    const std::vector<Found> found = look(ignored);
    for (const Found& change : found) {
        if (change.change == Change::removed) {
            files_.erase(change.name);
        } else {
            // Serves added and changed files alike, since `[]` makes the entry of an added one.
            // Ignored files are not among those found, so the state keeps their older bytes, and
            // `restore` goes back to those.
            take(change.name, files_[change.name], began);
        }
    }
    return named(found, most);
}

void FolderState::restore() {
    std::vector<std::string> addedFolders;
    walk(folder_, [&](const std::string& name, const struct stat& status) {
        if (!S_ISDIR(status.st_mode) || folders_.contains(name)) return true;
        addedFolders.push_back(name);
        // An added folder is removed whole, so there is no need to walk into it.
        return false;
    });
    // Added folders go before the look, which would otherwise list each file in them. Missing
    // folders are made before any file is written, since opening a file for writing creates no
    // folder.
    for (const std::string& added : addedFolders) fs::remove_all(folder_ / added);
    for (const std::string& folder : folders_) fs::create_directories(folder_ / folder);

    const nanoseconds began = now();
    // Called with no filter, so files that `changes` was told to ignore are put back too.
    for (const Found& change : look({})) {
        const fs::path file = folder_ / change.name;
        if (change.change == Change::added) {
            fs::remove(file);
            continue;
        }
        Entry& entry = files_.at(change.name);
        // What stands in the file's place may be a link, which a write would follow.
        if (fs::is_symlink(fs::symlink_status(file))) fs::remove(file);
        std::ofstream{file, std::ios::binary | std::ios::trunc} << *entry.bytes;
        struct stat status {};
        if (::lstat(file.c_str(), &status) != 0) fail(file.string());
        // `began` precedes the write, so the entry comes out unsettled and the next look compares
        // its bytes. A stamp trusted at once could miss a second write within the same tick.
        stamp(entry, status, began);
    }
}

}  // namespace orvak::fuzz
