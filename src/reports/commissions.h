#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/station/station.h"
#include "reports/frame/work_table.h"

// The sales commissions. Every commission report asks one question of a sale header, whether it counts, by the ten
// numbered rules of `CommissionRules`, each report with its own set of them; the rate is the seller's, or the sale's
// own where `config.cominf` is "S". A return is charged back to the seller of the sale it returns.
namespace orvak::reports {

struct CommissionFilters {
    Date first;               ///< `dt1`
    Date last;                ///< `dt2`
    std::string firstSeller;  ///< `vend1`
    std::string lastSeller;   ///< `vend2`
    std::string paymentType;  ///< `vtipo`, one letter; blank for all
    std::string loadList;     ///< `vromaneio`; blank for all
};

/// The defaults of the commission screens: the thirty days to the day, and the first and last sellers of `venda`.
CommissionFilters commissionDefaults(const common::Station& station);

/// The rules by which a sale header counts for commission:
///  1 its instalments 1 to 12 add up to more than zero;  2 its `tipo` is neither "E" nor "O";
///  3 its first instalment's type does not begin with "P" (kept pending);  4 its date lies in the period;
///  5 its branch lies in the branch range;  6 its seller lies in the seller range;
///  7 it posted its value to the receivables (`baixaf` is not "N");  8 it is of the load list, when one is given;
///  9 its first instalment's type begins with the letter, when one is given;  10 it has a receivable.
class CommissionRules {
public:
    CommissionRules(const common::Station& station, const CommissionFilters& filters);

    bool passes(const tables::Row& sale, std::initializer_list<int> rules) const;
    bool passes(const tables::Row& sale, int rule) const;

    /// Whether the header is a return: its fiscal operation begins with "1".
    static bool isReturn(const tables::Row& sale);

    /// The seller's row of `venda`; none for a code without one.
    const tables::Row* seller(const std::string& code) const;
    /// The rate in percent: the sale's own with `config.cominf` "S", else its seller's, 0 for a seller without a row.
    Decimal rate(const tables::Row& sale, const std::string& sellerCode) const;
    /// The customer's name; blank for a code without a row.
    std::string customerName(const std::string& code) const;
    /// The pieces of a sale: the quantities of its item lines, of those that left the stock ("C") when `soldOnly`.
    Decimal pieces(const tables::Row& sale, bool soldOnly) const;

    /// The headers of `notasaid`, in stored order.
    const std::vector<tables::Row>& headers() const { return headers_; }
    /// Sorted by seller code, customer name and sale number, as the analytic reports walk them.
    std::vector<tables::Row> bySellerAndCustomer(std::vector<tables::Row> sales) const;

private:
    const common::Station& station_;
    CommissionFilters filters_;
    bool ownRate_;
    std::vector<tables::Row> headers_;
    std::map<std::string, tables::Row> sellers_;
    std::map<std::string, std::string> customers_;
    std::map<std::string, int> receivables_;  ///< by the first seven characters of their numbers
};

/// Running totals of the analytic layout: `S1`, `S2` unrounded, `tquant`.
struct CommissionTotals {
    Decimal values;
    Decimal commissions;
    Decimal pieces;
};

struct CommissionReport {
    WorkTable table;
    CommissionTotals totals;
};

namespace analyticLine {
enum Field : std::size_t { seller, sellerName, customerName, sale, customer, value, commission, day, kind, pieces };
}  // namespace analyticLine

/// `f_comis`: every countable sale of the period by seller, then the returns charged back.
CommissionReport analyticCommissions(const common::Station& station, const CommissionFilters& filters);
/// `f_roma`: the sales of the period that pass every rule, in walking order.
CommissionReport loadListCommissions(const common::Station& station, const CommissionFilters& filters);

namespace dailyLine {
enum Field : std::size_t { seller, sellerName, customerName, sale, day, customer, value, commission, pieces };
}  // namespace dailyLine

/// `f_c_sit`: one row per seller and day of sales, then every return of the period.
WorkTable dailyCommissions(const common::Station& station, const CommissionFilters& filters);

namespace periodLine {
enum Field : std::size_t { seller, sellerName, customerName, sale, day, customer, value, share, commission };
}  // namespace periodLine

struct PeriodCommissions {
    WorkTable table;
    Decimal grandTotal;  ///< `ts2`
};

/// `fcodiat`: one row per seller with the period's sales, its share of all and its commission.
PeriodCommissions periodCommissions(const common::Station& station, const CommissionFilters& filters);

namespace billLine {
enum Field : std::size_t {
    seller,
    sellerName,
    customerName,
    sale,
    customer,
    value,
    commission,
    bill,
    substitution,
    issued,
    due,
    paid
};
}  // namespace billLine

/// `fdup`: one row per instalment paid in the period of a countable sale of any date.
WorkTable billCommissions(const common::Station& station, const CommissionFilters& filters);

/// The screens, from "Relatório" > "Financeiro" > "Comissão de Vendas".
void showAnalyticCommissions(common::Station& station);
void showDailyCommissions(common::Station& station);
void showPeriodCommissions(common::Station& station);
void showBillCommissions(common::Station& station);
void showLoadListCommissions(common::Station& station);

}  // namespace orvak::reports

namespace orvak::reports {

struct ProductCommissionFilters {
    Date first;
    Date last;
    std::string firstSeller;
    std::string lastSeller;
    std::string firstProduct;  ///< `vcod1`; blank sets no bound
    std::string lastProduct;   ///< `vcod2`
    std::string firstGroup;    ///< `vgrup1`
    std::string lastGroup;     ///< `vgrup2`
};

namespace productLine {
enum Field : std::size_t { day, value, rate, commission, sale, customerName, seller, sellerName };
}  // namespace productLine

/// `f_c_prod`: one row per seller and sale of the period's item lines, net of their share of the sale's discount, at
/// the average rate of the lines. It reads the lines as they stand and writes nothing.
WorkTable productCommissions(const common::Station& station, const ProductCommissionFilters& filters);

void showProductCommissions(common::Station& station);

}  // namespace orvak::reports
