/*
 * Pairs the leftovers in the company folder with the tables that their names point to, and tries
 * to delete each one while its table is held. Known tables are gathered first under lower-case
 * stems, and `ownerOf` reduces a leftover's name to the same form, so a map lookup joins the two.
 * A file whose stem matches no gathered table stays where it is.
 */
#include "data/writes_aside.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "data/tables/catalogue.h"
#include "platform/base/text.h"

namespace orvak::data {
namespace {

using tables::TableFile;

/// The stem of the table file that a leftover was written for, or nothing when it is no leftover.
std::optional<std::string> ownerOf(const os::Path& leftover) {
    const std::string name = lower(leftover.name());
    constexpr std::string_view replaced = "~new.";
    constexpr std::string_view copied = ".new";
    // `Cliente~new.dbf` gives `cliente`; with nothing before the mark, the name falls through to
    // the next test.
    if (const std::size_t mark = name.rfind(replaced); mark != std::string::npos && mark > 0) {
        return name.substr(0, mark);
    }
    if (name.starts_with('~') && name.size() > 1) return os::Path{name.substr(1)}.stem();
    if (name.ends_with(copied)) {
        // `<stem>.dbf.<random>.new`, or `.fpt`
        const std::size_t dot = name.find('.');
        // The name ends in `.new`, so a dot is always found: `cliente.dbf.x1.new` has `dbf` after
        // it, while plain `cliente.new` has `new` and is refused.
        const std::string_view extension = std::string_view{name}.substr(dot + 1, 3);
        if (dot != std::string::npos && dot > 0 && (extension == "dbf" || extension == "fpt")) {
            return name.substr(0, dot);
        }
    }
    return std::nullopt;
}

// A name such as `~a.new` matches two patterns and is listed twice; the caller's `isFile` check
// passes over the second once the first is gone.
std::vector<os::Path> leftoversIn(const os::FileSystem& files, const os::Path& folder) {
    std::vector<os::Path> found;
    for (const char* pattern : {"*~new.*", "~*", "*.new"}) {
        for (os::Path& file : files.list(folder / pattern)) found.push_back(std::move(file));
    }
    return found;
}

}  // namespace

void removeWritesAside(const TableFolders& folders) {
    const os::FileSystem& files = folders.files;
    // On the server the network tables lie in the company folder too.
    std::map<std::string, TableFile> tablesByStem;
    for (const tables::TableDef* table : allTables()) {
        if (table->folder == tables::Folder::program) continue;
        if (table->folder == tables::Folder::network && !folders.isServer()) continue;
        const TableFile file = folders.file(*table);
        tablesByStem.emplace(lower(file.path().stem()), file);
    }

    for (const os::Path& leftover : leftoversIn(files, folders.company)) {
        const std::optional<std::string> stem = ownerOf(leftover);
        const auto owner = stem ? tablesByStem.find(*stem) : tablesByStem.end();
        if (owner == tablesByStem.end() || !files.isFile(leftover)) continue;
        // Held for the removal, so that no write aside begins meanwhile.
        std::optional<tables::Table> held;
        if (owner->second.exists()) {
            Result<tables::Table> claimed = owner->second.openExclusive();
            // The leftover stays for a later call when the table cannot be claimed now.
            if (!claimed) continue;
            held = std::move(*claimed);
        }
        static_cast<void>(files.tryRemove(leftover));
    }
}

}  // namespace orvak::data
