#pragma once

#include <string>

namespace orvak::support {

/// A MariaDB server of the test's own, on a socket in a temporary folder, with the database `web` and the tables of
/// resources/remote. The account is `loja`, whose password is `password()`. Stopped and removed with the object.
class MariaDbServer {
public:
    MariaDbServer();
    MariaDbServer(const MariaDbServer&) = delete;
    MariaDbServer& operator=(const MariaDbServer&) = delete;
    ~MariaDbServer();

    /// Whether this machine has the server at all; the tests skip themselves without it, but not under CI.
    static bool installed();

    /// As the installations keep it, naming the driver as the settings of old installations do.
    std::string connectionString() const;
    static std::string password() { return "S3gr3do!"; }
    /// The ODBC driver that this machine has in place of the one that the string names.
    static std::string driver() { return "MariaDB Unicode"; }

    /// Kills the server at once, as a power cut would; `start` brings it back with what it had committed.
    void kill();
    void start();

    /// Runs statements as the database's owner, and answers what they print, tab-separated, one row a line.
    std::string sql(const std::string& statements) const;

private:
    void waitUntilReady() const;
    std::string runAsOwner(const std::string& statements, const std::string& database) const;

    std::string folder_;
    int process_ = 0;
};

}  // namespace orvak::support
