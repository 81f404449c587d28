#pragma once

#include <string>

#include "common/station/station.h"
#include "reports/frame/work_table.h"

// The fiscal documents issued in a period: one line a sale header with an NF-e, a coupon or an NFC-e number.
namespace orvak::reports {

namespace noteLine {
enum Field : std::size_t { CODIGO, CLIENTE, DT_EMISSAO, NUMERO, VALOR, VEND, NFCE_NFE, QUANTIDADE, TIPO, MODELO, AUT };
}  // namespace noteLine

struct NoteFilters {
    Date first, last;
    std::string type;
    std::string customer;
};

/// `notas`: the headers of every branch in order of number, each with its net quantity of items.
WorkTable notesInPeriod(const common::Station& station, const NoteFilters& filters);

/// The screen, which no menu opens: a spreadsheet of the lines in document order, or the layout in model order.
void showNotesInPeriod(common::Station& station);

}  // namespace orvak::reports
