#pragma once

#include <string>

#include "common/station/station.h"
#include "reports/frame/work_table.h"
#include "reports/titles/titles.h"

// The payables reports: the instalments due, those paid, and the expenses of a period by their description.
namespace orvak::reports {

/// The fields of the work tables of `relpag` and `relpag1`; `relpag1` has no `descplano` and `conta`.
namespace payableLine {
enum Field : std::size_t {
    codigo,
    fornecedor,
    dt_emissao,
    numero,
    valor,
    dt_venc,
    pedido,
    banco,
    cheque,
    obs,
    tipo,
    descplano,
    conta
};
}  // namespace payableLine

struct PayableFilters {
    Period period;  ///< of the due date (`relpag`), the payment date (`relpag1`) or the issue date (`relpag2`)
    std::string supplier;
    std::string supplierName;
    std::string account;       ///< `relpag` only; the eight digits
    std::string layout = "1";  ///< `relpag` only: "1" by due date, "2" by supplier
    std::string type;          ///< not in `relpag2`
};

struct PayableList {
    WorkTable table;
    Decimal total;  ///< `S2`: the sum of the listed values
};

/// `relpag`: the open instalments of every branch due in the period, by due date, or by supplier for layout 2;
/// the listed value is the instalment's with its interest.
PayableList payablesDueIn(const common::Station& station, const PayableFilters& filters);

/// `relpag1`: the instalments of every branch paid in the period, by payment date, with the amount paid.
PayableList payablesPaidIn(const common::Station& station, const PayableFilters& filters);

namespace expenseLine {
enum Field : std::size_t {
    codigo,
    fornecedor,
    dt_pag,
    numero,
    valor,
    dt_venc,
    pedido,
    banco,
    cheque,
    obs,
    tipo,
    juros,
    pago,
    datam
};
}  // namespace expenseLine

/// `relpag2`: the branch's instalments issued in the period, paid or open, by description, supplier and due date.
WorkTable expensesIssuedIn(const common::Station& station, const PayableFilters& filters);

/// "Relatório" > "Financeiro" > "Contas a Pagar": `relpag`, `relpag1` and `relpag2`.
void showPayablesDue(common::Station& station);
void showPayablesPaid(common::Station& station);
void showExpenses(common::Station& station);

}  // namespace orvak::reports
