/*
 * Finds the connection strings kept in the local tables and settings and opens the remote database
 * with them. The strings are passed around as stored; `answers` and `inOneTransaction` both go
 * through `connectionToOpen`, which reveals the password first and then swaps the driver name.
 * Failures are shown to the user here, and the callers of those two get only a bool.
 */
#include "remote/link.h"

#include "common/settings/sealed_settings.h"
#include "data/tables/conect.h"
#include "data/tables/config.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"

namespace orvak::remote {
namespace {

constexpr std::string_view oldDriver = "MySQL ODBC 3.51 Driver";

/// Where the DRIVER keyword of the string begins.
std::size_t driverEntry(const std::string& connection) {
    const std::string capitals = upper(connection);
    for (std::size_t at = capitals.find("DRIVER"); at != std::string::npos; at = capitals.find("DRIVER", at + 1)) {
        const std::size_t equals = capitals.find_first_not_of(' ', at + 6);
        // The word counts only as a keyword: first in the string or after a semicolon, blanks
        // aside, and followed by an equals sign. In `Pwd=MySQL ODBC 3.51 Driver;driver = {...}`
        // the first hit follows the 1 of 3.51 and is passed over; the second is taken.
        const bool startsEntry = at == 0 || capitals.find_last_not_of(' ', at - 1) == std::string::npos ||
                                 capitals[capitals.find_last_not_of(' ', at - 1)] == ';';
        if (startsEntry && equals != std::string::npos && capitals[equals] == '=') return at;
    }
    return 0;
}

}  // namespace

std::string copyDatabase(const common::Station& station) {
    return trim(station.config()[data::config::conexao]);
}

std::string customerBase(const common::Station& station) {
    const tables::TableFile file = station.file(data::conect::table);
    if (!file.exists()) return {};
    return trim(file.open().firstOrBlank()[data::conect::conexao]);
}

std::string titlesDatabase(const common::Station& station) {
    return trim(station.setting("remoto.titulos"));
}

std::string withInstalledDriver(const common::Station& station, std::string_view connection) {
    const std::string installed = trim(station.setting("remoto.driver"));
    if (installed.empty()) return std::string{connection};
    const std::string named = odbc::keywordValue(connection, "DRIVER");
    if (!equalIgnoringCase(named, oldDriver)) return std::string{connection};
    // Only in the driver's own entry: a password that holds the same text stays as it is.
    std::string changed{connection};
    // `named` comes without its braces, so the search from the entry onwards hits the text inside
    // them and the braces stay around the new name.
    changed.replace(changed.find(named, driverEntry(changed)), named.size(), installed);
    return changed;
}

std::string shownConnection(std::string_view connection) {
    return odbc::maskedPassword(connection);
}

namespace {

/// The string as the server is given it: its driver the installed one, its password opened only now.
std::string connectionToOpen(const common::Station& station, std::string_view connection) {
    return withInstalledDriver(station, common::revealConnection(station.files(), connection));
}

}  // namespace

bool answers(const common::Station& station, const std::string& connection) {
    if (odbc::Connection::connect(connectionToOpen(station, connection))) return true;
    station.desktop().message(std::string{noConnectionMessage}, {.title = "Atencao", .icon = forms::Icon::warning});
    return false;
}

bool inOneTransaction(const common::Station& station, const std::string& connection, const Work& work,
                      std::string_view failure) {
    Result<odbc::Connection> link = odbc::Connection::connect(connectionToOpen(station, connection));
    Result<void> done = link ? link->begin() : Result<void>{link.error()};
    // Each step runs only if the one before succeeded, so `link` is not used as a connection
    // unless it opened.
    if (done) done = work(*link);
    if (done) done = link->commit();
    // The rollback's own result is dropped so that `done` keeps the first failure.
    if (!done && link) (void)link->rollback();
    if (!done) station.tell(failure, "");
    return done.ok();
}

}  // namespace orvak::remote
