/*
 * Prints a production order's pieces by colour and size, one framed block for each reference, and
 * closes with the count and value of them all. The screen checks the order and the dates, then
 * `send` builds the text, makes the PDF and offers WordPad or the printer. `orderTotalsText` picks
 * the rows through the `cutting` helpers and hands each reference to `block`, which writes to a
 * shared page text and adds to a shared `Pieces`.
 */
#include "reports/order_totals.h"

#include <set>

#include "common/printer/hand_off.h"
#include "data/tables/empresa.h"
#include "data/tables/envio.h"
#include "data/tables/familia.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/print/control_codes.h"
#include "platform/print/placed_text.h"
#include "reports/cutting_sheet.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {
namespace {

namespace envio = data::envio;
using tables::Row;

constexpr int sizeColumns = 15;
constexpr int sizes = 16;
constexpr std::size_t orderListWidth = 58;
// The closing list of orders is cut into three pieces of 60 characters, so what lies beyond 180 is
// not printed.
constexpr std::size_t closingPiece = 60;

using cutting::quantityOrBlank;
using cutting::Selection;

// The three rules are each 136 characters wide, which keeps the right edge straight. In `lineRule`
// that is 9 for the colour, 15 sizes of two four-character cells (120) and 7 for the total. A
// change to `sizeColumns` or to a cell's width must be carried through all three and the texts
// between them.
const std::string sizeRule = "|" + repeat("-------|", sizes) + "------|";
const std::string lineRule = "|-------|" + repeat("---|", 2 * sizeColumns) + "------|";
const std::string frameRule = "|" + std::string(134, '-') + "|";

struct Pieces {
    Decimal count;
    Decimal value;
};

// Needs at least one row in `colours`, as the heading is taken from the first. `pieces` is added
// to, not reset, so it runs on from block to block.
void block(print::PlacedText& out, const common::Station& station, const Selection& selection,
           const std::vector<Row>& colours, Pieces& pieces) {
    const std::vector<Row> lines = cutting::byColour(colours, sizes, sizes);
    const Row& first = colours.front();
    const std::string list = cutting::orderList(colours);
    const std::string reference = first[envio::ref];
    const auto model = station.open(data::familia::table).find(data::familia::byCodigo, reference);
    // An unregistered reference is told once for each colour line, and the block is still printed
    // with a blank description. When a model code was asked for, nothing is told.
    if (!model && selection.reference.empty()) {
        for (const Row& line : lines) {
            station.tell("Referencia nao Cadastrada Numero:" + line.padded(envio::ref) + "Pedido:" + line[envio::lote]);
        }
    }
    int row = 0;
    // Condensed print is switched on here and off in the block's last row; the two must stay
    // paired, or what follows prints condensed too.
    out.at(row++, 0, print::control::condensed, station.empresa().padded(data::empresa::nome),
           " Filial:", station.emp());
    out.at(row++, 0, std::string(136, '-'));
    out.at(row++, 0, "|                      T O T A L   D O S  P E D I D O S      ",
           "DATA:", first.get(envio::data).toString(), spaces(59), "|");
    out.at(row++, 0, frameRule);
    out.at(row++, 0, "| REF/MOD:", selection.reference.empty() ? first.padded(envio::ref) : reference, " ",
           "      M O D E L O :  ", padRight(model ? model->get(data::familia::desc) : "", 50), spaces(48), "|");
    out.at(row++, 0, frameRule);
    out.at(row++, 0, "| PED:", left(list, orderListWidth), "  ORDEM:", selection.order, spaces(57), "|");
    out.at(row++, 0, frameRule);
    out.at(row++, 0, "| COMBINACAO DE CORES:", spaces(113), "|");
    out.at(row++, 0, "|-------|", std::string(126, '-'), "|");
    out.at(row++, 0,
           "| COR   |              GRADE                                                                  "
           "                                   TOTAL |");
    out.at(row++, 0, sizeRule);
    std::string labels = "|       |";
    // The size names come from the first row alone and head the columns of every colour in the
    // block.
    for (int size = 1; size <= sizeColumns; ++size) labels += "   " + first.padded(envio::tamN[size]) + "|";
    out.at(row++, 0, labels, "  ", first.padded(envio::tamN[sizes]), "|");
    out.at(row++, 0, lineRule);

    // Index 0 holds the sum of `qtdet`, so each size can use its own number as index.
    std::vector<Decimal> sums(sizes + 1);
    for (const Row& line : lines) {
        std::string text = "| " + line.padded(envio::cor) + "    |";
        for (int size = 1; size <= sizeColumns; ++size) {
            // Each size takes two cells, the quantity and an empty one, matching the pairs in
            // `lineRule`.
            text += quantityOrBlank(line[envio::qtdN[size]], "999") + "|   |";
            sums[size] += line[envio::qtdN[size]];
        }
        text += formatNumber(line[envio::qtdet], "99999") + " |";
        out.at(row++, 0, text);
        out.at(row++, 0, lineRule);
        sums[0] += line[envio::qtdet];
        pieces.count += line[envio::qtdet];
        pieces.value += line[envio::qtdet] * line[envio::prazo];
    }
    std::string total = "| Total |" + formatNumber(sums[1], "99999") + "  |";
    for (int size = 2; size <= sizeColumns; ++size) total += quantityOrBlank(sums[size], "99999") + "  |";
    out.at(row++, 0, total, formatNumber(sums[0], "99999"), " |");
    out.at(row++, 0, sizeRule);
    cutting::cuttingGrid(out, row);
    out.at(row++, 0, "  RELACAO DO PEDIDOS:", mid(list, 0, closingPiece));
    out.at(row++, 0, spaces(21), mid(list, closingPiece, closingPiece));
    out.at(row++, 0, spaces(21), mid(list, 2 * closingPiece, closingPiece), print::control::condensedOff);
}

}  // namespace

// The dates only decide which references appear; a chosen reference is then summed over all its
// rows. In the tests, order 000321 has 1 + 5 + 4 = 10 pieces at 10 each, and still totals 100,00
// when the period covers just one of its days.
std::string orderTotalsText(const common::Station& station, const OrderTotalsFilters& filters) {
    std::vector<Row> rows;
    for (const Row& row : station.open(envio::table).rows()) rows.push_back(row);
    const Selection selection = cutting::selectionOf(filters.order, filters.reference, filters.first, filters.last);

    print::PlacedText out;
    Pieces pieces;
    for (const std::string& each : cutting::referencesOf(rows, selection)) {
        const std::vector<Row> colours = cutting::colourRows(rows, selection, each);
        // `block` reads the first row, so an empty list must not reach it.
        if (colours.empty()) continue;
        block(out, station, selection, colours, pieces);
    }
    // Without pieces there is no closing line, and with no block either the text stays empty.
    if (pieces.count > 0) {
        out.at(out.row() + 1, 1, "Qauntidade de Pecas ", formatNumber(pieces.count, "9999999999"), "     Total ->",
               formatNumber(pieces.value, "999,999.99"));
    }
    return out.text();
}

namespace {

// The PDF is made first, whatever the user answers next. Choosing WordPad ends here, so the
// printing question comes only after a no; a batch that cannot be started is told to the user.
void send(const common::Station& station, const OrderTotalsFilters& filters) {
    const std::string text = orderTotalsText(station, filters);
    sendTextReport(station, text, {.pdfName = "TOTALV.PDF", .fontSize = 6, .wordPad = false});
    if (station.desktop().confirm("Abrr no Wordpad ")) return common::openInWordPad(station);
    if (station.desktop().confirm("Confirma Impressao")) {
        station.succeeded(common::startCompanyBatch(station, "IMPRESSAO1.BAT"));
    }
}

}  // namespace

void showOrderTotals(common::Station& station) {
    OrderTotalsFilters filters;
    ReportScreen screen{station, "totalv", "Total dos Pedidos"};
    auto& fields = screen.fields();
    fields.masked("Ordem Inicial", filters.order, "!!!!!!");
    fields.date("Data   Inicial", filters.first);
    fields.date("Data  Final", filters.last);
    // Last, so that the dates are visited before the field that runs the report.
    auto& reference = fields.text("Referencia", filters.reference, 5).upper();
    reference.onLeave([&] {
        // An unknown order is told and the focus moves on, with nothing written.
        if (!cutting::hasOrder(station.open(envio::table), filters.order)) {
            station.tell("Ordem de Corte nao cadastrada.");
            return forms::Verdict::goOn();
        }
        // Two blank dates mean no period and skip the check.
        const bool datesFilled = !filters.first.empty() || !filters.last.empty();
        if (datesFilled && filters.first > filters.last) {
            station.tell("Data Invalida");
            // A reversed period, such as 6 March to 5 March, closes the whole screen, unlike the
            // unknown order above, which leaves it open.
            return screen.form().close();
        }
        // Runs the report given to the screen below, which is in place before `show` lets anyone
        // leave this field.
        return screen.runNow();
    });
    screen.report([&] { send(station, filters); });
    screen.show();
}

}  // namespace orvak::reports
