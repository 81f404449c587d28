/*
 * Measures how a sale survives a disk that fills or a network folder that vanishes partway
 * through. A pristine installation is built once and its stored rows noted; a trial sale then
 * counts the writes that can be struck. Each round copies the installation afresh, runs one
 * faulted sale in a child process and reads back what the child wrote to the outcome file, the
 * only channel between them besides its exit. The parent then puts the network folder back,
 * restarts the program on the damaged copy and compares its rows with those noted, before the
 * tally decides whether the copy is kept.
 */
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "common/reindex/reindex.h"
#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/children.h"
#include "soak/inspection.h"
#include "soak/rounds.h"
#include "soak/scenario.h"
#include "soak/terminal.h"
#include "support/basics/disk_faults.h"

namespace orvak::soak {
namespace {

namespace fs = std::filesystem;

/// The tables whose rows a fault may not take away.
const std::array<const tables::TableDef*, 3> keptTables{&data::notasaid::table, &data::saida::table,
                                                        &data::receber::table};
/// Terminal sales made before the network goes.
constexpr int salesBefore = 3;

// The target goes first because a recursive copy without an overwrite option fails on files
// already there. A missing target is no error, which matters after a failed round has renamed the
// work folder away.
void copyFresh(const std::string& from, const std::string& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

/// Every row of those tables, as stored, in order.
std::vector<std::string> storedRows(const std::string& root) {
    Inspection inspection{root};
    std::vector<std::string> rows;
    for (const tables::TableDef* table : keptTables) {
        for (const tables::Row& row : inspection.station().open(*table).rows()) {
            // The row number is part of the text, so a row that survives under another number
            // counts as lost.
            std::string text = format("{} {}", table->name, row.number());
            for (const tables::FieldSpec& field : table->fields) text += "|" + row.value(field).text();
            rows.push_back(std::move(text));
        }
    }
    // `judge` looks rows up by binary search, which needs this order.
    std::ranges::sort(rows);
    return rows;
}

/// After the fault: the disk is healthy again, the program starts anew, and the rows stored before are all there.
std::vector<std::string> judge(const std::string& root, const std::vector<std::string>& before) {
    std::vector<std::string> found;
    const Ending restarted = inChild([&] {
        drive::Cashier cashier{root};
        static_cast<void>(restart(cashier, root));
    });
    if (restarted.killed || restarted.code != 0) found.emplace_back("the program did not start again");

    const std::vector<std::string> after = storedRows(root);
    // Only the earlier rows are looked for; rows that the interrupted sale added are not faults
    // here.
    for (const std::string& row : before) {
        if (!std::ranges::binary_search(after, row)) found.push_back("lost or changed: " + row.substr(0, 60));
    }
    Inspection inspection{root};
    if (!common::reindex(inspection.station())) inspection.faults.push_back("the reindex did not run");
    inspection.checkTables();
    inspection.checkBalances();
    found.insert(found.end(), inspection.faults.begin(), inspection.faults.end());
    return found;
}

/// What the child saw, one word first: `message`, `carried-on`, `unstruck` or `stuck`.
std::string readOutcome(const std::string& file) {
    // Stays empty when the child died before writing; the death itself is then reported from its
    // ending.
    std::string outcome;
    std::ifstream in{file};
    std::getline(in, outcome);
    return outcome;
}

/// The disk fills at the `point`th write of a sale at the counter that makes a file grow; none fills it without one.
void fillDisk(const std::string& root, std::size_t point, const std::string& outcome) {
    os::FileSystem files = drivesAt(root);
    // Copied before the faults are installed, so the cashier gets one file system from before them
    // and one with them.
    const os::FileSystem peerFiles = files;
    const auto faults = support::DiskFaults::install(files);
    // Point 0 arms nothing, which makes the trial run that counts the growing writes.
    if (point > 0) faults->strike(support::DiskFault::diskFull, point);
    drive::Cashier cashier{files, peerFiles};
    Journal journal{root + "/../journal"};
    // Written through the standard library and not through `files`, so the full disk does not stop
    // the report.
    std::ofstream out{outcome};
    try {
        sell(cashier, journal);
        out << (faults->struck() ? "carried-on" : "unstruck") << ' ' << faults->growths() << '\n';
    } catch (const forms::AutopilotError&) {
        // A message box, or the error handler's window.
        const forms::Snapshot top = cashier.pilot().snapshot();
        const bool tells = top.kind == forms::Snapshot::Kind::message || top.id == "erro";
        out << (tells ? "message " + top.message : "stuck") << '\n';
        // Goes from the second line on, which `readOutcome` leaves unread.
        out << top.describe();
    }
}

/// Takes the network folder away at the `point`th change from when it is armed, as an unplugged cable would: from
/// then on nothing opens there, and every change there fails, to files already open too.
class VanishingFolder : public os::DiskHook {
public:
    VanishingFolder(os::Path folder, std::string native, std::string aside)
        : folder_{std::move(folder)}, native_{std::move(native)}, aside_{std::move(aside)} {}

    void arm(std::size_t point) { countdown_ = point; }
    bool struck() const { return struck_; }

    std::size_t admit(const os::DiskChange& change) override {
        // Zero means disarmed, so changes before `arm` pass and the rename happens only once.
        // After `arm(3)` two changes pass and the third takes the folder away.
        if (countdown_ > 0 && --countdown_ == 0) {
            fs::rename(native_, aside_);
            struck_ = true;
        }
        // The rename alone would not stop writes to files already open, which follow the moved
        // folder. The striking change is itself refused if it lies directly in that folder, and
        // passes if it lies elsewhere.
        if (struck_ && change.path.parent() == folder_) {
            throw Error{ErrorNumber::writeFailed, "Erro de gravação: " + change.path.text()};
        }
        return change.size;
    }

private:
    os::Path folder_;
    std::string native_;
    std::string aside_;
    std::size_t countdown_ = 0;
    bool struck_ = false;
};

void loseNetwork(const std::string& root, std::size_t point, const std::string& aside, const std::string& outcome) {
    os::FileSystem files = drivesAt(root);
    Terminal terminal{files, 2};
    const os::Path network = terminal.station().folders().network;
    const auto hook = std::make_shared<VanishingFolder>(network, files.nativePath(network), aside);
    files.setHook(hook);
    // Made after the hook is set; the first terminal served to learn where the network folder is.
    Terminal hooked{files, 2};

    std::mt19937 random{static_cast<unsigned>(point)};
    Sold sold;
    for (int sale = 0; sale < salesBefore; ++sale) sellOne(hooked.station(), random, sold);
    // Armed after the earlier sales, so point 5 is the fifth change counted from the start of the
    // next sale.
    hook->arm(point);
    std::ofstream out{outcome};
    try {
        sellOne(hooked.station(), random, sold);
        out << (hook->struck() ? "carried-on" : "unstruck") << '\n';
    } catch (const Error& error) {
        out << "message " << error.what() << '\n';
    } catch (const std::exception& error) {
        out << "stuck " << error.what() << '\n';
    }
}

struct Tally {
    Counts counts;
    void add(const std::string& kind, const std::string& outcome, const std::vector<std::string>& found,
             const std::string& kept) {
        ++counts[kind + "_points"];
        const std::string word = outcome.substr(0, outcome.find(' '));
        if (word == "message") ++counts[kind + "_messages"];
        if (word == "unstruck") ++counts[kind + "_unstruck"];
        if (word == "carried-on") {
            // Not wrong in itself: the last writes may not need the folder that went.
            ++counts[kind + "_carried_on"];
            std::cerr << kind << ": the sale went on after the fault (" << kept << ")\n";
        }
        // A round adds at most one fault, however many findings it has. Going on after the fault
        // is none unless `judge` found something.
        if (word != "stuck" && found.empty()) return;
        ++counts["faults.faults"];
        std::cerr << kind << ": " << outcome << " (kept in " << kept << ")\n";
        for (const std::string& line : found) std::cerr << "  " << line << '\n';
    }
};

}  // namespace

Counts faultRound(const std::string& folder, int points, unsigned seed) {
    const std::string pristine = folder + "/pristine";
    const std::string work = folder + "/work";
    const std::string outcome = folder + "/outcome";
    // A sale stored before any fault.
    installWithASale(pristine, folder + "/journal");
    addStock(Inspection{pristine}.station());
    const std::vector<std::string> before = storedRows(pristine);
    copyFresh(pristine, work);
    if (inChild([&] { fillDisk(work, 0, outcome); }).code != 0) throw std::runtime_error{"a sale failed"};
    // "unstruck " is nine characters long, so "unstruck 57" gives 57.
    const auto growingWrites = static_cast<std::size_t>(leadingInteger(readOutcome(outcome).substr(9)));

    // Entered at zero so that the figure is reported even when no round fails.
    Tally tally{{{"faults.faults", 0}}};
    std::mt19937 random{seed};
    constexpr std::size_t writesOfASale = 150;
    for (int round = 0; round < points; ++round) {
        const bool diskFull = round % 2 == 0;
        // Points start at 1 because 0 disarms: with 40 growing writes the remainder is 0 to 39 and
        // the point 1 to 40. A network point past the sale's last change ends as `unstruck`.
        const std::size_t point = 1 + random() % (diskFull ? growingWrites : writesOfASale);
        copyFresh(pristine, work);
        // Otherwise a child that died early would be judged by the previous round's outcome.
        fs::remove(outcome);
        const std::string aside = folder + "/unplugged";
        const std::string network = drivesAt(work).nativePath(Inspection{work}.station().folders().network);
        const Ending ending = inChild([&] {
            if (diskFull) {
                fillDisk(work, point, outcome);
            } else {
                loseNetwork(work, point, aside, outcome);
            }
        });
        // Must come before `judge`, which restarts the program with the network back. A folder
        // left aside would also be in the way of the next rename.
        if (fs::exists(aside)) fs::rename(aside, network);

        std::vector<std::string> found = judge(work, before);
        if (ending.killed || ending.code != 0) found.emplace_back("the program died");
        const std::string kept = format("{}/failed-{}", folder, round);
        const std::size_t faultsBefore = static_cast<std::size_t>(tally.counts["faults.faults"]);
        tally.add(diskFull ? "faults.disk_full" : "faults.network", readOutcome(outcome), found, kept);
        if (static_cast<std::size_t>(tally.counts["faults.faults"]) > faultsBefore) fs::rename(work, kept);
    }
    return tally.counts;
}

}  // namespace orvak::soak
