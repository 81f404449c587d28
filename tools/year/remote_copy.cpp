/*
 * Starts a database server for the year, names it in the installation's settings, has the support
 * console copy the receivables there, and compares both sides. The settings are written on
 * construction, before copyTitles starts the program. Without an installed server server_ stays
 * null, and both methods answer with a line that says so.
 */
#include "year/remote_copy.h"

#include <algorithm>
#include <iterator>

#include "common/settings/installation_settings.h"
#include "demo/installation.h"
#include "drive/cashier.h"
#include "soak/inspection.h"
#include "support/basics/mariadb_server.h"
#include "year/remote_tables.h"
#include "year/steps.h"

namespace orvak::year {
namespace {

constexpr int morningHour = 8;
/// What the console prints when the whole copy stands.
constexpr char copied[] = "GRAVAREC: .T.";

}  // namespace

RemoteCopy::RemoteCopy(const std::string& root) : root_{root} {
    // The settings are left alone then, and the object can still be used: its methods report the
    // lack.
    if (!support::MariaDbServer::installed()) return;
    server_ = std::make_unique<support::MariaDbServer>();
    const os::FileSystem files = soak::drivesAt(root);
    common::writeSetting(files, "remoto.driver", support::MariaDbServer::driver());
    common::writeSetting(files, "remoto.titulos", server_->connectionString());
}

// Defined here because the header only declares MariaDbServer, and unique_ptr needs the complete
// type to delete it.
RemoteCopy::~RemoteCopy() = default;

std::vector<std::string> RemoteCopy::copyTitles(drive::Cashier& cashier, Date day) const {
    if (!server_) return {"no MariaDB server is installed for the remote copy: run scripts/install-packages"};
    cashier.clock().set({day, morningHour});
    cashier.start();
    cashier.logIn(demo::userPassword);
    openConsole(cashier);
    cashier.timedKeys("do gravarec\n");
    // Read while the console is still open; it is closed before the result is judged, and so after
    // a failed copy too.
    const bool done = cashier.pilot().snapshot().shows(copied);
    closeConsole(cashier);
    if (!done) return {"the copy of the receivables at the console failed"};
    return {};
}

std::vector<std::string> RemoteCopy::faults(long long& titles) const {
    if (!server_) return {"no MariaDB server is installed for the remote copy"};
    soak::Inspection inspection{root_};
    std::vector<std::string> found;
    // Each table adds its rows to `titles`, which is not reset here, so the caller's starting
    // value counts.
    for (const CopiedTable& table : copiedTables()) {
        std::ranges::move(remoteTableFaults(inspection.station(), *server_, table, titles), std::back_inserter(found));
    }
    std::ranges::move(untouchedTableFaults(*server_, untouchedTables()), std::back_inserter(found));
    return found;
}

}  // namespace orvak::year
