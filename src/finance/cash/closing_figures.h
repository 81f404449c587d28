#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "finance/cash/closing_forms.h"
#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/tables/row.h"

namespace orvak::common {
class SecuredTables;
}

// What the day's closing report shows, gathered from the tables in one pass over each. Nothing here writes.
namespace orvak::finance {

/// The day, the branch and the station whose cash is closed.
struct ClosingDay {
    Date day;              ///< `vdatadia`
    std::string company;   ///< `vemp`
    std::string terminal;  ///< `nterminal`
    std::string number;    ///< `ultimofechamento`: "" or "1" to "5"
    ClosingForm form = serverClosing;
};

/// The sums by payment letter of the day's receipts, payments and booklet receipts.
struct MoneyFigures {
    std::map<char, Decimal> sold;     ///< receipts by letter, `valor` − `desconto`
    Decimal chequesAtSight;           ///< `v_vistac`
    Decimal chequesOnTerm;            ///< `v_prazoc`
    Decimal cashAccount;              ///< `v_caixa`: receipts typed on the cash screen
    Decimal cashAccountMoney;         ///< `v_caixad`
    Decimal cashAccountCheques;       ///< `v_caixac`
    Decimal openingBalance;           ///< `tpag`
    std::map<char, Decimal> paidOut;  ///< payments of the day by letter; "S" is the balance left, "E" the management's
    Decimal bookletMoney;             ///< `v_carned`
    Decimal bookletCheques;           ///< `v_carnec`
    Decimal discounts;                ///< `vdesconto`
    Decimal surcharges;               ///< `vacrescimo`, negative

    Decimal soldBy(char letter) const;
    Decimal paidBy(char letter) const;
    Decimal totalSold() const;  ///< `v_totven`
    Decimal cash() const;       ///< s1
    Decimal cheques() const;    ///< s2
    Decimal cashTotal() const;
    Decimal paymentsTotal() const;
};

struct StockLine {
    std::string codigo;
    Decimal quantity;
    Decimal cost;
    std::string branch;       ///< of a transfer out: the receiving branch
    std::string destination;  ///< and the destination code
};

struct PriceChange {
    std::string codigo;
    std::string description;
    Decimal before;
    Decimal now;
};

struct StockFigures {
    std::vector<StockLine> entries;       ///< `vent`, `cvquantte`
    Decimal adjustments;                  ///< `vacerto`
    std::vector<StockLine> transfersIn;   ///< `vent_trans`, `cvquantt`
    std::vector<StockLine> transfersOut;  ///< `vsaidt`, `cvquantts`
    Decimal sold;                         ///< `vsaidc`
    Decimal soldOnPromotion;              ///< `vsaidpro`
    Decimal returnsOfClosedNotes;         ///< `vd`
    Decimal soldPending;                  ///< `vsaidp`
    Decimal settledPending;               ///< `vsaidpac`
    Decimal returned;                     ///< `vsaidd`
    std::optional<Decimal> lastClosing;   ///< `vsaldo_a`, when `est_ante` is there
    std::vector<std::string> removed;     ///< products of `est_ante` that the branch no longer has
    int products = 0;                     ///< `vitens`
    Decimal balance;                      ///< `vsaldo`
    std::vector<PriceChange> priceChanges;

    static Decimal quantity(const std::vector<StockLine>& lines);
    static Decimal cost(const std::vector<StockLine>& lines);
    Decimal opening() const;  ///< `vs_ant`
};

struct SellerTotal {
    Decimal total;
    int notes = 0;  ///< neither quotes nor pending
};

/// The day's notes of the branch, by what the report counts of them.
struct NoteFigures {
    int count = 0;
    std::string first;
    std::string last;
    std::map<std::string, SellerTotal> sellers;
    Decimal pendingFirstInstalments;   ///< `vpenddia`
    Decimal discounts;                 ///< of every note of the day
    std::map<Date, Decimal> dueDates;  ///< `tvendas`
    Decimal itemsSold;                 ///< `tot_scd`
    Decimal itemsReturned;             ///< `tot_sdd`
};

/// A payment type of `tbpag` whose code begins with none of the letters that the report names, and its receipts.
struct PaymentTypeSum {
    std::string code;
    std::string description;
    Decimal sum;
};

/// A service order, with its customer's name.
struct ServiceOrder {
    tables::Row order;
    std::string name;
};

/// What only the store forms show.
struct StoreFigures {
    Decimal closings;  ///< `filial.rz`
    std::vector<PaymentTypeSum> otherTypes;
    Decimal bookletPostDated;               ///< `v_carnep`: cheques dated more than a day ahead
    std::vector<tables::Row> pendingNotes;  ///< the branch's pending notes with a total, in stored order
    std::vector<tables::Row> settledNotes;  ///< "Consignados Acertados no dia"
    std::vector<tables::Row> zeroNotes;     ///< "Notas Com Valor zero/Consig.Zerado"
    int quotes = 0;                         ///< among the day's notes
    int customers = 0;
    int newToday = 0;
    int newBefore = 0;
    std::vector<ServiceOrder> openOrders;
    std::vector<ServiceOrder> attendedOrders;
    bool hasZeroingLines = false;                     ///< a "ZERA" item: the opening stock is not compared
    std::string mconsfech;                            ///< "N" hides the pending notes' lines
    int profile = 0;                                  ///< `mrelf`
    bool daysMustBeClosed = true;                     ///< `mterm`: the notes of value zero are listed
    std::map<std::string, std::string> pendingNames;  ///< the pending notes' customers

    Decimal pendingTotal() const;
    Decimal pendingOfTheDay(Date day) const;  ///< `v_penddia`
};

/// Rows that the report lists as they are.
struct ListedRows {
    std::vector<tables::Row> cheques;
    std::vector<tables::Row> cashReceipts;
    std::vector<tables::Row> cashPayments;  ///< in order of `conta` + `tipo`
    std::vector<std::string> messages;
};

struct ClosingFigures {
    ClosingDay day;
    std::string time;
    std::map<char, std::string> descriptions;  ///< `tbpag.desc` of the first type that each letter begins
    MoneyFigures money;
    StockFigures stock;
    NoteFigures notes;
    ListedRows lists;
    StoreFigures store;

    /// The payment type's description, 20 blanks when there is none.
    std::string description(char letter) const;
};

/// Reads what the closing report shows. The tables are those that the closing holds; `profile` is `mrelf`.
ClosingFigures gatherFigures(common::SecuredTables& tables, const ClosingDay& day, int profile = 0);

}  // namespace orvak::finance
