/*
 * Totals paid titles per account and writes them into a period copy of the chart. `totalAccounts`
 * first completes missing accounts and reference dates in the live tables, then sums payments into
 * maps keyed by account code, and last rolls those up the chart. The completion has to come first,
 * because the sums read the very columns it fills. A failed update ends the run before the copy
 * exists.
 */
#include "common/accounts/account_totals.h"

#include <map>

#include "data/tables/apagar.h"
#include "data/tables/cliente.h"
#include "data/tables/forneced.h"
#include "data/tables/plano.h"
#include "data/tables/receber.h"
#include "platform/base/format.h"
#include "platform/base/text.h"

namespace orvak::common {
namespace {

namespace apagar = data::apagar;
namespace plano = data::plano;
using tables::Row;
using tables::Table;

// Customers, suppliers and both kinds of title have these under the same names.
using data::apagar::codigo;
using data::apagar::conta;
using data::forneced::byCodigo;

using Totals = std::map<std::string, Decimal>;

/// Gives the title, if it has no account, that of its customer or supplier.
Result<void> inheritAccount(Table& titles, const Row& title, const Table& parties) {
    // A title's own account stands; the party's is a fallback. A title whose party is unknown or
    // has no account either is left as it is, without an error.
    if (!title[conta].empty()) return {};
    const auto party = parties.find(byCodigo, title[codigo]);
    if (!party || party->get(conta).empty()) return {};
    return titles.update(title, [&](Row& row) { row.set(conta, party->get(conta)); });
}

Result<void> completePayable(Table& payables, const Row& title, Table& suppliers) {
    const auto supplier = suppliers.find(byCodigo, title[codigo]);
    // Accounts flow both ways: a supplier without one takes it from his title first, so that his
    // later titles without an account can inherit it.
    if (supplier && supplier->get(conta).empty() && !title[conta].empty()) {
        const auto given = suppliers.update(*supplier, [&](Row& row) { row.set(conta, title[conta]); });
        if (!given) return given;
    }
    if (const auto inherited = inheritAccount(payables, title, suppliers); !inherited) return inherited;

    // An unpaid title has no date to lend, so its reference date stays empty.
    if (!title[apagar::dt_ref].empty() || title[apagar::dt_pag].empty()) return {};
    return payables.update(title, [](Row& row) { row.set(apagar::dt_ref, row[apagar::dt_pag]); });
}

Result<void> completeTitles(const Station& station, Table& receivables, Table& payables) {
    const Table customers = station.open(data::cliente::table);
    for (const Row& title : receivables.rows()) {
        if (const auto done = inheritAccount(receivables, title, customers); !done) return done;
    }
    Table suppliers = station.open(data::forneced::table);
    for (const Row& title : payables.rows()) {
        if (const auto done = completePayable(payables, title, suppliers); !done) return done;
    }
    return {};
}

void addPaid(Totals& totals, const Table& titles, const tables::DateField& dated, const AccountPeriod& period) {
    for (const Row& title : titles.rows()) {
        const std::string company = title[apagar::emp];
        // Both ends of the period count. Companies are compared as text, which orders codes
        // rightly while they have the same width.
        if (title[dated] < period.from || title[dated] > period.to) continue;
        if (company < period.firstCompany || company > period.lastCompany) continue;
        // A title whose account begins with three blanks is in no total.
        if (!isBlank(left(title[conta], 3))) totals[trim(title[conta])] += title[apagar::pago];
    }
}

/// What was posted to the account and to the accounts of the chart under it.
Decimal rolledUp(const Totals& totals, const Table& chart, const std::string& account) {
    Decimal sum;
    // The map is sorted, so the codes that begin with `account` lie side by side from its lower
    // bound on: for "1" the walk takes in "101" and stops at "2". Codes missing from the chart are
    // passed over.
    for (auto at = totals.lower_bound(account); at != totals.end() && at->first.starts_with(account); ++at) {
        if (chart.contains(plano::byCodigo, at->first)) sum += at->second;
    }
    return sum;
}

}  // namespace

Result<tables::TableFile> totalAccounts(const Station& station, const AccountPeriod& period) {
    Table receivables = station.open(data::receber::table);
    Table payables = station.open(apagar::table);
    if (const auto completed = completeTitles(station, receivables, payables); !completed) return completed.error();

    Totals cash;
    Totals accrued;
    addPaid(cash, receivables, apagar::dt_pag, period);
    addPaid(cash, payables, apagar::dt_pag, period);
    // Receipts are left out here: the accrued total holds payables alone, by reference date.
    addPaid(accrued, payables, apagar::dt_ref, period);

    const Table chart = station.open(plano::table);
    // These rows are copies in memory, so the chart itself keeps its old figures.
    std::vector<Row> accounts = chart.rows().toVector();
    for (Row& account : accounts) {
        const std::string code = trim(account[plano::codigo]);
        account.set(plano::vl_fin, rolledUp(cash, chart, code)).set(plano::vl_eco, rolledUp(accrued, chart, code));
        account.set(plano::vl_finN[period.from.month()], account[plano::vl_fin]);
        const Decimal shares = account[plano::n_dias] + account[plano::quant_m] + account[plano::nfun];
        // The three quantities together are the divisor: 80 accrued over 4 gives 20. At zero the
        // column is left untouched, which avoids the division.
        if (shares > 0) account.set(plano::rateio, account[plano::vl_eco] / shares);
    }

    const auto copy =
        station.file(plano::table).at(format("PL{}{}{}", period.firstCompany, period.lastCompany, period.tag));
    copy.create().appendAll(accounts);
    return copy;
}

}  // namespace orvak::common
