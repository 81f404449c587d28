/*
 * Builds the text of the customer orders whose first receivable is not posted, and the screen that
 * asks for its filters. ordersNotInvoicedText selects and sorts the `envio` lines, drops the
 * posted orders and hands the rest to one of two layouts, which write through a shared Writer. The
 * Writer owns the page and its row counter, but the layouts move that counter themselves, so a row
 * added to a layout needs its own step. The lines have to be sorted by `lote` first, since both
 * layouts find an order by its run of neighbouring lines.
 */
#include "reports/orders_not_invoiced.h"

#include <map>

#include "data/tables/cliente.h"
#include "data/tables/empresa.h"
#include "data/tables/envio.h"
#include "data/tables/receber.h"
#include "data/tables/venda.h"
#include "lookups/engine/list_beside.h"
#include "lookups/parties.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/control_codes.h"
#include "platform/print/placed_text.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {
namespace {

namespace envio = data::envio;
using tables::Row;

// Above lastRowOfPage, so the first call of pageIfFull opens page one without a case of its own.
constexpr int counterAtStart = 60;
// Tested before a line is written, so it is no hard limit: an order of one line that opens in the
// detail layout at counter 54 takes rows 54 to 57, and its total and dashes reach rows 59 and 60.
constexpr int lastRowOfPage = 55;
constexpr int firstRowOfPage = 5;
constexpr int sizes = 16;
// The detail line has cells for the first 11 sizes, while its total counts all 16. With 4 pieces
// in size 1 and 1 in size 12, it shows one cell of 4 and a total of 5.
constexpr int sizeCells = 11;
constexpr std::size_t customerWidth = 29;
constexpr const char* money = " 999,999.99";
const std::string dashes(132, '-');

Decimal piecesOf(const Row& line) {
    Decimal pieces;
    for (int size = 1; size <= sizes; ++size) pieces += line[envio::qtdN[size]];
    return pieces;
}

/// Whether the order's first receivable, by number, was posted.
bool isInvoiced(const tables::Table& receivables, const std::string& order) {
    // The nearest key may belong to another order, or there may be none, so the prefix is checked
    // before the mark is read. With 000009/01 at N and 000009/02 at S, order 000009 is not
    // invoiced, because the second receivable is not looked at.
    const auto first = receivables.nearest(data::receber::byNumero, order);
    return first && first->get(data::receber::numero).starts_with(order) && first->get(data::receber::baixaf) == "S";
}

struct Totals {
    Decimal pieces;
    Decimal value;

    // Pieces come first here, but Writer::grandTotals takes the value first; both are Decimal, so
    // swapped arguments would still compile.
    void add(Decimal morePieces, Decimal moreValue) {
        pieces += morePieces;
        value += moreValue;
    }
};

struct Page {
    print::PlacedText out;
    int counter = counterAtStart;
};

class Writer {
public:
    Writer(const common::Station& station, bool totals) : station_{station}, totals_{totals} {}

    /// Starts a page when the last one is full; answers whether it did.
    bool pageIfFull(const Date& day) {
        if (page_.counter < lastRowOfPage) return false;
        const std::string title = totals_ ? "   Pedidos … Nao Faturado    Data " : "   Pedidos …Não Faturados  Data ";
        // The date in the title is that of the line that opens the page, not the day of printing.
        page_.out.at(1, 0, print::control::condensed, station_.empresa().padded(data::empresa::nome),
                     " Filial:", station_.emp(), title, day.toString());
        headings(3);
        page_.out.at(4, 0, dashes);
        page_.counter = firstRowOfPage;
        return true;
    }

    // Written on row 3 of a page, and again by detailLayout above an order that opens further
    // down. The columns have to match those of orderLine.
    void headings(int row) {
        page_.out.at(row, 1, "N.Pedido");
        page_.out.at(row, 10, "Cliente");
        page_.out.at(row, 50, " Entrada");
        page_.out.at(row, 65, "Dt.Entrega");
        if (totals_) page_.out.at(row, 82, "ordem     Quant         Total");
    }

    void orderLine(int row, const Row& line) {
        const auto customer = station_.open(data::cliente::table).find(data::cliente::byCodigo, line[envio::cliente]);
        const std::string name = customer ? customer->get(data::cliente::nm_cli) : std::string{};
        page_.out.at(row, 1, line[envio::lote]);
        // Code and name are cut together to 29 characters, so they end at column 38, clear of the
        // date at 50. An unknown customer shows the code alone.
        page_.out.at(row, 10, left(line.padded(envio::cliente) + "  " + name, customerWidth));
        page_.out.at(row, 50, line.get(envio::data).toString());
        page_.out.at(row, 65, line.get(envio::datae).toString());
    }

    // With nothing listed the counter is still 60, so the totals go to row 61 with no title above
    // them.
    void grandTotals(Decimal value, Decimal pieces) {
        const int row = page_.counter + 1;
        page_.out.at(row, 0, "Total Geral dos Pedidos:", formatNumber(value, money));
        page_.out.at(row, 45, "Total Geral de Pecas:", formatNumber(pieces, " 99999999"));
        page_.out.at(row + 1, 0, dashes);
        page_.counter = row + 2;
    }

    Page& page() { return page_; }

private:
    const common::Station& station_;
    bool totals_;
    Page page_;
};

std::vector<Row> selectedLines(const tables::Table& lines, const NotInvoicedFilters& filters) {
    std::vector<Row> selected;
    for (const Row& line : lines.rows()) {
        if (line[envio::data] < filters.first || line[envio::data] > filters.last) continue;
        if (!filters.seller.empty() && line[envio::vendedor] != filters.seller) continue;
        if (!isBlank(filters.order) && line.padded(envio::ordem) != padRight(filters.order, envio::ordem.width))
            continue;
        selected.push_back(line);
    }
    // Brings the lines of an order together, as detailLayout compares neighbours and totalsByRuns
    // sums runs. The sort is stable, so the first line of an order in the table is the one that
    // gives its totals row the customer, dates and seller.
    sortStably(selected, [](const Row& line) { return line.padded(envio::lote); });
    return selected;
}

std::string detailLine(const Row& line) {
    std::string text = line.padded(envio::ref) + " " + line.padded(envio::tipo) + " " + line.padded(envio::ordem) +
                       " " + line.padded(envio::cor) + " " + formatNumber(piecesOf(line), "999999") + "   |";
    for (int size = 1; size <= sizeCells; ++size) {
        const Decimal quantity = line[envio::qtdN[size]];
        if (quantity > 0) text += left(line.padded(envio::tamN[size]), 2) + formatNumber(quantity, "9999") + "|";
    }
    return text;
}

/// One line for each reference and colour, with its sizes, under each order's heading, and each order's totals.
void detailLayout(Writer& writer, const std::vector<Row>& lines, Totals& grand) {
    Page& page = writer.page();
    Totals order;
    for (auto line = lines.begin(); line != lines.end(); ++line) {
        const bool opensOrder = line == lines.begin() || std::prev(line)->get(envio::lote) != line->get(envio::lote);
        // Asked for each line, before its order is opened, so that an order running over to a new
        // page gets its heading again. Its totals run on, as they are cleared only when it closes.
        const bool newPage = writer.pageIfFull(line->get(envio::data));
        if (newPage || opensOrder) {
            // A fresh page already has its headings on row 3. Further down they are repeated: an
            // order with one line on rows 5 to 7 has its total on row 9 and the dashes on row 10,
            // and the next headings go on row 11.
            if (page.counter != firstRowOfPage) writer.headings(page.counter++);
            writer.orderLine(page.counter++, *line);
            page.out.at(page.counter++, 1, " Ref   Descricao                      ordem  cor Total   Tam/quant");
        }
        page.out.at(page.counter++, 2, detailLine(*line));
        const Decimal pieces = piecesOf(*line);
        order.add(pieces, pieces * line->get(envio::prazo));
        grand.add(pieces, pieces * line->get(envio::prazo));
        const bool closesOrder =
            std::next(line) == lines.end() || std::next(line)->get(envio::lote) != line->get(envio::lote);
        if (!closesOrder) continue;
        const int row = page.counter + 1;
        page.out.at(row, 0, "Total do Pedido:", formatNumber(order.value, money));
        page.out.at(row, 30, "Total de Pecas:", formatNumber(order.pieces, " 99999999"));
        page.out.at(row + 1, 0, dashes);
        page.counter = row + 2;
        order = {};
    }
}

/// One row for each order, with the pieces and value stored in its lines summed; the rest is its first line's.
std::vector<Row> ordersOf(const std::vector<Row>& lines) {
    const auto orderOf = [](const Row& line) { return line.padded(envio::lote); };
    return totalsByRuns(lines, orderOf, [](Row& total, const Row& line) {
        total.set(envio::qtdet, total[envio::qtdet] + line[envio::qtdet]);
        total.set(envio::total, total[envio::total] + line[envio::total]);
    });
}

/// One line for each listed order.
void totalsLayout(Writer& writer, const std::vector<Row>& lines, Totals& grand) {
    Page& page = writer.page();
    for (const Row& order : ordersOf(lines)) {
        writer.pageIfFull(order[envio::data]);
        // Steps before writing, so here the counter names the last row used. A page runs from row
        // 6 to row 55, which makes 50 orders.
        const int row = ++page.counter;
        writer.orderLine(row, order);
        page.out.at(row, 84, order.padded(envio::ordem), " ", formatNumber(order[envio::qtdet], "999999"), "   ",
                    formatNumber(order[envio::total], money));
        grand.add(order[envio::qtdet], order[envio::total]);
    }
}

/// "Total por vendedor": every order of the selection, invoiced ones too, with what its lines hold.
void sellerTotals(print::PlacedText& out, const std::vector<Row>& lines) {
    std::map<std::string, Totals> bySeller;
    // An order counts wholly for the seller of its first line, whatever its other lines hold.
    for (const Row& order : ordersOf(lines)) {
        bySeller[order[envio::vendedor]].add(order[envio::qtdet], order[envio::total]);
    }
    out.at(1, 1, "Total por vendedor");
    int row = 2;
    for (const auto& [seller, sum] : bySeller) {
        out.at(row++, 1, padRight(seller, 3), spaces(6), formatNumber(sum.pieces, "999999"), spaces(4),
               formatNumber(sum.value, "999,999.99"));
    }
}

}  // namespace

std::string ordersNotInvoicedText(const common::Station& station, const NotInvoicedFilters& filters) {
    tables::Table table = station.open(envio::table);
    const tables::Table receivables = station.open(data::receber::table);
    const bool totals = filters.totals != "N";
    std::vector<Row> selected = selectedLines(table, filters);
    std::vector<Row> listed;
    // By reference, so that the new figures also reach `selected`, which sellerTotals sums at the
    // end.
    for (Row& line : selected) {
        if (isInvoiced(receivables, line[envio::lote])) continue;
        if (totals) {
            // The totals store each listed line's pieces and value; an invoiced line keeps what it holds.
            const Decimal pieces = piecesOf(line);
            // Rounded line by line, so an order's total is a sum of rounded values; the detail
            // layout adds the products unrounded.
            const Decimal value = (pieces * line[envio::prazo]).rounded(2);
            table.update(line, [&](Row& stored) { stored.set(envio::qtdet, pieces).set(envio::total, value); })
                .orThrow();
            // The layouts read the rows in memory, so the figures are set here as well as in the
            // table, and before the line is copied to `listed`.
            line.set(envio::qtdet, pieces).set(envio::total, value);
        }
        listed.push_back(line);
    }
    Writer writer{station, totals};
    Totals grand;
    if (!totals) {
        detailLayout(writer, listed, grand);
        writer.grandTotals(grand.value, grand.pieces);
        return writer.page().out.text();
    }
    totalsLayout(writer, listed, grand);
    writer.grandTotals(grand.value, grand.pieces);
    sellerTotals(writer.page().out, selected);
    return writer.page().out.text();
}

void showOrdersNotInvoiced(common::Station& station) {
    constexpr int monthAround = 30;
    NotInvoicedFilters filters{.first = station.day() - monthAround, .last = station.day() + monthAround};
    ReportScreen screen{station, "pednfat", "Pedidos não Faturados"};
    auto& fields = screen.fields();
    auto& row = fields.row();
    auto& seller = row.text("Repr/Vend", filters.seller, 3).upper();
    lookups::lookupBeside(
        seller, [&station] { return lookups::sellerList(station); }, data::venda::numero);
    seller.onLeave([&] {
        // Cleared first, so that a name found earlier does not stay beside a blank or refused
        // code.
        filters.sellerName.clear();
        if (isBlank(filters.seller)) return forms::Verdict::goOn();
        const auto found = station.open(data::venda::table).find(data::venda::byNumero, filters.seller);
        if (!found) {
            filters.seller.clear();
            return screen.form().refuse("Codigo do Vendedor Invalido");
        }
        filters.sellerName = found->get(data::venda::nome);
        return forms::Verdict::goOn();
    });
    row.display("", filters.sellerName, 30).visibleWhen([&filters] { return !filters.sellerName.empty(); });
    fields.date("Data Inicio", filters.first);
    fields.date("Data Fim", filters.last);
    fields.text("Totalizar por Pedido ?", filters.totals, 1).upper();
    screen.runsOnLeaving(fields.text("Numero de Ordem <ENTER> tudo", filters.order, 6).upper(), forms::keys::anyKey);
    screen.report([&] {
        sendTextReport(
            station, ordersNotInvoicedText(station, filters),
            {.pdfName = "PEDNFAT.PDF", .fontSize = 6, .print = ThenPrint::program, .notice = " GERANDO  PEDNFAT.PDF "});
    });
    screen.show();
}

}  // namespace orvak::reports
