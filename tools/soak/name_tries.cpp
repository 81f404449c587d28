/*
 * Fingerprints an installation's files and reports what changed between two such snapshots, and
 * also builds the archives and name spellings that the tries feed in. A caller takes printsUnder
 * before and after a job, then hands both maps to judgeOthers for lost or altered files and to
 * judgeNew for added ones. Both append to the caller's list of faults and skip the job's own
 * folders, given as placeOf spells them.
 */
#include "soak/name_tries.h"

#include <algorithm>
#include <fstream>
#include <functional>

#include "data/tables/cliente.h"
#include "data/tables/forneced.h"
#include "platform/archive/zip.h"
#include "platform/base/content_digest.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/tables/table_file.h"

namespace orvak::soak::names {

namespace fs = std::filesystem;

std::string contentsOf(const fs::path& file) {
    std::ifstream in{file, std::ios::binary};
    return {std::istreambuf_iterator<char>{in}, {}};
}

Prints printsUnder(const fs::path& root) {
    Prints prints;
    for (const auto& entry : fs::recursive_directory_iterator{root}) {
        // The status is that of the entry itself, so a symbolic link has no print: a file replaced
        // by a link is later judged removed.
        if (!fs::is_regular_file(entry.symlink_status())) continue;
        ContentDigest digest;
        digest.add(contentsOf(entry.path()));
        prints[fs::relative(entry.path(), root).generic_string()] = {entry.file_size(), digest.finish()};
    }
    return prints;
}

namespace {

bool liesIn(const std::string& place, const std::vector<std::string>& own) {
    // The slash keeps the match to whole folder names: own folder "c/OUTRA" covers "c/OUTRA/a.dbf"
    // but not "c/OUTRA2/a.dbf".
    return std::ranges::any_of(own, [&](const std::string& folder) { return place.starts_with(folder + '/'); });
}

}  // namespace

void judgeOthers(const Prints& before, const Prints& after, const std::vector<std::string>& own,
                 std::vector<std::string>& faults) {
    for (const auto& [place, print] : before) {
        if (liesIn(place, own)) continue;
        const auto found = after.find(place);
        if (found == after.end()) {
            // Tested before the general comparison, which would call an emptied file rewritten.
            faults.push_back(format("{} was removed", place));
        } else if (found->second.size == 0 && print.size != 0) {
            faults.push_back(format("{} was emptied", place));
        } else if (found->second != print) {
            faults.push_back(format("{} was rewritten", place));
        }
    }
}

void judgeNew(const Prints& before, const Prints& after, const std::vector<std::string>& own,
              std::vector<std::string>& faults) {
    for (const auto& [place, print] : after) {
        if (!before.contains(place) && !liesIn(place, own)) faults.push_back(format("{} was made", place));
    }
}

std::string placeOf(const os::FileSystem& files, const std::string& root, const os::Path& folder) {
    // Resolves links on the way, so a folder that is itself a link gives the place of its target.
    return fs::relative(fs::path{files.nativePath(folder)}, fs::path{root}).generic_string();
}

/// An archive sent by an installation under that name, with one customer of its own.
void sendArchive(const os::FileSystem& files, const os::Path& incoming, const std::string& name,
                 const std::string& customer) {
    // The hash gives a plain hexadecimal folder name, whatever characters the archive's name
    // holds.
    const os::Path staging = os::Path{"C:\\STAGING"} / format("{:x}", std::hash<std::string>{}(name));
    files.makeFolder(staging);
    tables::Table customers = tables::TableFile{files, staging, data::cliente::table}.create();
    customers.append(customers.blank().set(data::cliente::nm_cli, customer).set(data::cliente::fone_cli, "1"));
    static_cast<void>(tables::TableFile{files, staging, data::forneced::table}.create());
    const os::Path packed = staging / "a.zip";
    // The list is taken before packing starts, so the archive does not include itself.
    archive::pack(files, packed, files.list(staging / "*.*")).orThrow();
    // Throws if that name is already taken in the incoming folder.
    fs::copy_file(files.nativePath(packed), fs::path{files.nativePath(incoming)} / name);
    files.removeFolder(staging, "C:\\");
}

std::vector<std::string> centralCustomers(const os::FileSystem& files, const os::Path& central) {
    std::vector<std::string> names;
    for (const tables::Row& row : tables::TableFile{files, central, data::cliente::table}.open().rows()) {
        // One entry per row, so a customer merged twice appears twice.
        names.push_back(trim(row.get(data::cliente::nm_cli)));
    }
    return names;
}

std::string randomCase(std::string text, std::mt19937& random) {
    for (char& letter : text) {
        // Draws once per character, letter or not, and only ever lowers: "LER" may become "lEr",
        // while "ler" stays.
        if (random() % 2 == 0) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return text;
}

}  // namespace orvak::soak::names
