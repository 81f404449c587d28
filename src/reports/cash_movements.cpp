/*
 * Turns payable and receivable titles into rows of one common shape, the shared source of the cash
 * reports. For each title cashMovements checks the branch, asks whether the chosen list wants it,
 * converts it and, where needed, fills a blank history with a name. The CashList value steers
 * every one of these steps: which date is tested, which amount is shown, how wide a name may be
 * and which date sorts the result.
 */
#include "data/tables/apagar.h"
#include "data/tables/cliente.h"
#include "data/tables/fluxo.h"
#include "data/tables/forneced.h"
#include "data/tables/receber.h"
#include "platform/base/text.h"
#include "reports/cash_book.h"

namespace orvak::reports {
namespace {

using tables::Row;
namespace fluxo = data::fluxo;
namespace apagar = data::apagar;
namespace receber = data::receber;

/// The pseudo-supplier and pseudo-customer of the cash's own entries and exits.
constexpr std::string_view cashCode = "CAIXA";
/// A history whose first characters are blank takes a name.
constexpr std::size_t historyLead = 20;

// An empty date is turned away first, so a title without a payment date never passes as paid in
// the range.
bool within(Date date, const CashRange& range) {
    return !date.empty() && date >= range.first && date <= range.last;
}

// Holds references, so it must not outlive the two strings it was built from. Both ends belong to
// the range, and giving the same branch twice selects just that one.
struct Branches {
    const std::string& first;
    const std::string& last;
    bool has(const std::string& branch) const { return branch >= first && branch <= last; }
};

// Decides by payment date, except for the open list, which wants titles without a payment that
// fall due in the range. The narrowest list also asks for the code of the cash itself.
bool listsPayable(const Row& payable, const CashRange& range, CashList list) {
    switch (list) {
        case CashList::cashPaidAndIssued:
            return within(payable[apagar::dt_pag], range) && payable[apagar::codigo] == cashCode;
        case CashList::allPaidAndIssued:
        case CashList::paidInRange:
            return within(payable[apagar::dt_pag], range);
        case CashList::openAndDue:
            return payable[apagar::dt_pag].empty() && within(payable[apagar::dt_venc], range);
    }
    return false;
}

bool listsReceivable(const Row& receivable, const CashRange& range, CashList list) {
    switch (list) {
        case CashList::cashPaidAndIssued:
            return within(receivable[receber::dt_emissao], range);
        case CashList::allPaidAndIssued:
            // A receivable issued and paid within the range meets both tests but is still listed
            // once.
            return within(receivable[receber::dt_emissao], range) || within(receivable[receber::dt_pag], range);
        case CashList::paidInRange:
            return within(receivable[receber::dt_pag], range);
        case CashList::openAndDue:
            return receivable[receber::dt_pag].empty() && within(receivable[receber::dt_venc], range);
    }
    return false;
}

/// The cash movement shows what was actually paid; the flows show the title's value.
Row paymentOf(const Row& payable, CashList list) {
    Row row{fluxo::table};
    row.copyFrom(payable);
    // The amount is read from the title, not from the copied row, whose own value and paid fields
    // are cleared on the next line.
    row.set(fluxo::apagar, list == CashList::paidInRange ? payable[apagar::pago] : payable[apagar::valor]);
    row.set(fluxo::valor, 0).set(fluxo::pago, 0);
    return row;
}

// The amount depends on the list: what was paid, the bare value for open titles, or value plus
// juros for the others. In that last case 100 with juros of 5 gives 105, while a title of value
// zero gets no amount set here, whatever its juros.
Row receiptOf(const Row& receivable, CashList list) {
    Row row{fluxo::table};
    row.copyFrom(receivable);
    if (list == CashList::paidInRange) {
        row.set(fluxo::receber, receivable[receber::pago]);
    } else if (list == CashList::openAndDue) {
        row.set(fluxo::receber, receivable[receber::valor]);
    } else if (!receivable[receber::valor].isZero()) {
        row.set(fluxo::receber, receivable[receber::valor] + receivable[receber::juros]);
    }
    row.set(fluxo::valor, 0);
    return row;
}

// The history is padded before it is cut, so a short or empty one is judged over the full 20
// characters. Text that starts after them does not count, and is replaced when a name is found.
bool blankHistory(const Row& row) {
    return isBlank(left(row.padded(fluxo::historico), historyLead));
}

// An unknown code leaves the history as it was.
void nameSupplier(Row& row, const tables::Table& suppliers, std::size_t width) {
    if (!blankHistory(row)) return;
    if (const auto supplier = suppliers.find(data::forneced::byCodigo, {row[fluxo::codigo]})) {
        row.set(fluxo::historico, left(supplier->padded(data::forneced::nm_for), width));
    }
}

/// The cash movement shows a receipt's remark first.
void nameCustomer(Row& row, const tables::Table& customers, CashList list) {
    // The remark wins even over a history that is already filled; the name is tried only when
    // there is no remark.
    if (list == CashList::paidInRange && !isBlank(row[fluxo::obsc])) {
        row.set(fluxo::historico, row[fluxo::obsc]);
        return;
    }
    if (!blankHistory(row)) return;
    const std::size_t width = list == CashList::paidInRange ? 40 : 35;
    if (const auto customer = customers.find(data::cliente::byCodigo, {row[fluxo::codigo]})) {
        row.set(fluxo::historico, left(customer->padded(data::cliente::nm_cli), width));
    }
}

}  // namespace

std::vector<Row> cashMovements(const common::Station& station, const CashRange& range, CashList list,
                               const std::string& firstBranch, const std::string& lastBranch) {
    const Branches branches{firstBranch, lastBranch};
    const tables::Table suppliers = station.open(data::forneced::table);
    const tables::Table customers = station.open(data::cliente::table);
    const std::size_t supplierWidth = list == CashList::paidInRange ? 20 : 35;
    std::vector<Row> rows;
    for (const Row& payable : station.open(apagar::table).rows()) {
        if (!branches.has(payable[apagar::emp]) || !listsPayable(payable, range, list)) continue;
        rows.push_back(paymentOf(payable, list));
        // Open titles get no names, which spares a lookup for each; cashForecast reads just their
        // dates and amounts.
        if (list != CashList::openAndDue) nameSupplier(rows.back(), suppliers, supplierWidth);
    }
    for (const Row& receivable : station.open(receber::table).rows()) {
        if (!branches.has(receivable[receber::emp]) || !listsReceivable(receivable, range, list)) continue;
        rows.push_back(receiptOf(receivable, list));
        if (list != CashList::openAndDue) nameCustomer(rows.back(), customers, list);
    }
    const auto& order = list == CashList::paidInRange ? fluxo::dt_pag : fluxo::dt_venc;
    // Payables were added first and the sort is stable, so on the same date they stand before
    // receivables, each kind in the order of its table.
    std::ranges::stable_sort(rows, {}, [&](const Row& row) { return row[order]; });
    return rows;
}

}  // namespace orvak::reports
