#pragma once

#include <string>

#include "common/station/station.h"
#include "reports/frame/work_table.h"

// The items sold in each sale of a period, with their cost and the totals of each sale.
namespace orvak::reports {

namespace detailLine {
enum Field : std::size_t {
    pedido,
    cliente,
    nm_cli,
    codigo,
    unidade,
    desc,
    quantidade,
    compra,
    unitario,
    totalg,
    comprag,
    descontog
};
}  // namespace detailLine

struct NoteDetail {
    WorkTable table;
    Decimal value;      ///< `STOTALG`: the sales' values
    Decimal cost;       ///< `SCOMPRAG`: their costs
    Decimal discount;   ///< `SDESCONTOG`: the discounts of every sale walked
    int withItems = 0;  ///< `VPEDNUM`: sales with an item of their customer of type "C" or after it
    int walked = 0;     ///< `vnumeroped`
};

/// Where an order number names a sale, the period becomes that sale's day.
void moveToTheOrdersDay(const common::Station& station, const std::string& order, Date& first, Date& last);

/// `fff`: the sales of every branch from `first` to `last`, by date and number, or that of one order, each with its
/// sold items in product order.
NoteDetail noteDetail(const common::Station& station, Date first, Date last, const std::string& order);

/// "Relatório" > "Financeiro" > "Faturamento" > "Detalhamento de notas".
void showNoteDetail(common::Station& station);

}  // namespace orvak::reports
