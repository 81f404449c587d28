/*
 * Runs two screens on the cash: one asks for the balance carried to the next day, the other edits
 * the cash book in a grid. The balance is kept among the payables as a row of type S, one per
 * company and day, which is searched for before the form opens and written after the user
 * confirms. The cash book writes each edited field as it is entered and fills in missing companies
 * once the grid closes. Neither screen opens unless posting to the day is allowed.
 */
#include "common/day/day_guards.h"
#include "data/tables/apagar.h"
#include "data/tables/caixa.h"
#include "finance/cash/cash_screens.h"
#include "finance/cash/letters.h"
#include "lookups/engine/table_rows.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"

namespace orvak::finance {
namespace {

using common::Station;
using tables::Row;
namespace apagar = data::apagar;
namespace caixa = data::caixa;

constexpr std::string_view cashAccount = "CAIXA";

/// Today's balance row of the branch. Other branches' rows, and payments that are not the cash's, are left alone.
std::optional<Row> balanceOfToday(const tables::Table& payables, const Station& station) {
    for (const Row& row : payables.rows(apagar::cash)) {
        // Company, type and issue date must all fit. The first such row is taken as the balance.
        if (row[apagar::emp] == station.emp() && row[apagar::tipo] == "S" &&
            row[apagar::dt_emissao] == station.clock().today()) {
            return row;
        }
    }
    return std::nullopt;
}

void storeBalance(const Station& station, tables::Table& payables, const std::optional<Row>& found, Decimal amount) {
    const Date today = station.clock().today();
    // Both the update and the new row go through this, so they end with the same fields. Value and
    // paid amount are equal and the three dates are today's, which makes the balance a title
    // settled on the day it was issued.
    const auto write = [&](Row& row) {
        row.set(apagar::emp, station.emp()).set(apagar::codigo, cashAccount).set(apagar::valor, amount);
        row.set(apagar::pago, amount).set(apagar::tipo, "S").set(apagar::historico, "Saldo de Caixa");
        row.set(apagar::dt_emissao, today).set(apagar::dt_pag, today).set(apagar::dt_venc, today);
    };
    // The balance goes over the one shown, and only as it was shown: one that another station stored or changed
    // meanwhile is told and kept, never doubled.
    if (found) {
        station.succeeded(payables.updateAsRead(*found, write));
        return;
    }
    // Searches again because `found` dates from before the form was shown, and the user may have
    // kept it open for long.
    if (balanceOfToday(payables, station)) {
        // Wrapped as a failed result so that the user is told in the same way as when an update
        // fails.
        station.succeeded(Result<void>{tables::changedSinceRead()});
        return;
    }
    Row row = payables.blank();
    write(row);
    payables.append(row);
}

}  // namespace

void enterCashBalance(Station& station) {
    if (!common::mayPostToday(station)) return;
    tables::Table payables = station.open(apagar::table);
    // Held until the form closes: it gives the amount shown and is later the state the update
    // compares with.
    const std::optional<Row> found = balanceOfToday(payables, station);
    Decimal amount = found ? found->get(apagar::valor) : Decimal{};

    forms::Form form{station.desktop(), "saldo", "Saldo de Caixa"};
    auto& line = form.row();
    line.label("Saldo para o proximo dia :");
    line.number("", amount, "999,999.99")
        .keeps(apagar::valor)
        .named("vsaldo")
        .keys(forms::keys::enterOnly)
        .onLeave([&] {
            // Any answer but yes closes the form with nothing stored.
            if (station.ask("Confirma entrada?" + spaces(38))) storeBalance(station, payables, found, amount);
            return form.close();
        });
    form.run();
}

void editCashBook(Station& station) {
    if (!common::mayPostToday(station)) return;
    tables::Table book = station.open(caixa::table);
    // An empty book gets a blank row, so that the grid has a line to edit. The last step of this
    // function gives that row its company.
    if (book.empty()) book.append(book.blank());

    lookups::TableRows rows{book, &caixa::byEmissao};
    forms::Form form{station.desktop(), "atsaldo", "Saldo de Caixa"};
    form.heading("Alterar  Saldo ");
    auto& grid = form.grid(rows).lines(12).editable();
    // Binds a column to one field of whichever row the grid stands on. Reading fetches the current
    // row each time, and writing changes that single field in the table at once, with a failure
    // reported to the user. `rows` and `station` are captured by reference and must outlive the
    // form; the field is copied, as it is a parameter of this call.
    const auto edited = [&]<typename T>(const tables::Field<T>& field) -> forms::Binding<T> {
        forms::Binding<T> binding{[&rows, field] { return rows.current()[field]; },
                                  [&station, &rows, field](const T& value) {
                                      station.succeeded(rows.change([&](Row& row) { row.set(field, value); }));
                                  }};
        return binding.keeping(field);
    };
    grid.date("Data", edited(caixa::dt_emissao));
    grid.text("Histórico", edited(caixa::historico), caixa::historico.width);
    grid.number("Crédito", edited(caixa::receber), "999,999,999.99");
    grid.number("Débito", edited(caixa::apagar), "999,999,999.99");
    form.run();

    // Runs after the grid closes and touches rows without a company, such as those added blank.
    // Rows that have one keep it.
    station.succeeded(book.updateAll(book.rows(), [&](Row& row) {
        if (isBlank(row[caixa::emp])) row.set(caixa::emp, station.emp());
    }));
}

}  // namespace orvak::finance
