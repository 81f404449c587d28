#include "remote/link.h"

#include "data/tables/conect.h"
#include "data/tables/config.h"
#include "platform/base/text.h"

namespace orvak::remote {
namespace {

constexpr std::string_view oldDriver = "MySQL ODBC 3.51 Driver";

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
    return replaceAll(connection, named, installed);
}

std::string shownConnection(std::string_view connection) {
    return odbc::maskedPassword(connection);
}

bool answers(const common::Station& station, const std::string& connection) {
    if (odbc::Connection::connect(withInstalledDriver(station, connection))) return true;
    station.tell(noConnectionMessage, "Atencao");
    return false;
}

bool inOneTransaction(const common::Station& station, const std::string& connection, const Work& work,
                      std::string_view failure) {
    Result<odbc::Connection> link = odbc::Connection::connect(withInstalledDriver(station, connection));
    Result<void> done = link ? link->begin() : Result<void>{link.error()};
    if (done) done = work(*link);
    if (done) done = link->commit();
    if (!done && link) (void)link->rollback();
    if (!done) station.tell(failure, "");
    return done.ok();
}

}  // namespace orvak::remote
