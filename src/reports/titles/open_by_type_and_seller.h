#pragma once

#include <string>

#include "common/station/station.h"
#include "reports/frame/work_table.h"
#include "reports/titles/titles.h"

// The open receivables of a due period summed by payment type, and listed for one seller with the sale's terms.
namespace orvak::reports {

namespace speciesLine {
enum Field : std::size_t { desc, total };
}  // namespace speciesLine

/// `relesp`: a row for every payment type of `tbpag`, in stored order, with the branch's open titles of that type
/// due in the period; a type registered twice is summed twice.
WorkTable totalsBySpecies(const common::Station& station, Period due);

namespace sellerLine {
enum Field : std::size_t {
    codigo,
    nm_cli,
    dt_emissao,
    numero,
    valor,
    dt_venc,
    vend,
    pedido,
    banco,
    cheque,
    nomevend,
    tipo,
    fone,
    nfanta,
    prazo
};
}  // namespace sellerLine

struct SellerFilters {
    Period due;
    std::string seller;
    std::string sellerName;
    std::string firstOperation;  ///< blank: every operation
    std::string lastOperation;
    std::string byTerms = "N";  ///< `relv`: "S" prints the terms of each sale
    std::string type;
};

/// `avenven`: one seller's open titles of every branch due in the period, by due date, with the terms of the sale
/// they came from.
WorkTable openTitlesOfSeller(const common::Station& station, const SellerFilters& filters);

/// The terms of a sale's first five instalments as the report shows them: "30/ 60/ 90/  0/  0".
std::string termsOf(const tables::Row& header);

/// "Relatório" > "Financeiro" > "Contas a Receber": `relesp` and `avenven`.
void showTotalsBySpecies(common::Station& station);
void showOpenTitlesOfSeller(common::Station& station);

}  // namespace orvak::reports
