/*
 * Reaches databases through the ODBC driver manager and turns their rows into text cells. A
 * connection string is built or taken over, gets its character set and time limits from
 * withSettings, and opens an environment and a link; after that each execute, query or prepare
 * runs on a new handle from newStatement. The handles are shared pointers whose deleters free
 * them. What a driver says about a failure comes through diagnosis, which masks the password kept
 * in secret_, and it must be read before the next call on the same handle clears it. Transactions
 * work by switching autocommit on the link.
 */
#include "platform/odbc/connection.h"

#include <algorithm>
#include <ranges>

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include "platform/base/encoding.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::odbc {
namespace {

using Handle = std::shared_ptr<void>;

constexpr std::string_view passwordKeywords[] = {"PWD", "PASSWORD"};
// Holds no semicolon, brace or blank, so connectionValue leaves it bare and a masked string shows
// PWD=**** without braces.
constexpr std::string_view hidden = "****";
/// Each read of a long value takes this much at a time.
constexpr SQLLEN readChunk = 4096;

// Throws where most functions here return a Result, so a caller that needs a Result must catch it.
// The deleter remembers only the kind and not the parent, so whoever keeps the handle must also
// keep its parent.
Handle allocate(SQLSMALLINT kind, const Handle& parent) {
    SQLHANDLE handle = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(kind, parent.get(), &handle))) {
        throw Error{ErrorNumber::connectionFailed, "O gerenciador ODBC não está disponível."};
    }
    return {handle, [kind](SQLHANDLE made) {
                // ODBC refuses to free a link that is still connected. On a link that never got
                // connected the disconnect merely fails, and the handle is freed all the same.
                if (kind == SQL_HANDLE_DBC) SQLDisconnect(made);
                SQLFreeHandle(kind, made);
            }};
}

/// The interface takes texts that it only reads as changeable.
SQLCHAR* textOf(const std::string& text) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str()));
}

// The secret must not be empty, since an empty text is found at every place and the loop would not
// end. The search goes on behind the inserted asterisks: with the secret "*", "a*b" becomes
// "a****b" and the next search starts at 5, not inside the mask.
std::string withoutText(std::string text, const std::string& secret) {
    for (std::size_t at = text.find(secret); at != std::string::npos; at = text.find(secret, at + hidden.size())) {
        text.replace(at, secret.size(), hidden);
    }
    return text;
}

/// A driver may quote the password as it was given, its closing braces doubled, or as it reads it.
std::string withoutSecret(std::string text, const std::string& secret) {
    if (secret.empty()) return text;
    const std::string escaped = replaceAll(secret, "}", "}}");
    // The doubled form goes first. For the secret "a}", masking the plain form first would turn a
    // quoted "a}}" into "****}" and leave a brace behind.
    if (escaped != secret) text = withoutText(std::move(text), escaped);
    return withoutText(std::move(text), secret);
}

// Takes only the first record of the handle. The message has three lines: the driver's text, the
// SQL state and the database's number; when there is no record, the first two are empty and the
// number is 0.
Error diagnosis(SQLSMALLINT kind, const Handle& handle, const std::string& secret) {
    // One more than the state's length, for the terminating zero that the driver writes; the
    // resize below cuts it off again.
    std::string state(SQL_SQLSTATE_SIZE + 1, '\0');
    std::string text(SQL_MAX_MESSAGE_LENGTH, '\0');
    SQLINTEGER number = 0;
    SQLSMALLINT length = 0;
    const SQLRETURN found = SQLGetDiagRec(kind, handle.get(), 1, reinterpret_cast<SQLCHAR*>(state.data()), &number,
                                          reinterpret_cast<SQLCHAR*>(text.data()), SQL_MAX_MESSAGE_LENGTH, &length);
    // Each is cut where the driver ended it; a long message fills the buffer but for its terminating zero.
    const bool answered = SQL_SUCCEEDED(found);
    state.resize(answered ? SQL_SQLSTATE_SIZE : 0);
    // The driver reports the length of the whole message even when it had to cut it, so the value
    // is held to what the buffer can contain, and a negative one counts as 0.
    text.resize(answered ? static_cast<std::size_t>(std::clamp<int>(length, 0, SQL_MAX_MESSAGE_LENGTH - 1)) : 0);
    return {ErrorNumber::connectionFailed,
            withoutSecret(format("{}\n{}\n{}", fromUnknownEncoding(text), state, number), secret)};
}

/// The keyword=value entries of a connection string; a value in braces may hold semicolons, and a closing brace
/// doubled, which stands for one.
struct Entry {
    // Places in the text, not copies. "PWD=abc;" gives 0, 4 and 7: the equals sign is at
    // valueStart - 1, and valueEnd is the semicolon or the end of the text. Blanks and braces
    // around the value still belong to it.
    std::size_t keyStart, valueStart, valueEnd;
};

/// Just past the brace that closes the one at `open`; the end of the text when none does.
std::size_t pastClosingBrace(std::string_view text, std::size_t open) {
    for (std::size_t at = open + 1; at < text.size(); ++at) {
        if (text[at] != '}') continue;
        // Two braces in a row are one character of the value, so both are passed over. In "{a}}b}"
        // the pair at 2 and 3 is skipped, the brace at 5 closes, and the answer is 6.
        if (at + 1 < text.size() && text[at + 1] == '}') {
            ++at;
            continue;
        }
        return at + 1;
    }
    return text.size();
}

// Splits without changing anything, so that withPassword can replace a value in place.
// "DSN=x;PWD={a;b}" gives {0, 4, 5} and {6, 10, 15}: the semicolon inside the braces does not end
// the second value.
std::vector<Entry> entriesOf(std::string_view text) {
    std::vector<Entry> entries;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t equals = text.find('=', at);
        // What follows the last entry without an equals sign is no entry and is left out.
        if (equals == std::string_view::npos) break;
        std::size_t end = equals + 1;
        while (end < text.size() && text[end] == ' ') ++end;
        // Blanks before the brace are passed over only to find it; valueStart stays right behind
        // the equals sign.
        if (end < text.size() && text[end] == '{') end = pastClosingBrace(text, end);
        // Text between a closing brace and the semicolon still counts as part of the value.
        // Without a further semicolon, find gives npos and the minimum makes it the end of the
        // text.
        end = std::min(text.find(';', end), text.size());
        entries.push_back({at, equals + 1, end});
        at = end + 1;
    }
    return entries;
}

bool isPasswordKeyword(std::string_view keyword) {
    return std::ranges::any_of(passwordKeywords,
                               [&](std::string_view known) { return equalIgnoringCase(keyword, known); });
}

// SQL_NO_DATA is no failure here: ODBC answers it for an update or delete that touched no row.
// Call this straight after the ODBC call whose outcome it gets, while the handle still holds that
// call's diagnosis.
Result<void> checked(SQLRETURN outcome, SQLSMALLINT kind, const Handle& handle, const std::string& secret) {
    if (SQL_SUCCEEDED(outcome) || outcome == SQL_NO_DATA) return {};
    return diagnosis(kind, handle, secret);
}

/// Binds text parameters, which must outlive the statement's run.
Result<void> bindParameters(const Handle& statement, std::span<const Cell> parameters, std::vector<SQLLEN>& lengths,
                            const std::string& secret) {
    // Sized once before the first binding, because the driver keeps the address of each element
    // until the statement runs. Growing the vector later would move them.
    lengths.assign(parameters.size(), 0);
    for (std::size_t index = 0; index < parameters.size(); ++index) {
        const Cell& cell = parameters[index];
        // NULL is told by this indicator alone; an empty text has length 0 and stays an empty
        // text.
        lengths[index] = cell ? static_cast<SQLLEN>(cell->size()) : SQL_NULL_DATA;
        // Drivers may refuse a column size of 0, so NULL and empty text are declared with size 1.
        const SQLULEN size = cell ? std::max<SQLULEN>(cell->size(), 1) : 1;
        SQLPOINTER data = cell ? reinterpret_cast<SQLPOINTER>(const_cast<char*>(cell->data())) : nullptr;
        // ODBC counts parameters from 1, the span from 0.
        const SQLRETURN outcome =
            SQLBindParameter(statement.get(), static_cast<SQLUSMALLINT>(index + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                             SQL_VARCHAR, size, 0, data, cell ? lengths[index] : 0, &lengths[index]);
        if (Result<void> bound = checked(outcome, SQL_HANDLE_STMT, statement, secret); !bound) return bound;
    }
    return {};
}

// Fetches the value piece by piece, as its length need not be known beforehand. A failure is
// thrown without masking, since no secret is at hand; query catches it and masks the message.
Cell readCell(const Handle& statement, SQLUSMALLINT column) {
    std::string value;
    // The driver ends each piece with a zero, so the buffer has one byte more than the piece.
    std::string chunk(readChunk + 1, '\0');
    for (;;) {
        SQLLEN length = 0;
        const SQLRETURN outcome =
            SQLGetData(statement.get(), column, SQL_C_CHAR, chunk.data(), static_cast<SQLLEN>(chunk.size()), &length);
        if (outcome == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(outcome)) throw diagnosis(SQL_HANDLE_STMT, statement, {});
        if (length == SQL_NULL_DATA) return std::nullopt;
        // Plain success means that the rest of the value fitted; success with information means
        // that it was cut and more is to come. A value of 5000 bytes comes as 4096 and then 904,
        // and the second call ends the loop.
        const bool whole = outcome == SQL_SUCCESS;
        // For a cut piece, length tells what was left before this call, or SQL_NO_TOTAL, and not
        // what was written; the buffer is then full.
        const std::size_t got = whole && length != SQL_NO_TOTAL ? static_cast<std::size_t>(length) : readChunk;
        value.append(chunk.data(), std::min(got, static_cast<std::size_t>(readChunk)));
        if (whole) break;
    }
    return value;
}

// Expects a statement that has just been executed, and reads it to its end. A failed fetch is
// returned, while a failed cell is thrown by readCell.
Result<Answer> readAnswer(const Handle& statement, const std::string& secret) {
    Answer answer;
    SQLSMALLINT count = 0;
    if (Result<void> described = checked(SQLNumResultCols(statement.get(), &count), SQL_HANDLE_STMT, statement, secret);
        !described) {
        return described.error();
    }
    for (SQLUSMALLINT column = 1; column <= count; ++column) {
        std::string name(256, '\0');
        SQLSMALLINT length = 0;
        SQLDescribeCol(statement.get(), column, reinterpret_cast<SQLCHAR*>(name.data()),
                       static_cast<SQLSMALLINT>(name.size()), &length, nullptr, nullptr, nullptr, nullptr);
        // A name longer than 255 bytes is cut. Where no length was given the name is empty but
        // still added, so that names and cells keep the same places.
        name.resize(static_cast<std::size_t>(std::clamp<int>(length, 0, 255)));
        answer.columns.push_back(name);
    }
    for (;;) {
        const SQLRETURN fetched = SQLFetch(statement.get());
        if (fetched == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(fetched)) return diagnosis(SQL_HANDLE_STMT, statement, secret);
        std::vector<Cell>& row = answer.rows.emplace_back();
        row.reserve(answer.columns.size());
        // From left to right, since many drivers let SQLGetData read the columns of a row only in
        // rising order.
        for (SQLUSMALLINT column = 1; column <= count; ++column) row.push_back(readCell(statement, column));
    }
    return answer;
}

/// Text travels as UTF-8, whatever the server's own setting.
/// The string with the keyword added, unless it gives one already.
std::string withKeyword(const std::string& connectionString, std::string_view keyword, std::string_view value) {
    // A keyword that stands there with an empty value counts as not given. The new value is added
    // as it is, so it must need no braces.
    if (!keywordValue(connectionString, keyword).empty()) return connectionString;
    const bool ended = connectionString.empty() || connectionString.back() == ';';
    return format("{}{}{}={}", connectionString, ended ? "" : ";", keyword, value);
}

/// MariaDB's and MySQL's drivers wait for the server's first words and for each answer by these keywords; the
/// standard attributes set besides them reach the other drivers.
std::string withSettings(const std::string& connectionString, const TimeLimits& limits) {
    // With limits of 10 and 60 seconds, "DSN={x}" becomes
    // "DSN={x};CHARSET=utf8mb4;CONN_TIMEOUT=10;READ_TIMEOUT=60;WRITE_TIMEOUT=60". A string that
    // names one of these keeps its own value.
    std::string text = withKeyword(connectionString, "CHARSET", "utf8mb4");
    text = withKeyword(text, "CONN_TIMEOUT", std::to_string(limits.connecting.count()));
    for (const std::string_view keyword : {"READ_TIMEOUT", "WRITE_TIMEOUT"}) {
        text = withKeyword(text, keyword, std::to_string(limits.answering.count()));
    }
    return text;
}

/// A value as a connection string holds it whatever its characters: in braces, each closing brace doubled.
std::string braced(std::string_view value) {
    return "{" + replaceAll(std::string{value}, "}", "}}") + "}";
}

/// The interface passes a number in the place of a pointer.
SQLPOINTER numberAsPointer(SQLULEN number) {
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    return reinterpret_cast<SQLPOINTER>(number);
}

// Has to run before SQLDriverConnect, as the limit applies to the login. To ODBC, 0 means waiting
// without end.
void setLoginLimit(const Handle& link, const TimeLimits& limits) {
    const auto seconds = static_cast<SQLULEN>(limits.connecting.count());
    SQLSetConnectAttr(link.get(), SQL_ATTR_LOGIN_TIMEOUT, numberAsPointer(seconds), SQL_IS_UINTEGER);
}

}  // namespace

// Of several columns with the same name, the first is found.
int Answer::columnOf(std::string_view name) const {
    for (std::size_t index = 0; index < columns.size(); ++index) {
        if (equalIgnoringCase(columns[index], name)) return static_cast<int>(index);
    }
    return -1;
}

// The first entry with the keyword decides, even if its value is empty and a later one has text.
std::string keywordValue(std::string_view connectionString, std::string_view keyword) {
    for (const Entry& entry : entriesOf(connectionString)) {
        const std::string_view key = connectionString.substr(entry.keyStart, entry.valueStart - 1 - entry.keyStart);
        if (!equalIgnoringCase(trim(key), keyword)) continue;
        std::string value{trim(connectionString.substr(entry.valueStart, entry.valueEnd - entry.valueStart))};
        // The size is tested first because front and back must not be read on an empty value.
        // Blanks were trimmed outside the braces, so those inside stay: "{a}}b }" gives "a}b ".
        if (value.size() >= 2 && value.front() == '{' && value.back() == '}') {
            value = replaceAll(value.substr(1, value.size() - 2), "}}", "}");
        }
        return value;
    }
    return {};
}

// The places come from the unchanged string while the copy is edited. "UID=a;PWD=b;" with the
// password "x;y" becomes "UID=a;PWD={x;y};", its semicolons kept because valueEnd stops before
// them.
std::string withPassword(std::string_view connectionString, std::string_view password) {
    std::string changed{connectionString};
    const std::vector<Entry> entries = entriesOf(connectionString);
    const std::string value = connectionValue(password);
    // From the end, so that each replacement leaves the places of those before it.
    for (const Entry& entry : std::views::reverse(entries)) {
        const std::string_view key = connectionString.substr(entry.keyStart, entry.valueStart - 1 - entry.keyStart);
        if (isPasswordKeyword(trim(key))) changed.replace(entry.valueStart, entry.valueEnd - entry.valueStart, value);
    }
    return changed;
}

std::string maskedPassword(std::string_view connectionString) {
    return withPassword(connectionString, hidden);
}

std::string passwordOf(std::string_view connectionString) {
    const std::string secret = keywordValue(connectionString, "PWD");
    return secret.empty() ? keywordValue(connectionString, "PASSWORD") : secret;
}

// Members are destroyed in reverse order, so handle_ is freed before link_ is let go. The other
// way round, the link could be disconnected under a living statement.
Statement::Statement(std::shared_ptr<void> link, std::shared_ptr<void> handle, std::string secret)
    : link_{std::move(link)}, handle_{std::move(handle)}, secret_{std::move(secret)} {}

// Binds anew each time, because the driver keeps the addresses of the cells and lengths, and these
// last only for this call. Give a cell for each marker on every run.
Result<void> Statement::run(std::span<const Cell> parameters) {
    std::vector<SQLLEN> lengths;
    if (Result<void> bound = bindParameters(handle_, parameters, lengths, secret_); !bound) return bound;
    const Result<void> ran = checked(SQLExecute(handle_.get()), SQL_HANDLE_STMT, handle_, secret_);
    // Closes a cursor that the run may have left open, which would make the next execution fail.
    // It comes after checked, which still needs the diagnosis of the execution.
    SQLFreeStmt(handle_.get(), SQL_CLOSE);
    return ran;
}

// "abc" and an empty value stay as they are, "a}b" becomes "{a}}b}" and " x" becomes "{ x}".
// keywordValue undoes this.
std::string connectionValue(std::string_view value) {
    const bool plain =
        value.find_first_of(";{}") == std::string_view::npos && !value.starts_with(' ') && !value.ends_with(' ');
    return plain ? std::string{value} : braced(value);
}

Result<Connection> Connection::open(const DataSource& source, TimeLimits limits) {
    // Named by a connection string, the data source takes the time limits that the drivers read only from one.
    // As SQLConnect, a user or password left empty lets the data source's own stand.
    std::string connectionString = "DSN=" + braced(source.name);
    // The braces keep a semicolon in the user or password from starting another keyword.
    if (!source.user.empty()) connectionString += ";UID=" + braced(source.user);
    if (!source.password.empty()) connectionString += ";PWD=" + braced(source.password);
    return connect(connectionString, limits, source.password);
}

Result<Connection> Connection::connect(const std::string& connectionString, TimeLimits limits) {
    return connect(connectionString, limits, passwordOf(connectionString));
}

// Both public ways in end here. The steps have a fixed order, since each needs the one before it.
Result<Connection> Connection::connect(const std::string& connectionString, TimeLimits limits,
                                       const std::string& secret) {
    Connection connection;
    connection.limits_ = limits;
    connection.secret_ = secret;
    connection.environment_ = allocate(SQL_HANDLE_ENV, nullptr);
    // Must come before the link is allocated: ODBC allows no link in an environment whose version
    // is not set.
    SQLSetEnvAttr(connection.environment_.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    connection.link_ = allocate(SQL_HANDLE_DBC, connection.environment_);
    setLoginLimit(connection.link_, limits);
    const std::string text = withSettings(connectionString, limits);
    SQLSMALLINT length = 0;
    // The driver may not open a dialog to ask for what the string lacks; it fails instead.
    const SQLRETURN outcome = SQLDriverConnect(connection.link_.get(), nullptr, textOf(text), SQL_NTS, nullptr, 0,
                                               &length, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(outcome)) return diagnosis(SQL_HANDLE_DBC, connection.link_, connection.secret_);
    return connection;
}

Result<void> Connection::execute(const std::string& statement) {
    return execute(statement, {});
}

Result<void> Connection::execute(const std::string& statement, std::span<const Cell> parameters) {
    const Handle handle = newStatement();
    std::vector<SQLLEN> lengths;
    // The bound addresses are read only when the statement runs, so lengths and the caller's cells
    // have to last until the call below returns.
    if (Result<void> bound = bindParameters(handle, parameters, lengths, secret_); !bound) return bound;
    return checked(SQLExecDirect(handle.get(), textOf(statement), SQL_NTS), SQL_HANDLE_STMT, handle, secret_);
}

Result<Answer> Connection::query(const std::string& statement, std::span<const Cell> parameters) {
    const Handle handle = newStatement();
    std::vector<SQLLEN> lengths;
    if (Result<void> bound = bindParameters(handle, parameters, lengths, secret_); !bound) return bound.error();
    const SQLRETURN outcome = SQLExecDirect(handle.get(), textOf(statement), SQL_NTS);
    if (!SQL_SUCCEEDED(outcome) && outcome != SQL_NO_DATA) return diagnosis(SQL_HANDLE_STMT, handle, secret_);
    // Turns what readCell throws into a returned Error with the same number, its message now
    // masked.
    try {
        return readAnswer(handle, secret_);
    } catch (const Error& failure) {
        return Error{failure.number(), withoutSecret(failure.message(), secret_)};
    }
}

// Some drivers look at the text only when it runs, so a mistake in it may first show in
// Statement::run. The Statement gets its own share of the link and its own copy of the secret.
Result<Statement> Connection::prepare(const std::string& statement) {
    const Handle handle = newStatement();
    const SQLRETURN outcome = SQLPrepare(handle.get(), textOf(statement), SQL_NTS);
    if (!SQL_SUCCEEDED(outcome)) return diagnosis(SQL_HANDLE_STMT, handle, secret_);
    return Statement{link_, handle, secret_};
}

std::shared_ptr<void> Connection::newStatement() const {
    Handle handle = allocate(SQL_HANDLE_STMT, link_);
    const auto seconds = static_cast<SQLULEN>(limits_.answering.count());
    // The limit belongs to the statement and not to the link, so each new handle needs it; 0 would
    // mean no limit.
    SQLSetStmtAttr(handle.get(), SQL_ATTR_QUERY_TIMEOUT, numberAsPointer(seconds), SQL_IS_UINTEGER);
    return handle;
}

Result<void> Connection::setAutocommit(bool on) {
    const SQLPOINTER value = numberAsPointer(on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF);
    return checked(SQLSetConnectAttr(link_.get(), SQL_ATTR_AUTOCOMMIT, value, SQL_IS_UINTEGER), SQL_HANDLE_DBC, link_,
                   secret_);
}

// Sends no statement to open the transaction: with autocommit off, the driver starts one with the
// next statement.
Result<void> Connection::begin() {
    return setAutocommit(false);
}

Result<void> Connection::commit() {
    // Autocommit comes back only after the commit succeeded. After a failure it stays off, so the
    // caller can still call rollback.
    if (Result<void> ended =
            checked(SQLEndTran(SQL_HANDLE_DBC, link_.get(), SQL_COMMIT), SQL_HANDLE_DBC, link_, secret_);
        !ended) {
        return ended;
    }
    return setAutocommit(true);
}

Result<void> Connection::rollback() {
    const Result<void> ended =
        checked(SQLEndTran(SQL_HANDLE_DBC, link_.get(), SQL_ROLLBACK), SQL_HANDLE_DBC, link_, secret_);
    const Result<void> restored = setAutocommit(true);
    // If both steps fail, the caller gets the rollback's failure, as the one that matters more.
    return ended ? restored : ended;
}

}  // namespace orvak::odbc
