#pragma once

#include <chrono>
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

/// How long a connection may take to be made, and the database to answer a statement: a server whose port takes the
/// connection and then says nothing fails as one that is not there, and a statement that it never answers fails too.
struct TimeLimits {
    std::chrono::seconds connecting{10};
    std::chrono::seconds answering{60};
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
    static Result<Connection> open(const DataSource& source, TimeLimits limits = {});
    /// From a connection string of keywords and values: "DRIVER={...};Server=...;PWD=...". The string's own time
    /// limits, where it gives them, hold over `limits`.
    static Result<Connection> connect(const std::string& connectionString, TimeLimits limits = {});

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
    /// `secret` is the password that the string gives, to be kept out of the diagnoses.
    static Result<Connection> connect(const std::string& connectionString, TimeLimits limits,
                                      const std::string& secret);
    Result<void> setAutocommit(bool on);
    /// A statement whose wait for the database ends at the limit.
    std::shared_ptr<void> newStatement() const;

    std::shared_ptr<void> environment_;
    std::shared_ptr<void> link_;
    std::string secret_;  ///< The password, to keep it out of the diagnoses.
    TimeLimits limits_;
};

/// The value that a connection string gives a keyword, without letter case; empty when it gives none. A value in
/// braces comes without them, each doubled closing brace as one.
std::string keywordValue(std::string_view connectionString, std::string_view keyword);
/// A value as a connection string holds it whole: as it is, or in braces, each closing brace doubled, where a
/// semicolon, a brace or a blank at an end would otherwise cut or change it.
std::string connectionValue(std::string_view value);
/// The string with the value of every password keyword (PWD, PASSWORD) replaced by asterisks, for showing it.
std::string maskedPassword(std::string_view connectionString);
/// The value of its password keyword (PWD, or else PASSWORD); empty when it gives none.
std::string passwordOf(std::string_view connectionString);
/// The string with the value of every password keyword replaced by `password`, held whole (connectionValue); the rest
/// stays as it is, and a string without a password keyword is returned unchanged.
std::string withPassword(std::string_view connectionString, std::string_view password);

}  // namespace orvak::odbc
