#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/station/station.h"
#include "platform/odbc/connection.h"

// How every copy reaches the remote database, and what it tells the user when it cannot.
namespace orvak::remote {

inline constexpr std::string_view noConnectionMessage = "Nao foi possivel conectar-se ao Banco de Dados!";
inline constexpr std::string_view writeFailedMessage = "ERROR AO GRAVAR NO BANCO DE DADOS ";
inline constexpr std::string_view fetchFailedMessage = "ERROR AO BUSCAR DADOS DO BANCO ";

/// `conexao` of `config`: the remote copy database.
std::string copyDatabase(const common::Station& station);
/// `conexao` of `conect`: the customer base shared by a head office and its branches.
std::string customerBase(const common::Station& station);
/// The database of the whole receivables copy, a setting of its own.
std::string titlesDatabase(const common::Station& station);

/// The string with the driver that the old installations name replaced by the one that this machine has.
std::string withInstalledDriver(const common::Station& station, std::string_view connection);
/// For showing: the password as asterisks.
std::string shownConnection(std::string_view connection);

/// The connection test: opens a connection and closes it at once. Tells the user when it cannot.
[[nodiscard]] bool answers(const common::Station& station, const std::string& connection);

/// Runs `work` in one transaction on a connection of its own: true once the remote database holds all of it. A
/// failure of the connection or of any statement writes nothing, and is told with `failure`.
using Work = std::function<Result<void>(odbc::Connection& link)>;
[[nodiscard]] bool inOneTransaction(const common::Station& station, const std::string& connection, const Work& work,
                                    std::string_view failure = writeFailedMessage);

}  // namespace orvak::remote
