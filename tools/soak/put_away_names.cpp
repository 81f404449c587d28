/*
 * Runs seeded tries of the installation merge and of file making, and writes what goes wrong to
 * found.faults and the kind of case drawn to found.outcomes. Both tries go the same way: they
 * build archives and folders under places.work, take prints of the files, run the merge, and let
 * judgeEach settle the fate of each archive by the central table, the folders' contents and the
 * lines shown. The prints must be taken after the set-up and before the merge, or the set-up's own
 * files would count as the merge's doing.
 */
#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "maintenance/support/installation_merge.h"
#include "platform/base/attempt.h"
#include "platform/base/content_digest.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/forms/autopilot.h"
#include "platform/os/disk_hook.h"
#include "platform/print/printer_dialog.h"
#include "soak/inspection.h"
#include "soak/name_tries.h"

// The support's merge on a merged folder that cannot take the archives, and the names that Windows gives no file
// (the devices that the first tries left out, and `*?"<>|`) at the merge, the PDF dialog and every road that makes a
// file.
namespace orvak::soak::names {
namespace {

namespace fs = std::filesystem;

/// How the merged folder fails the merge.
enum class Failing { plainFile, readOnly, full, stuck, once };

/// A disk that fails as `Failing` says: changes in the merged folder refused as read-only, or as full once `room`
/// bytes are written there, or the `number`th change there failing alone; or the removal of `stuck` archives from the
/// incoming folder refused.
class FailingDisk : public os::DiskHook {
public:
    FailingDisk(Failing failing, maintenance::MergeFolders folders, std::uint64_t room, std::vector<os::Path> stuck)
        : failing_{failing}, folders_{std::move(folders)}, room_{room}, stuck_{std::move(stuck)} {}

    // Answers the bytes let through: the whole change, or none, as a refusal throws. A plainFile
    // try matches no test here, since its obstacle is the file lying in the folder's place.
    std::size_t admit(const os::DiskChange& change) override {
        const bool merged = os::isBelow(change.path, folders_.merged);
        if (failing_ == Failing::readOnly && merged) refuse(ErrorNumber::readOnly, change);
        // The count moves only for changes in the merged folder, as the tests before it must hold
        // first. With room_ at 3 the first two pass, the third is refused and the fourth passes
        // again; the count starts at 1, and so must room_.
        if (failing_ == Failing::once && merged && ++changes_ == room_) refuse(ErrorNumber::writeFailed, change);
        if (failing_ == Failing::full && merged && change.kind == os::DiskChange::Kind::write) {
            // A refused write takes no room, so a smaller one may still pass: with 100 bytes of
            // room and 80 written, 30 are refused and 20 then fit.
            if (written_ + change.size > room_) refuse(ErrorNumber::diskFull, change);
            written_ += change.size;
        }
        if (failing_ == Failing::stuck && change.kind == os::DiskChange::Kind::remove &&
            std::ranges::find(stuck_, change.path) != stuck_.end()) {
            refuse(ErrorNumber::accessDenied, change);
        }
        return change.size;
    }

private:
    [[noreturn]] static void refuse(ErrorNumber number, const os::DiskChange& change) {
        throw Error{number, format("Recusado pelo disco: {}", change.path)};
    }

    Failing failing_;
    maintenance::MergeFolders folders_;
    // Bytes for full, the number of the change to refuse for once; the other failings ignore it.
    std::uint64_t room_;
    std::vector<os::Path> stuck_;
    std::uint64_t written_ = 0;
    std::uint64_t changes_ = 0;
};

std::string digestOf(const std::string& bytes) {
    ContentDigest digest;
    digest.add(bytes);
    return digest.finish();
}

// The colon and blank close the name, so that a line on LOJA1.ZIP.OLD does not count for
// LOJA1.ZIP.
bool toldOf(const std::vector<std::string>& shown, const std::string& name) {
    return std::ranges::any_of(shown, [&](const std::string& line) { return line.starts_with(name + ": "); });
}

/// What came of each archive sent: merged, it has left the incoming folder and lies whole in the merged folder as a
/// file that was not there before; not merged, it lies in the incoming folder as it was sent, and a line names it.
/// Answers the names of those merged.
std::vector<std::string> judgeEach(const fs::path& incoming, const std::map<std::string, std::string>& sent,
                                   const std::map<std::string, std::string>& bytes, const Prints& mergedBefore,
                                   const Prints& mergedAfter, const std::vector<std::string>& customers,
                                   const std::vector<std::string>& shown, std::vector<std::string>& faults) {
    std::vector<std::string> merged;
    for (const auto& [name, customer] : sent) {
        // The central table decides whether an archive was merged; the folders and lines are then
        // held against it.
        const bool taken = std::ranges::find(customers, customer) != customers.end();
        const bool kept = fs::exists(fs::symlink_status(incoming / name));
        const std::string print = digestOf(bytes.at(name));
        // Looks for the contents, not the name, as the name may be taken in the merged folder. An
        // earlier file written over does not count, because its path was there before. Archives
        // must differ in their bytes for this to tell them apart.
        const bool copied = std::ranges::any_of(mergedAfter, [&](const auto& file) {
            return file.second.digest == print && !mergedBefore.contains(file.first);
        });
        if (taken && kept) faults.push_back(format("\"{}\" was merged and kept where it came from", name));
        if (taken && !copied) faults.push_back(format("\"{}\" was merged but not put away", name));
        // The file is read only once it is known to be there; left changed, or left without a
        // line, is as wrong as gone.
        if (!taken && !(kept && toldOf(shown, name) && contentsOf(incoming / name) == bytes.at(name))) {
            faults.push_back(format("\"{}\" was neither merged nor kept with a word", name));
        }
        if (!taken && copied) faults.push_back(format("\"{}\" was put away unmerged", name));
        if (taken) merged.push_back(name);
    }
    return merged;
}

}  // namespace

void tryMergeThatCannotPutAway(const Places& places, std::mt19937& random, Findings& found) {
    os::FileSystem files = drivesAt(places.work);
    const maintenance::MergeFolders folders;
    files.makeFolder(folders.incoming);
    std::map<std::string, std::string> sent;
    // Two to five archives, each for a customer of its own: LOJA1.ZIP holds CLIENTE 0, LOJA2.ZIP
    // CLIENTE 1.
    const int count = 2 + static_cast<int>(random() % 4);
    for (int archive = 0; archive < count; ++archive) {
        sent.emplace(format("LOJA{}.ZIP", archive + 1), format("CLIENTE {}", archive));
    }
    for (const auto& [name, customer] : sent) sendArchive(files, folders.incoming, name, customer);
    const fs::path incoming = files.nativePath(folders.incoming);
    std::map<std::string, std::string> bytes;
    for (const auto& [name, customer] : sent) bytes[name] = contentsOf(incoming / name);

    static constexpr std::array failings{Failing::plainFile, Failing::readOnly, Failing::full, Failing::stuck,
                                         Failing::once};
    static constexpr std::array failingNames{"plainfile", "readonly", "full", "stuck", "once"};
    const std::size_t drawn = random() % failings.size();
    const Failing failing = failings.at(drawn);
    if (failing == Failing::plainFile) {
        files.write(folders.merged, "a file where the folder should be");
    } else {
        files.makeFolder(folders.merged);
        // Half the time the first archive's name is already taken, so putting it away must not
        // cost the earlier file.
        if (random() % 2 == 0) files.write(folders.merged / "LOJA1.ZIP", "an archive of an earlier run");
    }
    // Drawn whatever the failing, though only stuck uses it. The paths are made absolute to
    // compare equal to those of the changes; an empty list refuses nothing.
    std::vector<os::Path> stuck;
    for (const auto& [name, customer] : sent) {
        if (random() % 2 == 0) stuck.push_back(files.absolute(folders.incoming / name));
    }
    const std::uint64_t archiveSize = bytes.begin()->second.size();
    // For once, one of the first 12 changes. Otherwise from 0 bytes to the size of all archives,
    // taking the first one's size for each: three of 1000 bytes give 0 to 3000.
    const std::uint64_t room = failing == Failing::once ? 1 + random() % 12 : random() % (archiveSize * count + 1);
    const auto mergedNow = [&] {
        return files.isFolder(folders.merged) ? printsUnder(files.nativePath(folders.merged)) : Prints{};
    };
    const Prints mergedBefore = mergedNow();
    const Prints before = printsUnder(places.work);

    std::vector<std::string> shown;
    os::FileSystem failingFiles = files;
    failingFiles.setHook(std::make_shared<FailingDisk>(failing, folders, room, stuck));
    maintenance::mergeInstallations(failingFiles, folders, [&](const std::string& line) { shown.push_back(line); });
    const std::vector<std::string> first = judgeEach(incoming, sent, bytes, mergedBefore, mergedNow(),
                                                     centralCustomers(files, folders.central), shown, found.faults);
    // Gives outcomes such as full.some, when one archive of three was merged before the room ran
    // out.
    const char* taken = first.empty() ? "none" : first.size() == sent.size() ? "all" : "some";
    found.outcomes.push_back(format("{}.{}", failingNames.at(drawn), taken));
    judgeOthers(before, printsUnder(places.work),
                {placeOf(files, places.work, folders.central), placeOf(files, places.work, folders.incoming),
                 placeOf(files, places.work, folders.merged)},
                found.faults);

    // On a sound disk the next run merges exactly those that the first kept, and a third merges nothing.
    if (failing == Failing::plainFile) files.remove(folders.merged);
    // If four were sent and the first run took one, this must merge three: more would be a second
    // merge of the same archive, fewer one left behind.
    const int second = maintenance::mergeInstallations(files, folders, [](const std::string&) {});
    if (second != static_cast<int>(sent.size() - first.size())) {
        found.faults.push_back(
            format("the run on a sound disk merged {} of the {} kept", second, sent.size() - first.size()));
    }
    const std::vector<std::string> customers = centralCustomers(files, folders.central);
    for (const auto& [name, customer] : sent) {
        // Twice would mean that a run that failed halfway had entered the customer and the next
        // entered it again.
        if (std::ranges::count(customers, customer) != 1) {
            found.faults.push_back(format("\"{}\" is not in the central table once", name));
        }
        if (fs::exists(fs::symlink_status(incoming / name))) found.faults.push_back(format("\"{}\" stayed", name));
    }
    if (maintenance::mergeInstallations(files, folders, [](const std::string&) {}) != 0) {
        found.faults.push_back("a third run merged again");
    }
}

namespace {

/// A name that Windows gives no file: a device that early versions left out, as it is or with a blank or an
/// extension, or a name with a character that no Windows name holds.
std::string nameWindowsGivesNone(std::mt19937& random) {
    static constexpr std::array devices{"CONIN$", "CONOUT$", "CLOCK$"};
    static constexpr std::string_view refused = "*?\"<>|\t\x01";
    if (random() % 2 == 0) {
        // The two endings are drawn apart, so conin$, CONIN$.txt and a name with both are all
        // possible.
        std::string name = randomCase(pick(devices, random), random);
        if (random() % 3 == 0) name += " ";
        if (random() % 3 == 0) name += ".txt";
        return name;
    }
    std::string name = "LOJA";
    // The place runs from before the first letter to after the last, as in ?LOJA, LO?JA and LOJA?.
    name.insert(random() % (name.size() + 1), 1, refused[random() % refused.size()]);
    return name;
}

/// The PDF dialog's writing under the name typed, as the user sees it: answers whether it wrote, and the messages.
std::pair<bool, std::vector<std::string>> savePdfAs(const os::FileSystem& files, const std::string& typed) {
    forms::Desktop desktop;
    forms::Autopilot pilot{desktop};
    bool saved = false;
    std::vector<std::string> messages;
    // saved is set inside the pilot's run, so it is read only after stop.
    pilot.start([&] { saved = print::savePdf(desktop, files, typed, "%PDF-1.4\n%%EOF\n"); });
    // Enter answers whatever is on top, and a message is kept before it is dismissed. Ten steps
    // bound the loop should the dialog keep asking for another name.
    for (int step = 0; pilot.running() && step < 10; ++step) {
        const forms::Snapshot top = pilot.snapshot();
        if (top.kind == forms::Snapshot::Kind::message) messages.push_back(top.message);
        pilot.press({forms::Key::enter});
    }
    pilot.stop();
    return {saved, messages};
}

}  // namespace

void tryNamesWindowsGivesNone(const Places& places, std::mt19937& random, Findings& found) {
    const os::FileSystem files = drivesAt(places.work);
    const maintenance::MergeFolders folders;
    files.makeFolder(folders.incoming);
    files.makeFolder(folders.merged);
    std::map<std::string, std::string> sent{{"LOJA1.ZIP", "CLIENTE 0"}};
    for (int archive = 1; archive <= 3; ++archive) {
        // A name drawn twice is sent once, as emplace keeps the first, so there are one to three
        // such archives beside LOJA1.ZIP.
        sent.emplace(nameWindowsGivesNone(random) + pick(std::array{".ZIP", ".zip"}, random),
                     format("CLIENTE {}", archive));
    }
    for (const auto& [name, customer] : sent) sendArchive(files, folders.incoming, name, customer);
    const fs::path incoming = files.nativePath(folders.incoming);
    std::map<std::string, std::string> bytes;
    for (const auto& [name, customer] : sent) bytes[name] = contentsOf(incoming / name);
    const Prints mergedBefore = printsUnder(files.nativePath(folders.merged));
    const os::Path reports{"C:\\RELATORIOS"};
    files.makeFolder(reports);
    // The copy and rename roads below need a source that exists; without it they would fail for
    // that and not for the name.
    files.write(reports / "rel.pdf", "an earlier report");
    const Prints before = printsUnder(places.work);

    std::vector<std::string> shown;
    maintenance::mergeInstallations(files, folders, [&](const std::string& line) { shown.push_back(line); });
    const std::vector<std::string> merged =
        judgeEach(incoming, sent, bytes, mergedBefore, printsUnder(files.nativePath(folders.merged)),
                  centralCustomers(files, folders.central), shown, found.faults);
    if (merged != std::vector<std::string>{"LOJA1.ZIP"}) {
        found.faults.push_back(format("the merge took {} archives, not only LOJA1.ZIP", merged.size()));
    }

    // Typed whole, as a user types a path: every road that makes a file or a folder refuses the name.
    const std::string name = nameWindowsGivesNone(random);
    // The name stands either as a folder on the way, CONIN$\r.pdf, or as the start of the file's
    // own, CONIN$.pdf.
    const std::string typed = reports.text() + '\\' + name + (random() % 2 == 0 ? "\\r.pdf" : ".pdf");
    const auto [saved, messages] = savePdfAs(files, typed);
    if (saved || messages.empty()) found.faults.push_back(format("the PDF dialog wrote \"{}\" without a word", typed));
    const os::Path path{typed};
    const std::array<std::pair<const char*, std::function<void()>>, 5> roads{{
        {"write", [&] { files.write(path, "x"); }},
        {"replace", [&] { files.replace(path, "x"); }},
        {"copy", [&] { files.copy(reports / "rel.pdf", path); }},
        {"rename", [&] { files.rename(reports / "rel.pdf", path); }},
        {"folder", [&] { files.makeFolder(path); }},
    }};
    for (const auto& [road, make] : roads) {
        // Each road must throw; one that returns has accepted the name.
        if (attempt(make)) found.faults.push_back(format("{} made \"{}\"", road, typed));
    }
    // Sorts by the last name drawn, the one typed, with the same characters as
    // nameWindowsGivesNone draws from.
    found.outcomes.emplace_back(name.find_first_of("*?\"<>|\t\x01") == std::string::npos ? "device" : "character");
    judgeOthers(before, printsUnder(places.work),
                {placeOf(files, places.work, folders.central), placeOf(files, places.work, folders.incoming)},
                found.faults);
    judgeNew(before, printsUnder(places.work),
             {placeOf(files, places.work, folders.central), placeOf(files, places.work, folders.incoming),
              placeOf(files, places.work, folders.merged)},
             found.faults);
    // Looks for the bare name, which the folder form of the typed path would make.
    if (fs::exists(fs::path{files.nativePath(reports)} / name)) {
        found.faults.push_back(format("a folder or file \"{}\" was made", name));
    }
}

}  // namespace orvak::soak::names
