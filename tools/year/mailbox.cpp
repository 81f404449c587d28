/*
 * Passes files between processes through one folder, which each connected installation sees as a
 * drive by way of a symbolic link in its root. post and await work on the folder's native path,
 * while moveIn starts from the drive path under which a program wrote its file. Posted content
 * gets its final name only when it is complete, so await can poll for the name alone. The end of a
 * sender is itself a file in a box of its own, which lets await give up early.
 */
#include "year/mailbox.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::year {
namespace {

namespace fs = std::filesystem;

/// The drive that each station maps to the share: the settings that name its folders are ten characters wide.
constexpr char shareDrive[] = "t";
/// Where the year marks the installations whose process has ended.
constexpr char endedBox[] = "ended";
constexpr auto pollEvery = std::chrono::milliseconds{100};

void writeWhole(const fs::path& file, const std::string& content) {
    fs::create_directories(file.parent_path());
    // Written beside its target, so that the rename stays within one file system and replaces the
    // name in a single step.
    const fs::path aside = file.string() + ".part";
    {
        std::ofstream out{aside, std::ios::binary};
        out << content;
        // Flushed and checked before the rename, so a failed write throws and leaves the final
        // name as it was; the block closes the stream first.
        if (!out.flush()) throw std::runtime_error("cannot write " + aside.string());
    }
    fs::rename(aside, file);
}

// A file that cannot be opened gives nothing, but an empty one gives an empty string, so the two
// stay distinct for await.
std::optional<std::string> readIfThere(const fs::path& file) {
    std::ifstream in{file, std::ios::binary};
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

}  // namespace

Mailbox::Mailbox(const std::string& folder, std::chrono::seconds patience)
    : folder_{fs::absolute(folder).string()}, patience_{patience} {
    fs::create_directories(folder_);
}

os::Path Mailbox::share() {
    return os::Path{upper(shareDrive) + ":\\"};
}

os::Path Mailbox::box(std::string_view name) {
    return share() / std::string{name};
}

void Mailbox::connect(const std::string& root) const {
    fs::create_directories(fs::absolute(root));
    // The target must be absolute, since a relative one would be resolved from the installation's
    // root. An existing link makes this throw, so each root is connected once.
    fs::create_directory_symlink(folder_, fs::absolute(root) / shareDrive);
}

void Mailbox::makeBox(std::string_view name) const {
    fs::create_directories(fs::path{folder_} / lower(name));
}

std::string Mailbox::nativePath(std::string_view box, std::string_view name) const {
    // Only the box is put in lower case; the name keeps its case, so sender and receiver must
    // spell it alike.
    return (fs::path{folder_} / lower(box) / std::string{name}).string();
}

void Mailbox::post(std::string_view box, std::string_view name, const std::string& content) const {
    writeWhole(nativePath(box, name), content);
}

void Mailbox::moveIn(const os::Path& from, std::string_view box, std::string_view name) const {
    const std::string_view shared = share().text();
    if (!from.text().starts_with(shared)) throw std::runtime_error(from.text() + " is not on the share");
    fs::path native{folder_};
    for (const std::string& part : split(from.text().substr(shared.size()), '\\')) {
        if (!part.empty()) native /= lower(part);
    }
    const fs::path to = nativePath(box, name);
    fs::create_directories(to.parent_path());
    fs::rename(native, to);
}

// Leaves the file in place, so it can be awaited again, and leaves `fault` untouched when it
// succeeds. The steady clock keeps the patience independent of changes to the system's time.
std::optional<std::string> Mailbox::await(std::string_view box, std::string_view name, std::string_view sender,
                                          std::string& fault) const {
    const auto deadline = std::chrono::steady_clock::now() + patience_;
    const fs::path file = nativePath(box, name);
    for (;;) {
        // Its sender's end is looked at first, so that what it posted before it ended is still taken.
        const bool gone = ended(sender);
        if (std::optional<std::string> content = readIfThere(file)) return content;
        if (gone) {
            fault = format("{} ended without sending {}", sender, name);
            return std::nullopt;
        }
        // Checked after the read, so even a patience of zero looks for the file once.
        if (std::chrono::steady_clock::now() > deadline) {
            fault = format("{} did not send {} within {} s", sender, name, patience_.count());
            return std::nullopt;
        }
        std::this_thread::sleep_for(pollEvery);
    }
}

void Mailbox::markEnded(std::string_view installation) const {
    // The content is empty because ended() asks only whether the file exists.
    writeWhole(nativePath(endedBox, installation), "");
}

bool Mailbox::ended(std::string_view installation) const {
    return fs::exists(nativePath(endedBox, installation));
}

}  // namespace orvak::year
