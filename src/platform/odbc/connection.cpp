#include "platform/odbc/connection.h"

#include <algorithm>

#ifdef _WIN32
#include <windows.h>
#endif
#include <sql.h>
#include <sqlext.h>

#include "platform/base/encoding.h"
#include "platform/base/format.h"

namespace orvak::odbc {
namespace {

using Handle = std::shared_ptr<void>;

Handle allocate(SQLSMALLINT kind, const Handle& parent) {
    SQLHANDLE handle = nullptr;
    if (!SQL_SUCCEEDED(SQLAllocHandle(kind, parent.get(), &handle))) {
        throw Error{ErrorNumber::connectionFailed, "O gerenciador ODBC não está disponível."};
    }
    return {handle, [kind](SQLHANDLE made) {
                if (kind == SQL_HANDLE_DBC) SQLDisconnect(made);
                SQLFreeHandle(kind, made);
            }};
}

/// The interface takes texts that it only reads as changeable.
SQLCHAR* textOf(const std::string& text) {
    return reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str()));
}

Error diagnosis(SQLSMALLINT kind, const Handle& handle) {
    std::string state(SQL_SQLSTATE_SIZE + 1, '\0');
    std::string text(SQL_MAX_MESSAGE_LENGTH, '\0');
    SQLINTEGER number = 0;
    SQLSMALLINT length = 0;
    const SQLRETURN found = SQLGetDiagRec(kind, handle.get(), 1, reinterpret_cast<SQLCHAR*>(state.data()), &number,
                                          reinterpret_cast<SQLCHAR*>(text.data()), SQL_MAX_MESSAGE_LENGTH, &length);
    // Each is cut where the driver ended it; a long message fills the buffer but for its terminating zero.
    const bool answered = SQL_SUCCEEDED(found);
    state.resize(answered ? SQL_SQLSTATE_SIZE : 0);
    text.resize(answered ? static_cast<std::size_t>(std::clamp<int>(length, 0, SQL_MAX_MESSAGE_LENGTH - 1)) : 0);
    return {ErrorNumber::connectionFailed, format("{}\n{}\n{}", fromUnknownEncoding(text), state, number)};
}

}  // namespace

Result<Connection> Connection::open(const DataSource& source) {
    Connection connection;
    connection.environment_ = allocate(SQL_HANDLE_ENV, nullptr);
    SQLSetEnvAttr(connection.environment_.get(), SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    connection.link_ = allocate(SQL_HANDLE_DBC, connection.environment_);
    const SQLRETURN outcome = SQLConnect(connection.link_.get(), textOf(source.name), SQL_NTS, textOf(source.user),
                                         SQL_NTS, textOf(source.password), SQL_NTS);
    if (!SQL_SUCCEEDED(outcome)) return diagnosis(SQL_HANDLE_DBC, connection.link_);
    return connection;
}

Result<void> Connection::execute(const std::string& statement) {
    const Handle handle = allocate(SQL_HANDLE_STMT, link_);
    const SQLRETURN outcome = SQLExecDirect(handle.get(), textOf(statement), SQL_NTS);
    if (SQL_SUCCEEDED(outcome) || outcome == SQL_NO_DATA) return {};
    return diagnosis(SQL_HANDLE_STMT, handle);
}

}  // namespace orvak::odbc
