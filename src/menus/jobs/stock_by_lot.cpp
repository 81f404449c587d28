/*
 * Lays out the batches as a paged text in fixed columns, stores it as the station's text report
 * and opens the viewer on it. The file is the only link between the two halves: the viewer is
 * given a title but no text, so the report must be replaced before it is shown.
 */
#include "menus/jobs/stock_by_lot.h"

#include "common/screens/viewers.h"
#include "data/tables/lote.h"
#include "platform/base/encoding.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/control_codes.h"
#include "platform/print/line_writer.h"

namespace orvak::menus {
namespace {

namespace lote = data::lote;

constexpr int rowsPerPage = 60;

std::string listOf(const tables::Rows& batches) {
    print::LineWriter out;
    out.line(print::control::condensed);
    for (int written = 0; const tables::Row& batch : batches) {
        // The heading is written before rows 0, 60, 120 and so on; with no batches there is none.
        if (written % rowsPerPage == 0) {
            out.line("          Relatorio de  estoque por lote");
            out.line("Codigo        Descricao           Quant Lote           Dt Validade CRQ", spaces(37), "Anvisa");
        }
        out.line(batch.padded(lote::codigo), " ", padRight(batch[lote::desc], 17), " ",
                 formatFixed(batch[lote::quantidade], 7, 2), " ", batch.padded(lote::lote), " ",
                 batch[lote::data].toString(), " ", padRight(batch[lote::crq], 38), " ",
                 padRight(batch[lote::anvisa], 30));
        // Counted after the row, so a list of exactly 60 ends with a form feed and no further
        // heading.
        if (++written % rowsPerPage == 0) out.add(print::control::formFeed);
    }
    out.line(print::control::condensedOff);
    return out.text();
}

}  // namespace

void showStockByLot(common::Station& station) {
    const std::string list = listOf(station.open(lote::table).rows(lote::byCodigoLote));
    station.files().replace(station.folders().textReport(), toWindows1252(list));
    common::showTextReport(station, "Relatorio Transferencia de Saida ");
}

}  // namespace orvak::menus
