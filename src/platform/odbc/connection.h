#pragma once

#include <memory>
#include <string>

#include "platform/base/result.h"

namespace orvak::odbc {

struct DataSource {
    std::string name;
    std::string user;
    std::string password;
};

/// A connection to a database through its ODBC driver, closed with the object.
///
/// A failure is `connectionFailed`. Its message is the driver's first diagnosis: text, SQL state and the database's own
/// number, one a line.
class Connection {
public:
    static Result<Connection> open(const DataSource& source);

    /// Runs a statement, and drops any rows that it gives.
    Result<void> execute(const std::string& statement);

private:
    Connection() = default;

    std::shared_ptr<void> environment_;
    std::shared_ptr<void> link_;
};

}  // namespace orvak::odbc
