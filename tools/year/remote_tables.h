#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"
#include "remote/column_map.h"

namespace orvak::support {
class MariaDbServer;
}

// Whether a table of the remote database holds what the local table holds, row by row, on the columns that travel.
namespace orvak::year {

/// A local table as a copy writes it into the remote database: every row, on the columns of its map.
struct CopiedTable {
    const tables::TableDef& local;
    std::string remote;
    remote::ColumnMap columns;
    /// The column whose value tells the rows apart, as the copy finds them.
    std::string key;
};

/// The tables that the year's copies write: the receivables, each whole month at the support console.
std::vector<CopiedTable> copiedTables();

/// The remote tables that no copy of the year writes, which must stay empty.
std::vector<std::string> untouchedTables();

/// Holds the remote rows of `table` against the local ones of the station, as the database's own client reads them:
/// a line for each local row that the database lacks, each it holds too many, and each column that differs. Counts
/// the local rows compared in `rows`.
std::vector<std::string> remoteTableFaults(const common::Station& station, const support::MariaDbServer& server,
                                           const CopiedTable& table, long long& rows);

/// A line for each of the tables that holds a row.
std::vector<std::string> untouchedTableFaults(const support::MariaDbServer& server,
                                              const std::vector<std::string>& tables);

}  // namespace orvak::year
