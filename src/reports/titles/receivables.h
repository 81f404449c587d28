#pragma once

#include <string>

#include "common/station/station.h"
#include "reports/frame/work_table.h"
#include "reports/titles/titles.h"

// The receivables reports: the titles due in a period, the same by seller, and the titles received.
namespace orvak::reports {

/// The fields of the work table of `avencer`; `avenrep` adds the last five.
namespace dueLine {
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
    nf_fiscal,
    obsc1,
    pg,
    formapag,
    uf_cli,
    cid_cli,
    datansc,
    XOBS,
};
}  // namespace dueLine

/// The filters of `avencer` and `avenrep`, as typed.
struct DueFilters {
    Period issued;
    Period due;
    std::string customer;
    std::string seller;
    std::string sellerName;
    std::string romaneio;         ///< the delivery list: its titles whatever their dates
    std::string toHtml = "N";     ///< "H": the HTML page
    std::string withNote = "N";   ///< "S": only titles with a fiscal-note number
    std::string exceptOperation;  ///< titles of this operation are left out; blank: none
    std::string layout = "1";     ///< "1" by due date, "2" by customer
    std::string type;             ///< payment-type letters; blank: all
};

/// The defaults on opening: a year of emission on either side of the day, the day's dues, operation "99" left out.
DueFilters dueDefaults(Date day);
/// What a run leaves: the dates back, the type, customer, seller and operation blank; the rest as typed.
DueFilters dueAfterRun(const DueFilters& typed, Date day);

struct DueTitles {
    WorkTable table;
    Decimal listed;       ///< `S1`: the listed titles
    Decimal payables;     ///< `S2`: what the payables owe in the due period
    Decimal allOfPeriod;  ///< `tot_Drec`: the branch's titles of the selection, paid or open, of every operation
};

/// `avencer`: the open titles of the branch, by due date, stored customer name and number; by customer code and due
/// date for layout 2.
DueTitles dueTitles(const common::Station& station, const DueFilters& filters);

/// `avenrep`: the same titles with their payment type's name and the customer's place, by seller, customer name and
/// due date. The type letters are compared without surrounding blanks.
DueTitles dueTitlesBySeller(const common::Station& station, const DueFilters& filters);

/// `PLREC` and the month of the day without a leading zero: PLREC1.xls in January.
std::string dueSpreadsheetName(Date day);
/// The columns that the spreadsheet of `avencer` keeps.
const std::vector<std::string>& dueSpreadsheetColumns();

/// The fields of the work table of `avencer1`.
namespace receivedLine {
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
    nomevend,
    tipo,
    fone,
    dtpago
};
}  // namespace receivedLine

struct ReceivedFilters {
    Period paid;
    std::string seller;
    std::string sellerName;
    std::string html = "N";  ///< anything but "N": the HTML page
    std::string type;
};

/// `avencer1`: the branch's titles paid in the period, with the amount received, by payment date, name and number.
WorkTable receivedTitles(const common::Station& station, const ReceivedFilters& filters);

/// "Relatório" > "Financeiro" > "Contas a Receber": `avencer`, `avenrep` and `avencer1`.
void showDueTitles(common::Station& station);
void showDueTitlesBySeller(common::Station& station);
void showReceivedTitles(common::Station& station);

}  // namespace orvak::reports
