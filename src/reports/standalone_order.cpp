/*
 * Lays out the cutting sheet of one order from the rows of `ordpro` and shows the screen that asks
 * for it. showStandaloneOrder checks that the order exists, then standaloneOrderText reads the
 * table, picks the references and has page() place a page for each one that has rows. page() works
 * out the order list, the colour lines and the model, and hands them to header(), which fills rows
 * 0 to 13 so that the colours can start at row 14. The finished text goes to sendTextReport for
 * the PDF.
 */
#include "reports/standalone_order.h"

#include "data/tables/empresa.h"
#include "data/tables/envio.h"
#include "data/tables/familia.h"
#include "data/tables/ordpro.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/control_codes.h"
#include "platform/print/placed_text.h"
#include "reports/cutting_sheet.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {
namespace {

// The rows of `ordpro` have the fields of `envio`.
namespace envio = data::envio;
using tables::Row;

constexpr int sizes = 8;
constexpr int summedSizes = 11;
// The list of customer orders is printed in three cuts: characters 0 to 57 on the PED line, then
// 58 to 117 and 118 to 177 on two lines at the foot of the page.
constexpr std::size_t orderListWidth = 58;
constexpr std::size_t noteWidth = 60;
constexpr std::size_t listPiece = 60;
const std::string frameRule = "|------------------------------------------------------------------------------|";
const std::string cellsRule = "|-------|-------|-------|-------|-------|-------|-------|-------|-------|------|";
// Two cells a size, one for the quantity and a blank one beside it: 9 + 16 * 4 + 7 gives the 80
// columns of the other rules.
const std::string lineRule = "|-------|" + repeat("---|", 2 * sizes) + "------|";

/// The model of the reference; with a model code, the first reference that begins with it.
std::optional<Row> modelOf(const common::Station& station, const std::string& reference, bool byCode) {
    const tables::Table models = station.open(data::familia::table);
    if (!byCode) return models.find(data::familia::byCodigo, reference);
    return models.startingWith(data::familia::byCodigo, reference).first();
}

void header(print::PlacedText& out, const common::Station& station, const cutting::Selection& selection,
            const Row& first, const std::optional<Row>& model, const std::string& list) {
    out.at(0, 0, print::control::condensedOff, station.empresa().padded(data::empresa::nome),
           " Filial:", station.emp());
    out.at(1, 0, std::string(80, '-'));
    out.at(2, 0, "|                      T O T A L   D O S  P E D I D O S      ",
           "DATA:", first.get(envio::data).toString(), "     ³");
    out.at(3, 0, frameRule);
    // A model code is printed as typed, since its page can sum several references; without one,
    // the first line's own reference stands here.
    const std::string shown = selection.reference.empty() ? first.padded(envio::ref) : selection.reference;
    out.at(4, 0, "| REF/MOD:", shown, " ",
           "      M O D E L O :  ", padRight(model ? model->get(data::familia::desc) : "", 50), spaces(10), " ³");
    out.at(5, 0, frameRule);
    out.at(6, 0, "| PED:", left(list, orderListWidth), "  ORDEM:", selection.order, " |");
    out.at(7, 0, frameRule);
    out.at(8, 0, "| COMBINACAO DE CORES:                                                         |");
    out.at(9, 0, "|-------|----------------------------------------------------------------------|");
    out.at(10, 0, "| COR   |              GRADE                                             TOTAL |");
    out.at(11, 0, cellsRule);
    std::string labels = "|       |   " + first.padded(envio::tamN[1]);
    for (int size = 2; size <= sizes; ++size) labels += "|   " + first.padded(envio::tamN[size]);
    out.at(12, 0, labels, "|", spaces(6), "³");
    out.at(13, 0, lineRule);
}

void page(print::PlacedText& out, const common::Station& station, const cutting::Selection& selection,
          const std::vector<Row>& colours) {
    // Taken before the sort by colour, so that the orders keep the sequence of colourRows. Under a
    // model code that is by reference: order A of 00021 in colour 03 is listed before order B of
    // 00022 in colour 02.
    const std::string list = cutting::orderList(colours, cutting::ListedOrders::distinct);
    // Under a model code the references that begin with it are summed by colour, each colour's rows still in their
    // order.
    std::vector<Row> byColour = colours;
    sortStably(byColour, [](const Row& row) { return row.padded(envio::cor); });
    const std::vector<Row> lines = cutting::byColour(byColour, summedSizes, sizes);
    // Gives the page its date, reference and size labels. There is a first line because
    // standaloneOrderText calls page() only when it has rows.
    const Row& first = lines.front();
    const bool byCode = !selection.reference.empty();
    // The lookup uses the first line's full reference, not the typed code: with code 00 and a
    // first row of 00001, it looks for models beginning with 00001.
    const auto model = modelOf(station, first[envio::ref], byCode);
    // The page is printed even without a model, with a blank name and no notes. Under a model code
    // the missing model is not told.
    if (!model && !byCode) {
        for (const Row& line : lines) {
            station.tell("Referencia nao Cadastrada Numero:" + line.padded(envio::ref) + "Pedido:" + line[envio::lote]);
        }
    }
    header(out, station, selection, first, model, list);
    int row = 14;
    // Index 0 sums qtdet and indexes 1 to 8 sum the sizes, so a size's number is also its index.
    std::vector<Decimal> sums(sizes + 1);
    for (const Row& line : lines) {
        std::string text = "| " + line.padded(envio::cor) + "    |";
        for (int size = 1; size <= sizes; ++size) {
            text += cutting::quantityOrBlank(line[envio::qtdN[size]], "999") + "|   |";
            sums[size] += line[envio::qtdN[size]];
        }
        out.at(row++, 0, text, formatNumber(line[envio::qtdet], "99999"), " |");
        out.at(row++, 0, lineRule);
        sums[0] += line[envio::qtdet];
    }
    // Five digits and "  |" take 8 columns, the same as a quantity cell and its blank neighbour
    // above, so the totals stay under their sizes.
    std::string total = "| Total |" + formatNumber(sums[1], "99999") + "  |";
    for (int size = 2; size <= sizes; ++size) total += cutting::quantityOrBlank(sums[size], "99999") + "  |";
    out.at(row++, 0, total, formatNumber(sums[0], "99999"), " |");
    out.at(row++, 0, cellsRule);
    cutting::cuttingGrid(out, row);

    const std::string notes = model ? model->get(data::familia::dtexto) : std::string{};
    if (!notes.empty()) {
        out.at(row++, 5, "OBS:");
        // The cut is by length, not by word: a note of 67 characters gives one line of 60 and one
        // of 7.
        for (std::size_t start = 0; start < length(notes); start += noteWidth)
            out.at(row++, 5, mid(notes, start, noteWidth));
        ++row;
    } else {
        row += 2;
    }
    out.at(row++, 0, spaces(21), mid(list, orderListWidth, listPiece));
    out.at(row++, 0, spaces(21), mid(list, orderListWidth + listPiece, listPiece));
}

}  // namespace

std::string standaloneOrderText(const common::Station& station, const std::string& order,
                                const std::string& reference) {
    std::vector<Row> rows;
    // The table is copied once, and each reference then picks its rows from the copy.
    for (const Row& row : station.open(data::ordpro::table).rows()) rows.push_back(row);
    const cutting::Selection selection = cutting::selectionOf(order, reference);
    print::PlacedText out;
    for (const std::string& each : cutting::referencesOf(rows, selection)) {
        const std::vector<Row> colours = cutting::colourRows(rows, selection, each, cutting::ModelOrder::byReference);
        if (!colours.empty()) page(out, station, selection, colours);
    }
    return out.text();
}

void showStandaloneOrder(common::Station& station) {
    // Both lambdas capture these by reference, so they are declared before the screen and live
    // until show() returns.
    std::string order;
    std::string reference;
    ReportScreen screen{station, "rordav", "Relatório de Ordem Avulsa"};
    screen.fields().masked("Ordem Inicial", order, "!!!!!!");
    auto& field = screen.fields().text("Referencia", reference, 5).upper();
    // Leaving this last field runs the report, as the screen has no button for it. An unknown
    // order is told instead, and the user stays on the screen.
    field.onLeave([&] {
        if (!cutting::hasOrder(station.open(data::ordpro::table), order)) {
            station.tell("Ordem de Corte nao cadastrada.");
            return forms::Verdict::goOn();
        }
        return screen.runNow();
    });
    screen.report([&] {
        sendTextReport(
            station, standaloneOrderText(station, order, reference),
            {.pdfName = "pedido.PDF", .fontSize = 8, .print = ThenPrint::program, .notice = " GERANDO  PEDIDO.PDF "});
    });
    screen.show();
}

}  // namespace orvak::reports
