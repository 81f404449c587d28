#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/base/result.h"

namespace orvak::odbc {

struct DataSource {
    std::string name;
    std::string user;
    std::string password;
};

/// A column's or a parameter's value as text, UTF-8, or nothing for NULL. Numbers read as "12.50", dates as
/// "2024-01-31".
using Cell = std::optional<std::string>;

/// What a query gave: its column names, as the database spells them, and its rows.
struct Answer {
    std::vector<std::string> columns;
    std::vector<std::vector<Cell>> rows;

    /// The place of a column, without letter case; -1 when there is none.
    int columnOf(std::string_view name) const;
};

class Connection;

/// A statement prepared once and run with many sets of parameters, which are sent apart from its text.
class Statement {
public:
    Result<void> run(std::span<const Cell> parameters);

private:
    friend class Connection;
    Statement(std::shared_ptr<void> link, std::shared_ptr<void> handle, std::string secret);

    std::shared_ptr<void> link_;
    std::shared_ptr<void> handle_;
    std::string secret_;
};

/// A connection to a database through its ODBC driver, closed with the object.
///
/// A failure is `connectionFailed`. Its message is the driver's first diagnosis: text, SQL state and the database's own
/// number, one a line. The password never appears in it.
class Connection {
public:
    static Result<Connection> open(const DataSource& source);
    /// From a connection string of keywords and values: "DRIVER={...};Server=...;PWD=...".
    static Result<Connection> connect(const std::string& connectionString);

    /// Runs a statement, and drops any rows that it gives.
    Result<void> execute(const std::string& statement);
    Result<void> execute(const std::string& statement, std::span<const Cell> parameters);
    /// Every row that the statement gives; `?` in its text stand for the parameters, in order.
    Result<Answer> query(const std::string& statement, std::span<const Cell> parameters = {});
    Result<Statement> prepare(const std::string& statement);

    /// Until `commit` or `rollback`, nothing that is written here is seen by others, and a lost connection undoes it.
    Result<void> begin();
    Result<void> commit();
    Result<void> rollback();

private:
    Connection() = default;
    Result<void> setAutocommit(bool on);

    std::shared_ptr<void> environment_;
    std::shared_ptr<void> link_;
    std::string secret_;  ///< The password, to keep it out of the diagnoses.
};

/// The value that a connection string gives a keyword, without letter case; empty when it gives none. A value in
/// braces comes without them, each doubled closing brace as one.
std::string keywordValue(std::string_view connectionString, std::string_view keyword);
/// The string with the value of every password keyword (PWD, PASSWORD) replaced by asterisks, for showing it.
std::string maskedPassword(std::string_view connectionString);

}  // namespace orvak::odbc
