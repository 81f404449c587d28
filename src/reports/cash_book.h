#pragma once

#include <string>
#include <vector>

#include "common/station/station.h"
#include "platform/print/report.h"
#include "reports/frame/work_table.h"

// The cash reports: the analytic flow with its day closing, the synthetic flow and the cash movement with its balance
// carry-over. All three list the same movements of `receber` and `apagar`, in rows laid out as `fluxo`, through one
// list (`cashMovements`) that each report asks in its own way. The lists are kept in memory and the business tables
// are read shared, so a cash report never holds another station up.
namespace orvak::reports {

struct CashRange {
    Date first;  ///< `vdata`, or `dt1`
    Date last;   ///< `vdata1`, or `dt2`
};

/// Which titles a report lists, and with what amount.
enum class CashList {
    cashPaidAndIssued,  ///< the analytic flow: cash payments paid in the range; receivables issued in it
    allPaidAndIssued,   ///< the same with every payment, and the receivables paid in the range as well
    paidInRange,        ///< the cash movement: what was paid and received in the range
    openAndDue,         ///< the synthetic flow: the open titles due in the range
};

/// The movements of the range for the branches of `branches` (`vemp1` to `vemp2`), as rows of `fluxo`: payables
/// first, then receivables, each with its history filled from the supplier's or customer's name where blank, in the
/// order that the list's report reads them (due date, or payment date for `paidInRange`).
std::vector<tables::Row> cashMovements(const common::Station& station, const CashRange& range, CashList list,
                                       const std::string& firstBranch, const std::string& lastBranch);

// --- The analytic flow and the day closing (`fluanal`) ---

struct AnalyticFlow {
    std::vector<tables::Row> movements;  ///< `fluxo` rows, in due-date order
    Decimal bookReceived;                ///< `trec`: the cash book's credits before the range, of every branch
    Decimal bookPaid;                    ///< `tpag`
    Decimal received;                    ///< `vrec`
    Decimal paid;                        ///< `vpag`
    std::string summary;                 ///< `VARTEMP`: lines ended by a carriage return
};

/// The analytic flow of the range. The booklet titles not yet settled get `pago` = `valor` + `juros` on the way, as
/// the cash counts them.
AnalyticFlow analyticFlow(const common::Station& station, const CashRange& range, bool outsideTheCash);

/// The day closing: the cash book's rows of the day, and those that an earlier closing of the same day wrote, give
/// way to the day's movements. Closing a day twice leaves the book as closing it once.
void closeCashDay(const common::Station& station, Date day, const std::vector<tables::Row>& movements);

/// The layout `fluanal`.
print::Report analyticFlowLayout(const common::Station& station, const CashRange& range, const AnalyticFlow& flow);

/// `fluanal`: "Relatório" > "Financeiro" > "Caixa" > "Fluxo  Analitico".
void showAnalyticFlow(common::Station& station);

// --- The cash movement and the balance carry-over (`movcaixa`) ---

namespace movementLine {
enum Field : std::size_t { item, code, history, credit, debit, issued, paidOn, received, paid, number, cheque, type };
}  // namespace movementLine

struct CashMovement {
    WorkTable lines;        ///< numbered from "0001", in payment-date order
    Decimal openingCredit;  ///< the cash book's credits of this branch before the range
    Decimal openingDebit;
    Decimal received;       ///< `VREC`
    Decimal paid;           ///< `VPAG`
    Decimal exitsInMoney;   ///< `v_Pcaixad`: the cash's own payments of the range in money
    Decimal exitsInCheque;  ///< `v_Pcaixac`

    Decimal opening() const { return openingCredit - openingDebit; }  ///< `VMSALDO`
    Decimal closing() const { return opening() + received - paid; }   ///< `TREC` − `TPAG`
};

CashMovement cashMovement(const common::Station& station, const CashRange& range);

/// The carry-over of a day's closing balance: this branch's rows of the book up to that day give way to two rows,
/// the balance brought forward (dated the day before) and the day's own movement (dated the day), so that the report
/// of the day itself comes out the same afterwards and a second carry-over changes nothing. Other branches' rows,
/// later days and the analytic closing's rows without a branch stay.
void carryBalanceOver(const common::Station& station, Date day, const CashMovement& movement);

print::Report cashMovementLayout(const common::Station& station, const CashRange& range, const CashMovement& movement);

/// `movcaixa`: "Relatório" > "Financeiro" > "Caixa" > "Movimento de Caixa".
void showCashMovementReport(common::Station& station);

// --- The synthetic flow (`fluxo`) ---

struct ForecastDay {
    Date due;  ///< empty for the forecast of a day that its month lacks
    Decimal receive;
    Decimal pay;
    Decimal balance;  ///< running, from 0
};

struct CashForecast {
    std::vector<ForecastDay> days;  ///< `fluxo1`, in due-date order
    Decimal dueReceivables;         ///< `SOMAREC`
    Decimal overdueReceivables;     ///< `somaant`
    Decimal toReceive;              ///< `VREC`
    Decimal toPay;                  ///< `VPAG`
    Decimal overduePayables;        ///< `vpagant`
};

/// The open titles of this branch due in the range, plus the monthly forecast once for every month from the day's
/// own to the range's end, on its day of the month (the month's last day for a day that the month lacks).
CashForecast cashForecast(const common::Station& station, const CashRange& range);

print::Report cashForecastLayout(const common::Station& station, const CashRange& range, const CashForecast& forecast);

/// `fluxo`: "Relatório" > "Financeiro" > "Caixa" > "Fluxo Sintetico".
void showCashForecast(common::Station& station);

}  // namespace orvak::reports
