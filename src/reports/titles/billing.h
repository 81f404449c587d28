#pragma once

#include <string>

#include "common/station/station.h"
#include "reports/frame/work_table.h"
#include "reports/titles/titles.h"

// What was billed in a period: the instalments issued, from sales or posted on the customer's account, and the sale
// headers.
namespace orvak::reports {

namespace billedLine {
enum Field : std::size_t {
    codigo,
    nm_cli,
    dt_emissao,
    numero,
    valor,
    dt_venc,
    vend,
    pedido,
    rtsai,
    rtsai1,
    banco,
    nicms,
    toticms,
    entr,
    nomefunc,
    tipo
};
}  // namespace billedLine

struct BillingFilters {
    Period due;  ///< `ved_mes` only
    Period issued;
    std::string invoicedOnly = "S";  ///< `vnf`: checked, but it selects nothing
    std::string type;
    std::string customer;
    std::string romaneio;
};

/// `ved_mes` opens a year of due dates on either side of the day, and the day's emissions.
BillingFilters billingDefaults(Date day);

struct Billing {
    WorkTable table;
    Decimal total;     ///< `S2`: the listed values
    Decimal pieces;    ///< `TTSAI`: sold less returned
    Decimal icms;      ///< `TotIcms`
    Decimal invoiced;  ///< `V_FATU`: the instalments of the sales of the period that are not pending
    Decimal pending;   ///< `V_FATUP`: those of the pending sales
};

/// `ved_mes`: the branch's receivables issued and due in the ranges, customers' and not the cash's, with the seller,
/// ICMS and, on a sale's first instalment, its pieces.
Billing billedInstalments(const common::Station& station, const BillingFilters& filters);

/// `vedmes1`: the branch's sale headers of the period whose type is not "C", one row each.
Billing billedSales(const common::Station& station, const BillingFilters& filters);

/// "Relatório" > "Financeiro" > "Faturamento": `ved_mes` ("No Periodo") and `vedmes1` ("Total Geral").
void showBilledInstalments(common::Station& station);
void showBilledSales(common::Station& station);

}  // namespace orvak::reports
