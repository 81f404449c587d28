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
constexpr std::size_t closingPiece = 60;
constexpr std::size_t referenceSignificant = 4;

struct Selection {
    std::string order;      ///< padded to its six characters
    std::string reference;  ///< trimmed; empty when not filled
    const OrderTotalsFilters& filters;

    bool datesApply() const { return !filters.first.empty() || !filters.last.empty(); }
    bool inDates(const Row& row) const {
        return !datesApply() || (row[envio::data] >= filters.first && row[envio::data] <= filters.last);
    }
};

/// The references to print, each once and in order; the one model code when a reference is filled.
std::set<std::string> referencesOf(const std::vector<Row>& rows, const Selection& selection) {
    std::set<std::string> references;
    if (isBlank(selection.order)) return references;
    const std::string wantedOrder = trim(selection.order);
    const std::size_t length = selection.reference.size();
    for (const Row& row : rows) {
        if (!selection.inDates(row)) continue;
        if (selection.reference.empty()) {
            if (trim(row[envio::ordem]).starts_with(wantedOrder)) references.insert(row[envio::ref]);
        } else if (row.padded(envio::ordem) == selection.order &&
                   left(row.padded(envio::ref), length) == selection.reference) {
            references.insert(selection.reference);
        }
    }
    return references;
}

std::string sizeLabels(const Row& row, int last) {
    std::string labels;
    for (int size = 1; size <= last; ++size) labels += row[envio::tamN[size]];
    return labels;
}

/// The rows of one reference in the order, a colour's row with the longest list of sizes first.
std::vector<Row> colourRows(const std::vector<Row>& rows, const Selection& selection, const std::string& reference) {
    std::vector<Row> colours;
    for (const Row& row : rows) {
        if (row.padded(envio::ordem) != selection.order) continue;
        if (selection.reference.empty() ? row[envio::ref] != reference
                                        : !row.get(envio::ref).starts_with(selection.reference)) {
            continue;
        }
        Row copy = row;
        if (!selection.reference.empty()) copy.set(envio::ref, selection.reference);
        colours.push_back(std::move(copy));
    }
    sortStably(colours, [](const Row& row) {
        constexpr int longest = 99;
        return row.padded(envio::ref) + row.padded(envio::cor) +
               zeroPadded(longest - static_cast<int>(length(trim(sizeLabels(row, 8)))), 2);
    });
    return colours;
}

std::string orderList(const std::vector<Row>& colours) {
    std::string list = " ";
    for (const Row& row : colours) {
        const std::string lot = trim(row[envio::lote]);
        if (!contains(list, lot)) list += lot + "/";
    }
    return list.size() > orderListWidth ? list + spaces(orderListWidth - 1) : padRight(list, orderListWidth);
}

/// One row for each colour: its sizes summed, the rest from its first row.
std::vector<Row> byColour(const std::vector<Row>& colours) {
    const auto colourOf = [](const Row& row) { return row.padded(envio::ref) + row.padded(envio::cor); };
    std::vector<Row> lines = totalsByRuns(colours, colourOf, [](Row& total, const Row& row) {
        for (int size = 1; size <= sizes; ++size) {
            total.set(envio::qtdN[size], total[envio::qtdN[size]] + row[envio::qtdN[size]]);
        }
    });
    for (Row& line : lines) {
        Decimal pieces;
        for (int size = 1; size <= sizes; ++size) pieces += line[envio::qtdN[size]];
        line.set(envio::qtdet, pieces);
    }
    return lines;
}

std::string quantityOrBlank(Decimal quantity, std::string_view picture) {
    return quantity > 0 ? formatNumber(quantity, picture) : spaces(picture.size());
}

const std::string sizeRule = "|" + repeat("-------|", sizes) + "------|";
const std::string lineRule = "|-------|" + repeat("---|", 2 * sizeColumns) + "------|";
const std::string frameRule = "|" + std::string(134, '-') + "|";

/// What the shop floor fills in as it cuts.
void cuttingGrid(print::PlacedText& out, int& row) {
    const std::string entry = "|        |        |        |        |        |                                 |";
    const std::string separator = "|--------|--------|--------|--------|--------|---------------------------------|";
    const std::string wide = "|------------------------------------------------------------------------------|";
    for (const std::string& line :
         {std::string{"|CORTADO|       |       |       |       |       |       |       |       |      |"},
          std::string{"|-------|-------|-------|-------|-------|-------|-------|-------|-------|------|"}, wide,
          std::string{"| SETOR  |DT.ENT. | DT.SAI.| QUANT. | VISTO  | OBS                             |"}, separator}) {
        out.at(row++, 0, line);
    }
    constexpr int entries = 6;
    for (int item = 1; item <= entries; ++item) {
        // The fourth row has always had the box character "³" for three of its bars.
        out.at(row++, 0,
               item == 4 ? "|        |        |        ³        ³        ³                                 |" : entry);
        if (item < entries) out.at(row++, 0, separator);
    }
    out.at(row++, 0, wide);
    out.at(row++, 0, std::string(80, '-'));
}

struct Pieces {
    Decimal count;
    Decimal value;
};

void block(print::PlacedText& out, const common::Station& station, const Selection& selection,
           const std::vector<Row>& colours, Pieces& pieces) {
    const std::vector<Row> lines = byColour(colours);
    const Row& first = colours.front();
    const std::string list = orderList(colours);
    const std::string reference = first[envio::ref];
    const auto model = station.open(data::familia::table).find(data::familia::byCodigo, reference);
    if (!model && selection.reference.empty()) {
        for (const Row& line : lines) {
            station.tell("Referencia nao Cadastrada Numero:" + line.padded(envio::ref) + "Pedido:" + line[envio::lote]);
        }
    }
    int row = 0;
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
    for (int size = 1; size <= sizeColumns; ++size) labels += "   " + first.padded(envio::tamN[size]) + "|";
    out.at(row++, 0, labels, "  ", first.padded(envio::tamN[sizes]), "|");
    out.at(row++, 0, lineRule);

    std::vector<Decimal> sums(sizes + 1);
    for (const Row& line : lines) {
        std::string text = "| " + line.padded(envio::cor) + "    |";
        for (int size = 1; size <= sizeColumns; ++size) {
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
    cuttingGrid(out, row);
    out.at(row++, 0, "  RELACAO DO PEDIDOS:", mid(list, 0, closingPiece));
    out.at(row++, 0, spaces(21), mid(list, closingPiece, closingPiece));
    out.at(row++, 0, spaces(21), mid(list, 2 * closingPiece, closingPiece), print::control::condensedOff);
}

}  // namespace

std::string orderTotalsText(const common::Station& station, const OrderTotalsFilters& filters) {
    std::vector<Row> rows;
    for (const Row& row : station.open(envio::table).rows()) rows.push_back(row);
    const std::string reference = isBlank(left(filters.reference, referenceSignificant)) ? "" : trim(filters.reference);
    const Selection selection{padRight(filters.order, envio::ordem.width), reference, filters};

    print::PlacedText out;
    Pieces pieces;
    for (const std::string& each : referencesOf(rows, selection)) {
        const std::vector<Row> colours = colourRows(rows, selection, each);
        if (colours.empty()) continue;
        block(out, station, selection, colours, pieces);
    }
    if (pieces.count > 0) {
        out.at(out.row() + 1, 1, "Qauntidade de Pecas ", formatNumber(pieces.count, "9999999999"), "     Total ->",
               formatNumber(pieces.value, "999,999.99"));
    }
    return out.text();
}

namespace {

bool hasOrder(const common::Station& station, const std::string& order) {
    const std::string wanted = trim(order);
    for (const Row& row : station.open(envio::table).rows()) {
        if (trim(row[envio::ordem]).starts_with(wanted)) return true;
    }
    return false;
}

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
        if (!hasOrder(station, filters.order)) {
            station.tell("Ordem de Corte nao cadastrada.");
            return forms::Verdict::goOn();
        }
        const bool datesFilled = !filters.first.empty() || !filters.last.empty();
        if (datesFilled && filters.first > filters.last) {
            station.tell("Data Invalida");
            return screen.form().close();
        }
        return screen.runNow();
    });
    screen.report([&] { send(station, filters); });
    screen.show();
}

}  // namespace orvak::reports
