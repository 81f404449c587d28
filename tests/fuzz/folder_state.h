#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace orvak::fuzz {

/// Every file under a folder, byte for byte, by its path relative to the folder, as it was when taken; a link counts as
/// a file whose bytes are where it leads.
///
/// Reading a whole shop for each input would cost more than most readers do, so a later look reads again only the
/// files whose identity, size or times moved. A write always moves the time of the last change (`ctime`), which no
/// program can set back; but that time is kept only to the file system's tick, so a file changed less than a tick
/// before it was read could be written again unseen. Those files, written too recently to be told by their times,
/// are compared byte for byte until a look finds them old enough.
class FolderState {
public:
    /// What a reader may write even when it refuses, by the file's relative path; those files are not compared.
    using Ignored = std::function<bool(const std::string&)>;
    /// Longer than the tick of any file system's clock, which the times of a change are kept to, and than the lag of
    /// the clock that the kernel stamps them with behind the one that a program reads.
    static constexpr std::chrono::milliseconds tick{50};

    /// Reads every file under the folder.
    explicit FolderState(std::filesystem::path folder);

    const std::filesystem::path& folder() const { return folder_; }

    /// The files added, removed or changed since the state was taken, at most `most` of them, leaving out those for
    /// which `ignored` is true.
    std::vector<std::string> changes(const Ignored& ignored = {}, std::size_t most = 5);
    /// Takes the folder as it is now for the state, as `changes` found it; answers those changes.
    std::vector<std::string> follow(const Ignored& ignored = {}, std::size_t most = 5);
    /// Puts the folder back as the state has it: the files changed or removed are written again, and the files and
    /// folders added are removed, ignored ones too.
    void restore();

private:
    /// What the file system says of a file, which moves with every write.
    struct Stamp {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::uint32_t mode = 0;
        std::uint64_t size = 0;
        std::int64_t modified = 0;  ///< nanoseconds
        std::int64_t changed = 0;   ///< nanoseconds; `ctime`
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        Stamp stamp;
        /// Whether the stamp was taken long enough after the file's last change that a later write must move it.
        bool settled = false;
        /// The last look that found the file.
        std::uint64_t seen = 0;
        std::shared_ptr<const std::string> bytes;
    };
    enum class Change { added, removed, changed };
    struct Found {
        std::string name;
        Change change = Change::changed;
    };

    /// Every file now under the folder compared with the state; those that proved unchanged get their stamp renewed.
    std::vector<Found> look(const Ignored& ignored);
    /// Stamps the entry with the file's status, taken in a look that began at `began`.
    static void stamp(Entry& entry, const struct stat& status, std::chrono::nanoseconds began);
    /// Stamps the entry with the file's status now, then reads the file into it.
    void take(const std::string& name, Entry& entry, std::chrono::nanoseconds began) const;
    static std::vector<std::string> named(const std::vector<Found>& found, std::size_t most);

    std::filesystem::path folder_;
    std::map<std::string, Entry> files_;
    std::set<std::string> folders_;
    std::uint64_t looks_ = 0;
};

}  // namespace orvak::fuzz
