#pragma once

#include <string>

#include "common/station/station.h"
#include "reports/frame/work_table.h"
#include "reports/titles/titles.h"

// The cheques received from customers that fall due in a period.
namespace orvak::reports {

namespace chequeLine {
enum Field : std::size_t {
    codigo,
    nm_cli,
    dt_emissao,
    numero,
    valor,
    dtvenc,
    vend,
    pedido,
    banco,
    nomevend,
    tipo,
    fone,
    dtpago,
    HISTORICO
};
}  // namespace chequeLine

struct ChequeFilters {
    Period due;
    std::string which = "T";  ///< "V" overdue, "R" cleared, anything else all
    std::string customer;
};

/// `cheque1`: the cheques of every branch due in the period, with an emission date and a value, by due date,
/// customer name and number.
WorkTable chequesDue(const common::Station& station, const ChequeFilters& filters);

/// "Relatório" > "Financeiro" > "Contas a Receber" > "Relatorio de Cheque", also under "Outros".
void showCheques(common::Station& station);

}  // namespace orvak::reports
