#include "common/station/station.h"
#include "fiscal/senders/screens.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/odbc/connection.h"

namespace orvak::senders {

void showOdbcDiagnosis(common::Station& station) {
    auto connection = odbc::Connection::open(
        {station.setting("odbc.fonte"), station.setting("odbc.usuario"), station.setting("odbc.senha")});
    const Result<void> outcome =
        connection ? connection->execute("SELECT * FROM TablaQueNoExiste") : connection.error();
    if (outcome) return;
    station.desktop().message(odbcErrorText(outcome.error()), {.title = "Error de ODBC", .icon = forms::Icon::error});
}

std::string odbcErrorText(const Error& error) {
    // The number, then the driver's diagnosis a line each: its text, SQL state and the database's own number.
    std::string text = std::to_string(static_cast<int>(error.number())) + '\r';
    for (const std::string& element : splitLines(error.message())) text += element + '\r';
    return text;
}

}  // namespace orvak::senders
