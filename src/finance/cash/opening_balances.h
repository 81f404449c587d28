#pragma once

#include <optional>
#include <string>

#include "common/station/station.h"
#include "platform/base/date.h"
#include "platform/base/result.h"
#include "platform/os/file_system.h"

// A product's balance is the sum of its movements. When old movements are archived out of `entra` and `saida` into
// `ENTRAE` and `SAIDAS`, an opening-balance line ("ENCE") per product keeps what they came to.
namespace orvak::common {
class SecuredTables;
}

namespace orvak::finance {

/// Where the archives were just written, and whose lines they hold.
struct OpeningBalanceJob {
    os::FileSystem files;
    /// Holds `estoque`, `saida` and the archives `ENTRAE` and `SAIDAS`.
    os::Path folder;
    /// The company whose lines are renewed; nothing renews every company whose products are in the folder.
    std::optional<std::string> company;
    /// `mdata`: the archive's limit date, which the lines carry.
    Date limit;
};

/// `at_sal_E`: replaces the opening-balance lines of the job's companies by the net of their archived movements. It
/// needs exclusive use of `saida`; the store closing and the movement purge run it right after archiving. Refuses,
/// having held and written nothing, where the folder lacks either archive.
Result<void> renewOpeningBalances(const OpeningBalanceJob& job);
/// As above, in tables that a longer job has secured already, `saida` among them.
void renewOpeningBalances(const OpeningBalanceJob& job, common::SecuredTables& tables);

/// `at_zera`: after two confirmations, brings the balances of the company's products to zero by one zeroing line
/// ("ZERA") each, and forgets the snapshots of the last store closing.
void zeroProductStock(common::Station& station);

}  // namespace orvak::finance
