/*
 * Runs the three payables screens and lays out their printed reports. A screen binds its fields to
 * one `PayableFilters` object; when the last field is left, the report callback passes that object
 * to the matching query, turns the resulting table into a `print::Listing` and previews it. The
 * rearm callback then resets the same object for the next run. In each layout the columns are
 * declared first and the values of every row must follow in the same order.
 */
#include "data/tables/empresa.h"
#include "data/tables/plano.h"
#include "lookups/engine/list_beside.h"
#include "lookups/payments.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"
#include "reports/titles/payables.h"

namespace orvak::reports {
namespace {

using forms::Key;
using forms::Verdict;

constexpr std::string_view moneyPicture = "99,999,999.99";

/// The customer profiles whose payables print in the layout with the description and account.
bool printsDescriptions(const common::Station& station) {
    const int profile = station.profile().number();
    return profile == 14 || profile == 514;
}

std::string text(const WorkTable::Row& line, std::size_t field) {
    return std::get<std::string>(line[field]);
}

// The period goes into the subtitle after `what`, as in "Vencimento de ... a ...", and the
// station's day is handed over as the report's date.
print::Heading heading(const common::Station& station, std::string title, const std::string& what, Period period) {
    return {station.empresa()[data::empresa::nome], std::move(title),
            what + " de " + period.first.toString() + " a " + period.last.toString(), station.day()};
}

// Code and name share one printed column. For a supplier that is not registered the name is blank,
// and the trim leaves the code alone.
std::string supplierOf(const WorkTable::Row& line, std::size_t code, std::size_t name) {
    return trim(text(line, code) + " " + text(line, name));
}

/// `RELPAG`, `RELPAGK` and, under each supplier, `RELPAGF`.
print::Report dueLayout(const common::Station& station, const PayableFilters& filters, const PayableList& list) {
    using namespace payableLine;
    const bool bySupplier = filters.layout == "2";
    // The grouping by supplier takes precedence: with layout 2 even profiles 14 and 514 get the
    // bank and cheque columns.
    const bool described = !bySupplier && printsDescriptions(station);
    print::Listing listing{heading(
        station, bySupplier ? "Contas a Pagar a Vencer/Vencidos por Fornecedor" : "Contas a Pagar a Vencer/Vencidos",
        "Vencimento", filters.period)};
    // In layout 2 the supplier becomes the group heading in place of a column. `payablesDueIn` has
    // then already ordered the rows by supplier.
    if (bySupplier) listing.group("Fornecedor");
    listing.date("Vencto").date("Emissão").text("Número", 11);
    if (!bySupplier) listing.text("Fornecedor", 28);
    listing.text("Histórico", described ? 40 : 30);
    // Account and bank details exclude each other: a described listing has a history column of 40
    // and the account, the others one of 30 with bank and cheque.
    if (described) listing.text("Conta", 30);
    if (!described) listing.text("Banco", 5).text("Cheque", 10);
    listing.text("Tp", 2).total("Valor", std::string{moneyPicture});
    for (const WorkTable::Row& line : list.table.rows()) {
        // The conditions here repeat those of the column declarations above, in the same order.
        // Changing a column on one side only would shift the values under the wrong titles.
        std::vector<print::Value> values;
        if (bySupplier) values.push_back(supplierOf(line, codigo, fornecedor));
        values.insert(values.end(), {line[dt_venc], line[dt_emissao], line[numero]});
        if (!bySupplier) values.push_back(supplierOf(line, codigo, fornecedor));
        values.push_back(line[obs]);
        // Both parts are blank unless the list was restricted to an account, so the column is then
        // empty.
        if (described) values.push_back(trim(text(line, conta) + " " + text(line, descplano)));
        if (!described) values.insert(values.end(), {line[banco], line[cheque]});
        values.insert(values.end(), {line[tipo], line[valor]});
        listing.add(std::move(values));
    }
    return listing.report();
}

/// `RELPAG1`
print::Report paidLayout(const common::Station& station, const PayableFilters& filters, const PayableList& list) {
    using namespace payableLine;
    print::Listing listing{heading(station, "Contas a Pagar Títulos Pagos no Período", "Pagamento", filters.period)};
    listing.date("Pago em").date("Vencto").text("Número", 11).text("Fornecedor", 30).text("Histórico", 30);
    listing.text("Banco", 5).text("Cheque", 10).text("Tp", 2).total("Pago", std::string{moneyPicture});
    for (const WorkTable::Row& line : list.table.rows()) {
        // In this table `dt_emissao` holds the payment date and `valor` the amount paid, as
        // `payablesPaidIn` stored them; hence the first column is "Pago em".
        listing.add({line[dt_emissao], line[dt_venc], line[numero], supplierOf(line, codigo, fornecedor), line[obs],
                     line[banco], line[cheque], line[tipo], line[valor]});
    }
    return listing.report();
}

/// `RELPAG2`: the expenses under their description.
print::Report expensesLayout(const common::Station& station, const PayableFilters& filters, const WorkTable& table) {
    using namespace expenseLine;
    print::Listing listing{heading(station, "Despesas/Títulos Pagos", "Emissão", filters.period)};
    listing.group("Histórico").text("Fornecedor", 34).text("Número", 11).date("Vencto").date("Pago em");
    listing.total("Valor", std::string{moneyPicture}).total("Juros", std::string{moneyPicture});
    listing.total("Pago", std::string{moneyPicture});
    for (const WorkTable::Row& line : table.rows()) {
        // Expenses without a description need a heading of their own. They stand first in the
        // table, so this group opens the report.
        const std::string description = isBlank(text(line, obs)) ? "Sem histórico" : text(line, obs);
        listing.add({description, supplierOf(line, codigo, fornecedor), line[numero], line[dt_venc], line[dt_pag],
                     line[valor], line[juros], line[pago]});
    }
    return listing.report();
}

// Adds the account field with its list of accounts. The mask is for display: 10100002 is shown as
// 1.01.00002, while `account` keeps the eight digits that the query compares. The callbacks hold
// references, so `account` must live as long as the screen.
void accountField(ReportScreen& screen, std::string& account) {
    common::Station& station = screen.station();
    auto& field = screen.fields().masked("Conta", account, "9.99.99999").bare();
    lookups::lookupBeside(
        field, [&station] { return lookups::accountList(station); }, data::plano::codigo);
    field.onLeave([&screen, &station, &account](Key pressed) {
        // These function keys leave the field without a check, whatever was typed. A blank account
        // is accepted too and means every account.
        if (isOneOf(nameOf(pressed), {"F2", "F3", "F4", "F6", "F7"}) || isBlank(account)) return Verdict::goOn();
        if (station.open(data::plano::table).contains(data::plano::byCodigo, {account})) return Verdict::goOn();
        return screen.form().refuse("Conta não cadastrada no plano de conta");
    });
}

/// What a run of any of the three leaves: the dates back, the supplier and type blank; account and layout kept.
PayableFilters afterRun(const PayableFilters& typed, Date day) {
    // Starts from fresh filters, so whatever is not copied below, such as supplier, supplier name
    // and type, returns to its default.
    PayableFilters kept{{day, day}};
    kept.account = typed.account;
    kept.layout = typed.layout;
    return kept;
}

}  // namespace

void showPayablesDue(common::Station& station) {
    const Date day = station.day();
    // The fields and callbacks refer to this object, so it is declared before the screen and
    // outlives it.
    PayableFilters filters{{day, day}};
    ReportScreen screen{station, "relpag", "Contas a  Pagar Titulos  a Vencer/Vencidos"};
    screen.fields().date("Data Inicial", filters.period.first);
    screen.fields().date("Data Final", filters.period.last);
    supplierField(screen, "Codigo Fornecedor", filters.supplier, filters.supplierName);
    accountField(screen, filters.account);
    // Both `payablesDueIn` and `dueLayout` only ask whether the layout is "2" and would treat any
    // other text as "1"; the check here keeps such a text from passing unnoticed.
    screen.fields().text("Layout <1-2>", filters.layout, 1).onLeave([&] {
        if (filters.layout == "1" || filters.layout == "2") return Verdict::goOn();
        return screen.form().refuse("Layout  inválido");
    });
    paymentTypeField(screen, filters.type);
    // The query runs inside the callback, so it sees the filters as they stand when the report is
    // started, not as they were when the screen was built.
    screen.report([&] { preview(station, dueLayout(station, filters, payablesDueIn(station, filters))); });
    // Assigns into the existing object instead of replacing it, which keeps the references held by
    // the fields valid.
    screen.rearm([&] { filters = afterRun(filters, day); });
    screen.show();
}

void showPayablesPaid(common::Station& station) {
    const Date day = station.day();
    // This screen has no account or layout field; `payablesPaidIn` reads neither of them.
    PayableFilters filters{{day, day}};
    ReportScreen screen{station, "relpag1", "Contas a  Pagar Titulos  Pagos no Periodo"};
    screen.fields().date("Data Inicial", filters.period.first);
    screen.fields().date("Data Final", filters.period.last);
    supplierField(screen, "Codigo Fornecedor", filters.supplier, filters.supplierName);
    paymentTypeField(screen, filters.type);
    screen.report([&] { preview(station, paidLayout(station, filters, payablesPaidIn(station, filters))); });
    screen.rearm([&] { filters = afterRun(filters, day); });
    screen.show();
}

void showExpenses(common::Station& station) {
    const Date day = station.day();
    PayableFilters filters{{day, day}};
    ReportScreen screen{station, "relpag2", "Despesas/Titulos Pagos"};
    screen.fields().date("Data Inicial", filters.period.first);
    supplierField(screen, "Codigo Fornecedor", filters.supplier, filters.supplierName);
    // The final date comes after the supplier here because fields are visited in the order they
    // are added, and leaving this last one, by any key, starts the report.
    screen.runsOnLeaving(screen.fields().date("Data Final", filters.period.last), forms::keys::anyKey);
    screen.report([&] { preview(station, expensesLayout(station, filters, expensesIssuedIn(station, filters))); });
    screen.rearm([&] { filters = afterRun(filters, day); });
    screen.show();
}

}  // namespace orvak::reports
