#include "fuzz/archive_family.h"

#include <array>

#include "platform/archive/zip.h"
#include "platform/base/format.h"

namespace orvak::fuzz {
namespace {

// Where the header of a table file keeps what its readers trust.
constexpr std::size_t rowCountAt = 4;
constexpr std::size_t headerLengthAt = 8;
constexpr std::size_t rowLengthAt = 10;
constexpr std::size_t firstField = 32;
constexpr std::size_t fieldSize = 32;
constexpr std::size_t fieldTypeAt = 11;
constexpr std::size_t fieldLengthAt = 16;
constexpr std::size_t fieldDecimalsAt = 17;

constexpr std::string_view fieldTypes = "CNDLMFBIYT@+0GVP\0 ";
constexpr std::array<std::uint32_t, 7> awkwardCounts{0, 1, 2, 0xFF, 0xFFFF, 0x7FFF'FFFF, 0xFFFF'FFFF};
constexpr std::array<std::uint8_t, 6> awkwardLengths{0, 1, 2, 20, 254, 255};

void putNumber(std::string& bytes, std::size_t at, std::uint32_t value, std::size_t width) {
    for (std::size_t byte = 0; byte < width && at + byte < bytes.size(); ++byte) {
        bytes[at + byte] = static_cast<char>((value >> (8 * byte)) & 0xFF);
    }
}

const os::Path packFolder{"C:\\PACK"};

}  // namespace

std::string spoilTable(std::string bytes, Mutator& mutator, std::string& how) {
    const std::uint32_t count = awkwardCounts.at(mutator.below(awkwardCounts.size()));
    const std::size_t fields = bytes.size() > firstField ? (bytes.size() - firstField) / fieldSize : 0;
    const std::size_t field = firstField + fieldSize * (fields ? mutator.below(std::min<std::size_t>(fields, 40)) : 0);
    switch (mutator.below(7)) {
        case 0:
            putNumber(bytes, rowCountAt, count, 4);
            how += format("row count {}; ", count);
            return bytes;
        case 1:
            putNumber(bytes, headerLengthAt, count, 2);
            how += format("header length {}; ", count & 0xFFFF);
            return bytes;
        case 2:
            putNumber(bytes, rowLengthAt, count, 2);
            how += format("row length {}; ", count & 0xFFFF);
            return bytes;
        case 3:
            if (field + fieldTypeAt < bytes.size())
                bytes[field + fieldTypeAt] = fieldTypes.at(mutator.below(fieldTypes.size()));
            how += format("type of the field at {}; ", field);
            return bytes;
        case 4:
            if (field + fieldLengthAt < bytes.size())
                bytes[field + fieldLengthAt] =
                    static_cast<char>(awkwardLengths.at(mutator.below(awkwardLengths.size())));
            how += format("length of the field at {}; ", field);
            return bytes;
        case 5:
            if (field + fieldDecimalsAt < bytes.size())
                bytes[field + fieldDecimalsAt] =
                    static_cast<char>(awkwardLengths.at(mutator.below(awkwardLengths.size())));
            how += format("decimals of the field at {}; ", field);
            return bytes;
        default:
            return mutator.mutate(bytes, Shape::bytes, {}, how);
    }
}

void ArchiveFamily::setCorpus(std::vector<std::string> archives) {
    corpus_ = std::move(archives);
    const os::FileSystem& files = scratch_.files();
    const os::Path archive = files.home() / "corpus.zip";
    const os::Path folder = files.home() / "corpus";
    for (const std::string& bytes : corpus_) {
        files.write(archive, bytes);
        Members members;
        for (const os::Path& member : archive::unpack(files, archive, folder).value()) {
            members.emplace_back(member.name(), files.read(member));
        }
        files.removeFolder(folder, folder.parent());
        members_.push_back(std::move(members));
    }
}

std::string ArchiveFamily::spoilt(Mutator& mutator, std::string& how) {
    const std::size_t which = mutator.below(corpus_.size());
    how = format("archive {}: ", which);
    if (mutator.chance(3)) return mutator.mutate(corpus_[which], Shape::bytes, corpus_, how);
    Members members = members_[which];
    if (members.empty()) return corpus_[which];
    const std::size_t one = mutator.below(members.size());
    switch (mutator.below(8)) {
        case 0:
            how += format("{} left out", members[one].first);
            members.erase(members.begin() + static_cast<std::ptrdiff_t>(one));
            break;
        case 1: {
            const std::size_t other = mutator.below(members.size());
            how += format("{} in the place of {}", members[one].first, members[other].first);
            members[other].second = members[one].second;
            break;
        }
        case 2:
            how += "a member of another name";
            members.emplace_back(mutator.chance(2) ? "LEIAME.EXE" : "cliente.dbf", members[one].second);
            break;
        default:
            how += members[one].first + ": ";
            members[one].second = mutator.chance(2) ? spoilTable(members[one].second, mutator, how)
                                                    : mutator.mutate(members[one].second, Shape::bytes, {}, how);
            break;
    }
    return packed(members);
}

std::string ArchiveFamily::packed(const Members& members) const {
    const os::FileSystem& files = scratch_.files();
    files.makeFolder(packFolder);
    std::vector<os::Path> contents;
    for (const auto& [name, bytes] : members) {
        contents.push_back(packFolder / name);
        files.write(contents.back(), bytes);
    }
    const os::Path archive = scratch_.files().home() / "spoilt.zip";
    archive::pack(files, archive, contents).orThrow();
    std::string bytes = files.read(archive);
    files.removeFolder(packFolder, packFolder.parent());
    files.remove(archive);
    return bytes;
}

}  // namespace orvak::fuzz
