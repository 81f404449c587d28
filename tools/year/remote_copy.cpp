#include "year/remote_copy.h"

#include <algorithm>

#include "common/settings/installation_settings.h"
#include "data/tables/receber.h"
#include "demo/installation.h"
#include "drive/cashier.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "soak/inspection.h"
#include "support/basics/mariadb_server.h"
#include "year/steps.h"

namespace orvak::year {
namespace {

namespace receber = data::receber;

constexpr int morningHour = 8;
/// What the console prints when the whole copy stands.
constexpr char copied[] = "GRAVAREC: .T.";

/// What tells a title apart, as the remote database prints it: number, party, type and value.
std::string titleLine(const std::string& number, const std::string& party, const std::string& type,
                      const std::string& value) {
    return format("{}|{}|{}|{}", trim(number), trim(party), trim(type), value);
}

std::vector<std::string> localTitles(const common::Station& station) {
    std::vector<std::string> titles;
    for (const tables::Row& title : station.open(receber::table).rows()) {
        titles.push_back(titleLine(title[receber::numero], title[receber::codigo], title[receber::tipo],
                                   Decimal{title[receber::valor]}.toString(2)));
    }
    std::ranges::sort(titles);
    return titles;
}

/// A column as the database's client prints it in batch mode, with a backslash before each backslash, tab and
/// line break that the value holds.
std::string unescaped(std::string_view column) {
    std::string value;
    for (std::size_t at = 0; at < column.size(); ++at) {
        if (column[at] != '\\' || at + 1 == column.size()) {
            value += column[at];
            continue;
        }
        const char next = column[++at];
        if (next == 't') {
            value += '\t';
        } else if (next == 'n') {
            value += '\n';
        } else {
            value += next;
        }
    }
    return value;
}

std::vector<std::string> remoteTitles(const support::MariaDbServer& server) {
    std::vector<std::string> titles;
    for (const std::string& line : splitLines(server.sql("SELECT numero, codigo, tipo, valor FROM receber;"))) {
        const std::vector<std::string> columns = split(line, '\t');
        if (columns.size() != 4) continue;
        titles.push_back(titleLine(unescaped(columns[0]), unescaped(columns[1]), unescaped(columns[2]), columns[3]));
    }
    std::ranges::sort(titles);
    return titles;
}

}  // namespace

RemoteCopy::RemoteCopy(const std::string& root) : root_{root} {
    if (!support::MariaDbServer::installed()) return;
    server_ = std::make_unique<support::MariaDbServer>();
    const os::FileSystem files = soak::drivesAt(root);
    common::writeSetting(files, "remoto.driver", support::MariaDbServer::driver());
    common::writeSetting(files, "remoto.titulos", server_->connectionString());
}

RemoteCopy::~RemoteCopy() = default;

std::vector<std::string> RemoteCopy::copyTitles(drive::Cashier& cashier, Date day) const {
    if (!server_) return {"no MariaDB server is installed for the remote copy: run scripts/install-packages"};
    cashier.clock().set({day, morningHour});
    cashier.start();
    cashier.logIn(demo::userPassword);
    openConsole(cashier);
    cashier.timedKeys("do gravarec\n");
    const bool done = cashier.pilot().snapshot().shows(copied);
    closeConsole(cashier);
    if (!done) return {"the copy of the receivables at the console failed"};
    return {};
}

std::vector<std::string> RemoteCopy::faults(long long& titles) const {
    if (!server_) return {"no MariaDB server is installed for the remote copy"};
    soak::Inspection inspection{root_};
    const std::vector<std::string> local = localTitles(inspection.station());
    const std::vector<std::string> remote = remoteTitles(*server_);
    titles = static_cast<long long>(local.size());
    std::vector<std::string> found;
    std::vector<std::string> missing;
    std::ranges::set_difference(local, remote, std::back_inserter(missing));
    found.reserve(missing.size());
    for (const std::string& title : missing) found.push_back("the remote database lacks the title " + title);
    std::vector<std::string> extra;
    std::ranges::set_difference(remote, local, std::back_inserter(extra));
    for (const std::string& title : extra) found.push_back("the remote database holds the title " + title + " too");
    return found;
}

}  // namespace orvak::year
