/*
 * Builds the printed text of production orders, with the pieces of each reference and colour by
 * size, and shows the dialog that asks for it. Stored rows are filtered and sorted, rows of one
 * reference and colour are added into one line, and the lines go out through `size_grid::Pages`,
 * which calls `header` for a new page. A station with a grade prints sizes by position, one
 * without by their labels. Building the text also writes to the table: rows with a blank colour
 * get one.
 */
#include "reports/production_order.h"

#include "data/tables/empresa.h"
#include "data/tables/envio.h"
#include "data/tables/familia.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/control_codes.h"
#include "platform/print/placed_text.h"
#include "printing/production/size_grid.h"
#include "reports/cutting_sheet.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {
namespace {

namespace envio = data::envio;
namespace size_grid = printing::size_grid;
using tables::Row;

// Size fields are indexed from 1 up to this number.
constexpr int sizes = 11;
constexpr int totalColumn = 122;
constexpr std::string_view noColour = "SO";
const std::string pageRule = "+" + std::string(130, '-') + "+";
const std::string columnRule =
    "+-----+---------------------------+--+-----+------+------+------+------+------+------+------+------+"
    "------+-------+-------+-------+";
// As wide as `columnRule`, but one cross near the right edge stands a column further left, so the
// two are not interchangeable.
const std::string lineRule =
    "+-----+---------------------------+--+-----+------+------+------+------+------+------+------+------+"
    "------+------+--------+-------+";
const std::string sizeBox = "+------+------+------+------+------+------+------+------+------+-------+-------+";

const size_grid::FixedSizes numberedBox{
    sizeBox, "|  2   |  4   |  6   |  8   | 10   |  12  |  14  |  16  | **   |  **   |  **   |",
    "|  1   |  2   |  3   |  4   |  5   |      |      |      |      |       |       |"};
// For stations without a grade, where `sizesByLabel` puts letter sizes in columns of their own.
const size_grid::FixedSizes letteredBox{
    sizeBox, "|  2   |  4   |  6   |  8   | 10   |  12  |  14  |  16  | **   |  EG   |  **   |",
    "|  1   |  2   |  3   |  4   |  5   |  PP  |  P   |  M   |  G   | U/ GG |  XG   |"};
constexpr std::string_view headingColumns = "| REF.|    DESCRICAO DO PRODUTO   |In| COR |  ";

/// Answers the first detail row of the page.
int header(print::PlacedText& out, const common::Station& station, const size_grid::Grade& grade, int page,
           const Row& first) {
    // The order in the heading is that of the line that opens the page; lines of other orders can
    // follow below it.
    const std::string order = first.padded(envio::ordem);
    out.at(1, 0, print::control::reset, print::control::condensed, pageRule);
    out.at(2, 0, "|  ", station.empresa().padded(data::empresa::nome), "   Filial:", station.emp(), spaces(15),
           "  DATA:", station.clock().today().toString(), "       N.ORDEM: ", order,
           "  |     PAG:", zeroPadded(page, 3), "  |");
    out.at(3, 0, pageRule);
    out.at(4, 0,
           "|                O R D E M    D E   P R O D U C A O                                                  |"
           "          N.ORDEM: ",
           order, "    |");
    out.at(5, 0, pageRule);
    out.at(6, 0, padRight(spaces(46) + "In", 132));
    size_grid::writeFixedSizes(out, grade.empty() ? letteredBox : numberedBox);
    out.at(11, 0, columnRule);
    out.at(12, 0, size_grid::headingRow(headingColumns, grade.first, "  | TOTAL |"));
    out.at(13, 0, columnRule);
    // A second grade row adds a heading and a rule, which moves the details from row 14 to row 16.
    // The answer must follow any change in the rows written above.
    if (grade.rows < 2) return 14;
    out.at(14, 0, size_grid::headingRow(headingColumns, grade.second, "  | ----- |"));
    out.at(15, 0, columnRule);
    return 16;
}

std::string quantity(Decimal value) {
    return formatNumber(value, "9999");
}

// The blanks are as wide as the "9999" picture, so the border after them keeps its column.
std::string blankIfZero(Decimal value) {
    return value == 0 ? spaces(4) : quantity(value);
}

/// Without a grade each size finds its column by its label.
void sizesByLabel(print::PlacedText& out, int row, const Row& line) {
    // Labels are compared padded, so a start such as "1 " means the whole label: it matches "1"
    // but not "10".
    const auto label = [&](int size) { return line.padded(envio::tamN[size]); };
    const auto q = [&](int size) { return blankIfZero(line[envio::qtdN[size]]); };
    // A blank label passes for any size, so its quantity still prints, in the column for numbers.
    // A label that matches none of the starts prints no quantity here, though its pieces count in
    // the line's total.
    const auto begins = [&](int size, std::initializer_list<std::string_view> starts) {
        const std::string text = label(size);
        return isBlank(text) ||
               std::ranges::any_of(starts, [&](std::string_view start) { return text.starts_with(start); });
    };
    if (begins(1, {"2", "1 ", "PP"})) {
        // PP belongs in the sixth size column. The five empty cells before it take seven
        // characters each from column 44, so its quantity starts at 79.
        if (label(1).starts_with("PP")) {
            out.at(row, 44, "      |      |      |      |      |", formatNumber(line[envio::qtdN[1]], "999999"), "|");
        } else {
            out.at(row, 45, q(1), "  |");
        }
    }
    // Each size has its column among the numbers, and the letters theirs further right.
    const auto place = [&](int size, bool asLetter, int letterColumn, std::string_view letterEnd, int numberColumn) {
        if (asLetter) {
            out.at(row, letterColumn, q(size), letterEnd);
        } else {
            out.at(row, numberColumn, q(size), " |");
        }
    };
    // The number columns of sizes 2 to 5 are seven apart, from 52 to 73. The third size, for
    // example, goes to 59 when its label is "6" and to 94 when it is "M".
    if (begins(2, {"4", "2 ", "P "})) place(2, label(2).starts_with("P"), 86, "  |", 52);
    if (begins(3, {"6", "3 ", "M "})) place(3, label(3).starts_with("M "), 94, " |", 59);
    if (begins(4, {"8", "4 ", "G "})) place(4, label(4).starts_with("G "), 100, "  |", 66);
    if (begins(5, {"10", "5 ", "GG", "U "}))
        place(5, label(5).starts_with("GG") || label(5).starts_with("U "), 108, " |", 73);
    if (begins(6, {"12"})) {
        out.at(row, 80, q(6), " |");
    } else if (label(6).starts_with("XG")) {
        out.at(row, 116, q(6));
    }
    if (begins(7, {"14"})) out.at(row, 86, q(7), "  |");
    if (begins(8, {"16"})) out.at(row, 94, q(8), " | ");
}

void workLine(print::PlacedText& out, int row, const Row& line, const std::string& description,
              const size_grid::Grade& grade) {
    // The description is cut and filled to exactly 25 characters, because all that follows on the
    // row depends on its width. The narrow column after it, headed "In", takes two characters of
    // the first size's label.
    const std::string start = "| " + line.padded(envio::ref) + "| " + padRight(left(description, 25), 25) + "|" +
                              left(line.padded(envio::tamN[1]), 2) + "|  " + line.padded(envio::cor) + " |";
    if (grade.empty()) {
        out.at(row, 0, start);
        sizesByLabel(out, row, line);
    } else {
        // With a grade the labels play no part: quantity 1 goes under the first heading, quantity
        // 2 under the second, and so on, zeros included.
        std::string text = start + quantity(line[envio::qtdN[1]]) + "  |  " + quantity(line[envio::qtdN[2]]);
        for (int size = 3; size <= sizes; ++size) text += "|  " + quantity(line[envio::qtdN[size]]);
        out.at(row, 0, text);
    }
    out.at(row, totalColumn, "|", quantity(line[envio::qtdet]), "   |");
    // Each line therefore takes two rows of the page.
    out.at(row + 1, 0, lineRule);
}

std::vector<Row> selectedLines(const tables::Table& table, const ProductionOrderFilters& filters) {
    // An empty last order means the first one alone, so typing just "123" selects that order. Both
    // bounds are padded like the stored field, to compare at equal width.
    const std::string firstOrder = padRight(filters.order, envio::ordem.width);
    const std::string lastOrder =
        padRight(isBlank(filters.lastOrder) ? filters.order : filters.lastOrder, envio::ordem.width);
    std::vector<Row> lines;
    for (const Row& line : table.rows()) {
        // The dates apply even when an order is typed: an order outside them is not printed.
        if (line[envio::data] < filters.first || line[envio::data] > filters.last) continue;
        if (!isBlank(filters.order)) {
            if (line.padded(envio::ordem) < firstOrder || line.padded(envio::ordem) > lastOrder) continue;
        } else {
            // Without an order the row's lot must be found in the typed text. Rows without a lot
            // are dropped first, since an empty text would be found in anything.
            const std::string lot = trim(line[envio::lote]);
            if (lot.empty() || !contains(filters.orders, lot)) continue;
        }
        lines.push_back(line);
    }
    // Within one reference and colour the row with the longest size labels comes first. The length
    // is subtracted from 99 to turn the order round: three characters of labels give "96", none
    // gives "99". Two digits keep the text order equal to the number order.
    sortStably(lines, [](const Row& line) {
        std::string labels;
        for (int size = 1; size <= sizes; ++size) labels += line[envio::tamN[size]];
        constexpr int longest = 99;
        return line.padded(envio::ref) + line.padded(envio::cor) +
               zeroPadded(longest - static_cast<int>(length(trim(labels))), 2);
    });
    return lines;
}

}  // namespace

std::string productionOrderText(const common::Station& station, const ProductionOrderFilters& filters) {
    tables::Table table = station.open(envio::table);
    std::vector<Row> lines = selectedLines(table, filters);
    for (Row& line : lines) {
        if (!isBlank(line[envio::cor])) continue;
        // The colour goes both to the table and to the row in memory. The rows here are copies,
        // and without the second step the grouping and the print below would still see a blank
        // colour.
        table.update(line, [](Row& stored) { stored.set(envio::cor, std::string{noColour}); }).orThrow();
        line.set(envio::cor, std::string{noColour});
    }
    const auto colourOf = [](const Row& line) { return line.padded(envio::ref) + line.padded(envio::cor); };
    // Works on neighbouring rows, so it relies on the sort in `selectedLines`. Rows of different
    // orders or lots join when reference and colour agree: 2 and 3 pieces become one line of 5.
    const std::vector<Row> work = totalsByRuns(lines, colourOf, [](Row& total, const Row& line) {
        total.set(envio::qtdet, total[envio::qtdet] + line[envio::qtdet]);
        for (int size = 1; size <= sizes; ++size) {
            total.set(envio::qtdN[size], total[envio::qtdN[size]] + line[envio::qtdN[size]]);
        }
    });

    const size_grid::Grade grade = size_grid::gradeOf(station);
    const tables::Table models = station.open(data::familia::table);
    const Row* pageFirst = nullptr;
    size_grid::Pages pages{
        [&](print::PlacedText& out, int page) { return header(out, station, grade, page, *pageFirst); }};
    Decimal total;
    for (Row line : work) {
        // The total shown is the sum of the eleven sizes and replaces the added-up `qtdet`.
        Decimal pieces;
        for (int size = 1; size <= sizes; ++size) pieces += line[envio::qtdN[size]];
        line.set(envio::qtdet, pieces);
        // Must be set before `nextLine`, which may start a page and so call `header`, where this
        // pointer is read.
        pageFirst = &line;
        const int row = pages.nextLine();
        // A row without a reference prints no line and adds nothing to the total, though it may
        // already have opened a page.
        if (isBlank(line[envio::ref])) continue;
        const auto model = models.find(data::familia::byCodigo, line[envio::ref]);
        // An unregistered reference is reported to the user but still printed, with an empty
        // description, and counted.
        if (!model)
            station.tell("Referencia nao Cadastrada Numero:" + line.padded(envio::ref) + "Pedido:" + line[envio::lote]);
        workLine(pages.out(), row, line, model ? model->get(data::familia::desc) : std::string{}, grade);
        pages.lineWritten();
        total += pieces;
    }
    print::PlacedText& out = pages.out();
    // With no page begun there is neither total nor eject, and the text is just the reset below.
    if (pages.page() > 0) {
        pages.writeTotal(formatNumber(total, "99999"));
        out.eject();
    }
    // Ends the condensed print that the heading turned on.
    out.at(1, 0, print::control::reset);
    return out.text();
}

void showProductionOrder(common::Station& station) {
    constexpr int monthAround = 30;
    const Date today = station.clock().today();
    // Proposes thirty days to either side of today. The fields write into this object and the
    // report reads it, so it is declared before the screen and outlives it.
    ProductionOrderFilters filters{.first = today - monthAround, .last = today + monthAround};
    ReportScreen screen{station, "ordpro", "Ordem de Produção"};
    auto& fields = screen.fields();
    fields.date("Data do  Pedido  Inicial", filters.first);
    fields.date("Data do Pedido Final", filters.last);
    fields.masked("Ordem Inicial", filters.order, "!!!!!!");
    fields.masked("Ordem Final", filters.lastOrder, "!!!!!!");
    auto& orders = fields.masked("Pedido ", filters.orders, "XXXXXXX");
    screen.runsOnLeaving(orders, forms::keys::anyKey, [&](forms::Key) {
        // An empty order is accepted here because the selection then goes by the lots typed in
        // this last field.
        if (isBlank(filters.order) || cutting::hasOrder(station.open(envio::table), filters.order))
            return forms::Verdict::goOn();
        return screen.form().refuse("Ordem de Corte nao cadastrada.");
    });
    screen.report([&] {
        sendTextReport(
            station, productionOrderText(station, filters),
            {.pdfName = "pedido.PDF", .fontSize = 6, .print = ThenPrint::program, .notice = " GERANDO  PEDIDO.PDF "});
    });
    screen.show();
}

}  // namespace orvak::reports
