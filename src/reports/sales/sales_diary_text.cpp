/*
 * Lays a finished SalesDiary out as a text page by row and column, both counted from zero. figures
 * gives the entries with fixed places; salesDiaryText adds the due list, whose length varies, and
 * the check line below it when receivables and invoiced differ. The entries are then sorted by row
 * and written to a PlacedText.
 */
#include <algorithm>

#include "platform/base/picture.h"
#include "platform/print/placed_text.h"
#include "reports/sales/sales_diary.h"

namespace orvak::reports {
namespace {

constexpr std::string_view duePicture = "999,999,999.99";
constexpr std::string_view longPicture = " 999,999,999.99";
// The picture widths line the amounts up: a long one at column 65 takes 15 characters and a short
// one after a 14-character label at 55 takes 11, so both end before column 80.
constexpr std::string_view shortPicture = " 999,999.99";
constexpr int dueRow = 8;
// The due list may run beside the figures down to this row and past it.
constexpr int lastFigureRow = 22;
/// The check line stands here while the due list ends above it.
constexpr int checkRow = 23;
// Differences up to and including 0.009 are ignored; one cent brings the check line.
const Decimal checkTolerance = "0.009"_d;

struct Placed {
    int row;
    int column;
    std::string text;
};

std::string shortAmount(Decimal value) {
    return formatNumber(value, shortPicture);
}

std::string longAmount(Decimal value) {
    return formatNumber(value, longPicture);
}

/// The right-hand column and the middle one, whose rows do not move with the due list.
std::vector<Placed> figures(const SalesDiary& diary) {
    const std::string day = diary.last.toString();
    return {
        {0, 2, " Periodo  Acumulado: " + diary.first.toString() + " a " + day + "  Filial de: " + diary.branch},
        {4, 2, " V E N D A S    D O   D I A  " + day},
        {6, 10, " VENCIMENTOS DAS VENDAS"},
        {6, 55, "|MERCADORIA"},
        {8, 55, "|DO DIA"},
        {9, 55, day},
        {9, 65, longAmount(diary.dayGoods)},
        {10, 55, "Devolucao"},
        {10, 65, longAmount(diary.dayReturns)},
        {11, 55, "Desconto"},
        {11, 65, longAmount(diary.dayDiscounts)},
        {12, 55, "Pendencia Dia " + shortAmount(diary.dayPendingGoods)},
        {13, 55, "Liquido       " + shortAmount(diary.dayNet())},
        {15, 55, "DO PERIODO"},
        {16, 55, "Acumulado"},
        {16, 65, longAmount(diary.periodGoods)},
        {17, 28, "Faturado Dia"},
        {17, 41, shortAmount(diary.dayInvoiced)},
        {17, 55, "Devolucao"},
        {17, 65, longAmount(diary.periodReturns)},
        {18, 28, "Receber Dia"},
        {18, 41, shortAmount(diary.dayReceivables)},
        {18, 55, "Acum.Desc"},
        {18, 65, longAmount(diary.periodDiscounts)},
        {19, 28, "Pendencia Dia" + shortAmount(diary.dayPendingSales)},
        {19, 55, "Ac.Pendencia  " + shortAmount(diary.periodPendingNet())},
        {20, 28, "Acumulado"},
        {20, 37, longAmount(diary.periodAccumulated())},
        {20, 55, "Liquido"},
        {20, 65, longAmount(diary.periodNet())},
        {21, 28, "Acum.Receber"},
        {21, 41, shortAmount(diary.periodReceivables)},
        {lastFigureRow, 28, "Ac. Pendencia" + shortAmount(diary.periodPendingSales)},
    };
}

}  // namespace

std::string salesDiaryText(const SalesDiary& diary) {
    std::vector<Placed> placed = figures(diary);
    int row = dueRow;
    // The map runs in date order, so the rows do too, one for each due date.
    for (const auto& [due, sum] : diary.dueList) {
        placed.push_back({row, 1, due.toString()});
        placed.push_back({row, 12, formatNumber(sum, duePicture)});
        ++row;
    }
    if ((diary.dayReceivables - diary.dayInvoiced).abs() > checkTolerance) {
        // With an empty list this is 7, which still falls under the fixed place.
        const int lastDue = row - 1;
        // Fourteen dates end on row 21 and leave the check line at 23. Fifteen end on 22 and move
        // it to 24, so one empty row stays between them.
        const int at = lastDue <= lastFigureRow - 1 ? checkRow : lastDue + 2;
        placed.push_back({at, 0,
                          " Incluido no C. Receber no dia(Sem venda)" + shortAmount(diary.dayWithoutSale) +
                              "   Acumulado " + shortAmount(diary.periodWithoutSale)});
    }
    // Orders the page from top to bottom. Being stable, the sort keeps entries of one row as they
    // were added, the fixed figures before the dues.
    std::ranges::stable_sort(placed, {}, &Placed::row);
    print::PlacedText page;
    for (const Placed& text : placed) page.at(text.row, text.column, text.text);
    return page.text();
}

}  // namespace orvak::reports
