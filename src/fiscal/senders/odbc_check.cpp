#include "common/station/station.h"
#include "fiscal/senders/screens.h"
#include "platform/base/format.h"
#include "platform/forms/desktop.h"
#include "platform/odbc/connection.h"

namespace orvak::senders {

void showOdbcDiagnosis(common::Station& station) {
    auto connection = odbc::Connection::open(
        {station.setting("odbc.fonte"), station.setting("odbc.usuario"), station.setting("odbc.senha")});
    const Result<void> outcome =
        connection ? connection->execute("SELECT * FROM TablaQueNoExiste") : connection.error();
    if (outcome) return;
    const Error& error = outcome.error();
    station.desktop().message(format("{}\n{}", static_cast<int>(error.number()), error.message()),
                              {.title = "Error de ODBC", .icon = forms::Icon::error});
}

}  // namespace orvak::senders
