#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/station/station.h"

// The day's and the period's sales on one text page: goods, returns, discounts, pending sales, the due dates of the
// day's sales, the receivables issued and the net results.
namespace orvak::reports {

/// A seller's line of the summary: the end day's sales and the period's instalments.
struct SellerDay {
    std::string seller;
    int sales = 0;
    Decimal pieces;
    Decimal credit;  ///< `v_pre`: due more than three days after the sale
    Decimal cash;    ///< `v_vista`
    Decimal periodCash;
    Decimal periodTotal;
};

struct SalesDiary {
    Date first, last;
    std::string branch;
    Decimal dayGoods, dayReturns, periodGoods, periodReturns;
    Decimal dayPendingGoods, periodPendingGoods;
    Decimal periodDiscounts, periodPendingDiscounts;
    Decimal dayPendingSales, periodPendingSales;
    std::map<Date, Decimal> dueList;  ///< the instalments of the day's sales by due date
    Decimal dueTotal;
    Decimal dayDiscounts;
    Decimal dayInvoiced;
    Decimal dayReceivables, periodReceivables;
    Decimal dayWithoutSale, periodWithoutSale;  ///< receivables posted without a sale
    Decimal periodInstalments;
    /// One line a seller in code order, then "Tot".
    std::vector<SellerDay> sellers;

    Decimal dayNet() const { return dayGoods - dayReturns - dayDiscounts - dayPendingGoods; }
    Decimal periodPendingNet() const { return periodPendingGoods - periodPendingDiscounts; }
    Decimal periodNet() const { return periodGoods - periodReturns - periodDiscounts - periodPendingNet(); }
    Decimal periodAccumulated() const { return periodInstalments - periodPendingSales; }
};

/// `reldia`: the branch's figures from `first` to `last`, whose last day is "the day".
SalesDiary salesDiary(const common::Station& station, Date first, Date last);

/// The page, by row and column, as it goes to TESTE.TXT.
std::string salesDiaryText(const SalesDiary& diary);

/// "Relatório" > "Financeiro" > "Faturamento" > "Diario de Vendas".
void showSalesDiary(common::Station& station);

}  // namespace orvak::reports
