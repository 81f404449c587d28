#pragma once

#include <cstdint>
#include <filesystem>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "common/station/station.h"
#include "platform/os/file_system.h"

// What the kinds of the names family share: the installation that each try copies, the judge that holds every file
// but the job's own to its digest, and the draws of hostile names.
namespace orvak::soak::names {

/// The pristine installation that each try copies into `work`, and the file where a try's child writes what it found.
struct Places {
    std::string pristine;
    std::string work;
    std::string outcome;
};

/// What a try found: its faults, and what came of its names, each counted as `files.names.<kind>.<outcome>`.
struct Findings {
    std::vector<std::string> faults;
    std::vector<std::string> outcomes;
};

// ---- The judge: every file but the job's own as it was.

/// What a file was: its size and the digest of its bytes.
struct Print {
    std::uintmax_t size = 0;
    std::string digest;
    friend bool operator==(const Print&, const Print&) = default;
};
/// Every plain file under the drives, by its place under the root.
using Prints = std::map<std::string, Print>;

std::string contentsOf(const std::filesystem::path& file);
Prints printsUnder(const std::filesystem::path& root);

/// A fault for each file that was there before, outside the folders `own` (places under the root), that is gone,
/// empty or other than it was.
void judgeOthers(const Prints& before, const Prints& after, const std::vector<std::string>& own,
                 std::vector<std::string>& faults);
/// A fault for each file that is there now, outside the folders `own`, and was not before.
void judgeNew(const Prints& before, const Prints& after, const std::vector<std::string>& own,
              std::vector<std::string>& faults);

/// The folder's place under the root, as `printsUnder` names its files.
std::string placeOf(const os::FileSystem& files, const std::string& root, const os::Path& folder);

// ---- The support's merge.

/// An archive sent by an installation under that name, with one customer of its own.
void sendArchive(const os::FileSystem& files, const os::Path& incoming, const std::string& name,
                 const std::string& customer);
/// The names of the customers in the central table.
std::vector<std::string> centralCustomers(const os::FileSystem& files, const os::Path& central);

// ---- Hostile names, drawn from the seed.

template <typename Items>
const auto& pick(const Items& items, std::mt19937& random) {
    return items[random() % std::size(items)];
}

std::string randomCase(std::string text, std::mt19937& random);

// ---- The kinds of chosen and set names beside the archives' (set_names.cpp).

/// The support console's `DO uploadret` given a table, a settings file, a link or a hard link to a table under a
/// return's name, or a bank's return: only the return goes, once processed.
void tryChosenReturn(const Places& places, std::mt19937& random, Findings& found);
/// The job ("ordertransfer", "chooser", "notetransfer" or "reception") whose folder setting names our own folders,
/// however spelt or linked, or another company's folder: ours are refused naming the setting with no file changed, the
/// other is served.
void trySetFolder(const Places& places, std::string_view job, std::mt19937& random, Findings& found);
/// The backup under a kind of installation ([0038] of CONFIG.INI) that climbs out of `C:\LER`, names a drive or a
/// folder, or is plain: a plain one is packed into `C:\LER`, the others are refused naming the setting; the backup
/// writes nothing anywhere else.
void tryBackupName(const Places& places, std::mt19937& random, Findings& found);
/// A peer's folder that our side sweeps, leading into our data or program folder, or holding links and other names
/// of our files among the peer's own: only the peer's own go (peer_sweeps.cpp).
void tryPeerSweep(const Places& places, std::mt19937& random, Findings& found);
/// A transfer into another company whose table or memo is a link or another name of ours: refused naming it, with
/// nothing of ours changed; into a company of its own, done.
void tryForeignTable(const Places& places, std::mt19937& random, Findings& found);

/// The branch product update ("branchupdate") with an `endpasta` row, or a sender's or the monitor's service status
/// ("senderfolder") with a folder setting, that names our data in a drawn spelling, or a foreign folder: ours are
/// refused naming the setting with no file changed, the foreign one is served (setting_folder_tries.cpp).
void trySettingFolder(const Places& places, std::string_view kind, std::mt19937& random, Findings& found);

/// `DO IMPZIP` with the merged folder unable to take some archives or any (a plain file, refusing writes, full, failing
/// once) or an archive that cannot leave the incoming folder: each archive is merged and put away, or neither and kept
/// with a word; the next run on a sound disk merges exactly those kept, each once (put_away_names.cpp).
void tryMergeThatCannotPutAway(const Places& places, std::mt19937& random, Findings& found);
/// The names that Windows gives no file (`CONIN$`, `CONOUT$`, `CLOCK$`, `*?"<>|`): archives of such names stay
/// unmerged with a word, and the PDF dialog and every road that makes a file or folder refuse one typed whole.
void tryNamesWindowsGivesNone(const Places& places, std::mt19937& random, Findings& found);

/// A job that writes a file of a name that it does not choose (the bank return's logs, the cost centre's copy in
/// `C:\LER`, the slips' command files, a work table made at the start, an index of the reindex) with that name planted
/// as a link or a hard link to one of our tables: the table keeps its bytes, or its rows where the job writes it
/// (link_writes.cpp).
void tryWritesThroughLinks(const Places& places, std::mt19937& random, Findings& found);
/// What it needs in the installation: an assignor of slips and a title to register.
void prepareLinkWrites(const common::Station& station);
/// Where the installation keeps the bank's return, `BANCO.RET`, for the dialog.
inline const os::Path returnsFolder{"C:\\RETORNO"};

/// What those kinds need in the installation that every try copies: a pre-sale order, a purchase note, a bank
/// return, another company's folder and a transmission of the head office.
void prepareSetNames(const std::string& pristine);

}  // namespace orvak::soak::names
