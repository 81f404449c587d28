#pragma once

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "common/station/station.h"

namespace orvak::peers {
class Authority;
}

namespace orvak::soak {

/// The drives of an installation under the folder `root` of this computer.
os::FileSystem drivesAt(const std::string& root);

/// Each product that moved has one stock row, whose balance is what entered, less what was sold, plus what came back;
/// a movement of a product without a stock row is a fault. Answers a line for each fault.
std::vector<std::string> balanceFaults(const common::Station& station);
/// Each count that is kept of rows is what its rows give: a lot's balance is what entered with it less what left, and
/// an order line's entered pieces of each size, and what it still lacks, are what its production entries brought in.
/// Answers a line for each fault.
std::vector<std::string> countFaults(const common::Station& station);

/// One installation as a program without screens opens it, to judge what a round left. Each check adds a line to
/// `faults` for each thing that it finds wrong.
class Inspection {
public:
    explicit Inspection(const std::string& root);
    ~Inspection();

    common::Station& station() { return *station_; }

    /// Every table there is opens, and each of its indexes lists the rows that an index built anew lists, in its order.
    /// A table whose files are byte for byte those of the installation under `unchangedSince`, which was sound, is
    /// taken as sound without a look.
    void checkTables(const std::string& unchangedSince = {});
    /// No journal of a posting is left in the company folder once its put-back has run.
    void checkNoJournalLeft();
    /// `balanceFaults`.
    void checkBalances();
    /// `countFaults`.
    void checkCounts();
    /// No NFC-e number belongs to two notes, no NF-e or NFC-e number to two notes' keys, and the counters of both
    /// stand at or above every number that a key bears.
    void checkFiscalNumbers();
    /// Every note that the authority has authorised carries its protocol.
    void checkProtocols(const peers::Authority& authority);
    /// A note that the cashier was shown issued is stored, with the protocol that the authority gave it.
    void checkIssued(const peers::Authority& authority);
    /// At least that many sale lines of each product are stored.
    void checkLines(const std::map<std::string, int>& accepted);

    std::vector<std::string> faults;

private:
    void checkIndexes(const tables::TableFile& file, const tables::Table& table);
    bool isUnchanged(const tables::TableFile& file, const os::FileSystem& since) const;

    os::FileSystem files_;
    SystemClock clock_;
    /// What the work opened for the user, who is not there to read it: no viewer is started.
    std::ostringstream opened_;
    std::unique_ptr<os::Shell> shell_;
    std::unique_ptr<os::Automation> automation_;
    std::unique_ptr<common::Station> station_;
};

}  // namespace orvak::soak
