#include "platform/archive/zip.h"

#include <algorithm>
#include <deque>
#include <memory>

#include <zip.h>

#include "platform/archive/table_packing.h"
#include "platform/base/attempt.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/os/pending_file.h"

namespace orvak::archive {
namespace {

using namespace std::string_view_literals;

/// libzip's own choice, 9, takes several times as long on tables for a few per cent.
constexpr zip_uint32_t compressionLevel = 6;
constexpr std::size_t chunkSize = 256 << 10;
/// The file type bits of a Unix mode, kept in the high half of a member's external attributes, and that of a link.
constexpr zip_uint32_t unixFileType = 0170000;
constexpr zip_uint32_t unixLink = 0120000;
/// Only the closing record; libzip does not write an archive without members.
constexpr std::string_view emptyArchive = "PK\5\6\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0"sv;

/// An open archive. Failures throw.
class Zip {
public:
    /// `shownAs` is the name for messages.
    Zip(const os::FileSystem& files, const os::Path& path, int flags, os::Path shownAs)
        : files_{files}, name_{std::move(shownAs)} {
        requireReadable(path);
        zip_.reset(zip_open(files.nativePath(path).c_str(), flags, nullptr));
        if (!zip_) throw damaged();
    }

    std::vector<Member> members() const {
        std::vector<Member> members;
        for (zip_int64_t index = 0; index < zip_get_num_entries(zip_.get(), 0); ++index) {
            zip_stat_t facts;
            if (zip_stat_index(zip_.get(), index, 0, &facts) != 0) throw damaged();
            members.push_back({facts.name, facts.size, isLink(index)});
        }
        return members;
    }

    /// The bytes that a member takes in the archive.
    std::uint64_t packedSize(zip_int64_t index) const {
        zip_stat_t facts;
        if (zip_stat_index(zip_.get(), index, 0, &facts) != 0) throw damaged();
        return facts.comp_size;
    }

    /// A link stored as such: unpacked, it would point anywhere.
    bool isLink(zip_int64_t index) const {
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(zip_.get(), index, 0, &system, &attributes) != 0) throw damaged();
        return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & unixFileType) == unixLink;
    }

    /// The check sum is verified as the last byte is read.
    void extract(std::size_t index, std::uint64_t size, os::File target) const {
        const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> member{zip_fopen_index(zip_.get(), index, 0),
                                                                       zip_fclose};
        if (!member) throw damaged();
        std::string chunk(chunkSize, '\0');
        std::uint64_t written = 0;
        while (const zip_int64_t count = zip_fread(member.get(), chunk.data(), chunk.size())) {
            if (count < 0 || written + count > size) throw damaged();
            target.write(written, std::string_view{chunk}.substr(0, count));
            written += count;
        }
        if (written != size) throw damaged();
    }

    /// The file is read at `close`.
    void add(const os::Path& file) {
        requireReadable(file);
        const std::string name = file.name();
        const zip_int64_t namesake = zip_name_locate(zip_.get(), name.c_str(), ZIP_FL_NOCASE);
        if (namesake >= 0) zip_delete(zip_.get(), namesake);

        zip_source_t* source = zip_source_file(zip_.get(), files_.nativePath(file).c_str(), 0, 0);
        if (source == nullptr) throw notWritten();
        const zip_int64_t index = zip_file_add(zip_.get(), name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            throw notWritten();
        }
        zip_set_file_compression(zip_.get(), index, ZIP_CM_DEFLATE, compressionLevel);
    }

    void close() {
        if (zip_close(zip_.get()) != 0) throw notWritten();
        std::ignore = zip_.release();
    }

private:
    /// Our own error names the file and the cause; libzip's would not.
    void requireReadable(const os::Path& file) const { files_.open(file, os::OpenMode::read); }

    Error damaged() const { return {ErrorNumber::malformedData, format("Arquivo compactado danificado: {}", name_)}; }

    Error notWritten() const {
        return {ErrorNumber::writeFailed,
                format("Não foi possível compactar {} ({})", name_, zip_strerror(zip_.get()))};
    }

    const os::FileSystem& files_;
    os::Path name_;
    std::unique_ptr<zip_t, void (*)(zip_t*)> zip_{nullptr, zip_discard};
};

void requirePlainNames(const std::vector<Member>& contents, const os::Path& archive) {
    for (auto member = contents.begin(); member != contents.end(); ++member) {
        const auto namesake = std::find_if(contents.begin(), member, [&](const Member& earlier) {
            return equalIgnoringCase(earlier.name, member->name);
        });
        if (namesake == member) continue;
        throw Error{ErrorNumber::malformedData,
                    format("Nomes repetidos em {}: {} e {}", archive, namesake->name, member->name)};
    }
    for (const Member& member : contents) {
        if (member.link) {
            throw Error{ErrorNumber::malformedData, format("Vínculo não aceito em {}: {}", archive, member.name)};
        }
        if (os::isPlainName(member.name)) continue;
        throw Error{ErrorNumber::malformedData, format("Nome de arquivo não aceito em {}: {}", archive, member.name)};
    }
}

void refuseUnpacked(const os::Path& archive, std::string_view what, std::uint64_t size, std::uint64_t packed) {
    throw Error{
        ErrorNumber::malformedData,
        format("Arquivo compactado recusado: {} de {} daria {} bytes de {} compactados", what, archive, size, packed)};
}

/// Refuses, before anything is written, a member, or a sum of members, that no real table reaches: one past the
/// bound of the table format, or one of some size that packs far tighter than tables do. Together with the
/// declared sizes, which `extract` holds every member to, this keeps an archive bomb off the disk. The packed sizes
/// are claims too: together they cannot pass the archive's own size, or members that share their packed bytes, or
/// claim bytes past the end, would pass for loosely packed ones.
void requireTableSizes(const Zip& zip, const std::vector<Member>& contents, const os::Path& archive,
                       std::uint64_t archiveSize) {
    std::uint64_t total = 0;
    std::uint64_t totalPacked = 0;
    for (std::size_t index = 0; index < contents.size(); ++index) {
        const Member& member = contents[index];
        const std::uint64_t packed = zip.packedSize(static_cast<zip_int64_t>(index));
        if (member.size > largestTable || packsTighterThanTables(member.size, packed)) {
            refuseUnpacked(archive, member.name, member.size, packed);
        }
        total += member.size;
        totalPacked += packed;
    }
    if (totalPacked > archiveSize) {
        throw Error{
            ErrorNumber::malformedData,
            format("Arquivo compactado danificado: {}: os membros dizem ter {} bytes compactados, e o arquivo tem {}",
                   archive, totalPacked, archiveSize)};
    }
    if (packsTighterThanTables(total, totalPacked)) refuseUnpacked(archive, "o conjunto", total, totalPacked);
}

/// A small archive can claim to hold more than the disk does.
void requireRoom(const std::vector<Member>& contents, std::uint64_t room, const os::Path& folder) {
    for (const Member& member : contents) {
        if (member.size > room) throw Error{ErrorNumber::diskFull, format("Disco cheio: {}", folder)};
        room -= member.size;
    }
}

}  // namespace

Result<void> pack(const os::FileSystem& files, const os::Path& archive, const std::vector<os::Path>& contents,
                  Packing packing) {
    return attempt([&] {
        // What a packing of this archive that a kill cut short left, a copy of all it carried, goes as the next
        // packing begins; one that another station is packing now is still being written.
        os::PendingFile::removeDeadBuilds(files, files.absolute(archive).parent(), files.absolute(archive).name(),
                                          std::chrono::minutes{1});
        os::PendingFile pending{files, archive};
        if (packing == Packing::add && files.exists(archive)) {
            files.copy(archive, pending.path());
        } else {
            files.write(pending.path(), emptyArchive);
        }
        if (!contents.empty()) {
            Zip zip{files, pending.path(), 0, archive};
            for (const os::Path& file : contents) zip.add(file);
            zip.close();
        }
        pending.commit();
    });
}

Result<std::vector<Member>> members(const os::FileSystem& files, const os::Path& archive) {
    return attempt([&] { return Zip{files, archive, ZIP_RDONLY, archive}.members(); });
}

Result<std::vector<os::Path>> unpack(const os::FileSystem& files, const os::Path& archive, const os::Path& folder) {
    return attempt([&] {
        const Zip zip{files, archive, ZIP_RDONLY, archive};
        const std::vector<Member> contents = zip.members();
        requirePlainNames(contents, archive);
        requireTableSizes(zip, contents, archive, files.size(archive));
        files.makeFolder(folder);
        requireRoom(contents, files.freeSpace(folder), folder);

        std::deque<os::PendingFile> pending;
        for (std::size_t index = 0; index < contents.size(); ++index) {
            pending.emplace_back(files, folder / contents[index].name);
            zip.extract(index, contents[index].size, files.open(pending.back().path(), os::OpenMode::create));
        }
        std::vector<os::Path> unpacked;
        for (os::PendingFile& file : pending) {
            file.commit();
            unpacked.push_back(file.target());
        }
        return unpacked;
    });
}

}  // namespace orvak::archive
