#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/date.h"

namespace orvak::drive {
class Cashier;
}
namespace orvak::support {
class MariaDbServer;
}

// The head office's copy of its receivables in a remote database: a MariaDB server of the year's own.
namespace orvak::year {

class RemoteCopy {
public:
    /// Starts the server and names it in the settings of the installation under `root` as the titles' database.
    explicit RemoteCopy(const std::string& root);
    RemoteCopy(const RemoteCopy&) = delete;
    RemoteCopy& operator=(const RemoteCopy&) = delete;
    ~RemoteCopy();

    /// Copies every receivable into the remote database at the support console (`GRAVAREC`), on the morning of `day`.
    /// Answers what went wrong, a line each.
    std::vector<std::string> copyTitles(drive::Cashier& cashier, Date day) const;

    /// Every table that the copies write holds what the local one holds, row by row on the columns that travel, and
    /// the others hold nothing. Answers a line for each that differs, and how many rows it compared in `titles`.
    std::vector<std::string> faults(long long& titles) const;

private:
    std::string root_;
    std::unique_ptr<support::MariaDbServer> server_;
};

}  // namespace orvak::year
