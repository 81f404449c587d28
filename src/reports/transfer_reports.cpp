/*
 * Writes two text reports on stock movements for one company and period, and shows the date
 * screens that start them. Each report reads the tables, writes through a LineWriter and sums
 * quantities as it goes; the finished text goes to sendTextReport with a PDF name. PagedLines
 * wraps that same writer and puts in form feeds by its own count, so a line written straight to
 * the writer prints without moving a page break. The combined report shares one PagedLines between
 * its sections, so the count runs on from the entries into the transfers.
 */
#include "reports/transfer_reports.h"

#include <algorithm>

#include "data/tables/entra.h"
#include "data/tables/estoque.h"
#include "data/tables/saida.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/print/control_codes.h"
#include "platform/print/line_writer.h"
#include "reports/frame/business_rows.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {
namespace {

namespace entra = data::entra;
namespace saida = data::saida;
using tables::Row;

constexpr int lastCountedLine = 56;
constexpr int emptyLinesAfterSection = 12;
constexpr const char* totalPicture = "999,999,999.999";
const std::string dashes(47, '-');

/// Lines that count towards a page: past the last, a line with a form feed alone starts the next.
class PagedLines {
public:
    explicit PagedLines(print::LineWriter& out) : out_{out} {}

    template <typename... Pieces>
    void counted(const Pieces&... pieces) {
        out_.line(pieces...);
        count();
    }
    // Advances the page count without writing text; only the form feed can come out of it.
    void count() {
        // The test follows the increment, so the 57th counted line still prints and the form feed
        // comes right after it. The form feed itself is not counted: the next page starts again
        // from 0 and also takes 57.
        if (++counter_ <= lastCountedLine) return;
        out_.line(print::control::formFeed);
        counter_ = 0;
    }

private:
    // Held by reference, so the writer must be declared before this object and outlive it.
    print::LineWriter& out_;
    int counter_ = 0;
};

std::string title(const common::Station& station, std::string_view heading) {
    // The clock is read at each call, so the headings of one report can show different times.
    const DateTime now = station.clock().now();
    return std::string{print::control::condensed} + std::string{heading} + "Em:" + now.date.toString() + " Filial " +
           station.emp() + "  " + now.timeText();
}

bool inPeriod(const Date& day, Date first, Date last) {
    return day >= first && day <= last;
}

// A code without a product gives an empty text, which the callers pad to the column width so that
// the quantities stay aligned.
std::string descriptionOf(const std::map<std::string, Row>& products, const std::string& code) {
    const auto product = products.find(code);
    return product == products.end() ? std::string{} : product->second.get(data::estoque::desc);
}

/// This company's exit transfers of the period, in the table's own order.
std::vector<Row> transfersOut(const common::Station& station, Date first, Date last) {
    std::vector<Row> transfers;
    for (const Row& item : station.open(saida::table).rows()) {
        // A prefix is enough: "TRANS" and "TRANS01" both pass, "0000001" does not.
        if (item[saida::emp] != station.emp() || !item.get(saida::nota).starts_with("TRANS")) continue;
        if (inPeriod(item[saida::datal], first, last)) transfers.push_back(item);
    }
    return transfers;
}

void entriesSection(const common::Station& station, Date first, Date last, PagedLines& lines) {
    lines.counted(title(station, "ENTRADAS NO ESTOQUE    "));
    Decimal total;
    for (const Row& entry : station.open(entra::table).rows()) {
        // Entries whose n_fiscal begins with "ENCE" are neither listed nor summed, while a
        // received transfer such as "TRANS01" is.
        if (entry[entra::emp] != station.emp() || entry.get(entra::n_fiscal).starts_with("ENCE")) continue;
        if (!inPeriod(entry[entra::dataen], first, last)) continue;
        lines.counted(entry.padded(entra::codigo), " ", entry.padded(entra::desc), " ",
                      formatFixed(entry[entra::quant_e], 12, 3), " ", entry.padded(entra::hora));
        total += entry[entra::quant_e];
    }
    lines.counted("TOTAL    ", formatNumber(total, totalPicture));
    lines.counted(dashes);
    // These blank lines count too, so a page break can fall in the gap below the total.
    for (int line = 0; line < emptyLinesAfterSection; ++line) lines.counted();
}

void transfersSection(const common::Station& station, Date first, Date last, print::LineWriter& out,
                      PagedLines& lines) {
    const std::map<std::string, Row> products = companyProducts(station);
    // Raises the page count by one with nothing printed, so the next break comes one line sooner
    // than the printed lines suggest.
    lines.count();
    lines.counted(title(station, "TRANSFERENCIA DE SAIDA "));
    Decimal total;
    for (const Row& item : transfersOut(station, first, last)) {
        lines.counted(item.padded(saida::codigo), " ",
                      padRight(descriptionOf(products, item[saida::codigo]), data::estoque::desc.width), " ",
                      formatFixed(item[saida::quantidade], 11, 3), " ", " FILIAL ", item.padded(saida::cliente));
        total += item[saida::quantidade];
    }
    // The total and the dashes go straight to the writer and together raise the count by one, so
    // no form feed can come between them. The blank lines after them do not count at all.
    out.line("TOTAL    ", formatNumber(total, totalPicture));
    out.line(dashes);
    lines.count();
    out.emptyLines(emptyLinesAfterSection);
}

}  // namespace

std::string entriesAndTransfersText(const common::Station& station, Date first, Date last) {
    print::LineWriter out;
    PagedLines lines{out};
    entriesSection(station, first, last, lines);
    transfersSection(station, first, last, out, lines);
    return out.text();
}

std::string transfersByBranchText(const common::Station& station, Date first, Date last) {
    const std::map<std::string, Row> products = companyProducts(station);
    std::vector<Row> transfers = transfersOut(station, first, last);
    // Sorting puts the transfers of a branch side by side, which the search for the end of a run
    // needs; stability keeps the table's order within a branch. Destinations 02, 01, 02 become 01,
    // 02, 02.
    sortStably(transfers, [](const Row& item) { return item.padded(saida::cliente); });
    const auto branch = [](const Row& item) { return item.padded(saida::cliente); };

    print::LineWriter out;
    PagedLines details{out};
    // `run` is the first transfer of a branch and `end` the first of the next, so a run holds at
    // least one row and the loop moves on. Without transfers the loop does not start, and neither
    // title nor total is written.
    for (auto run = transfers.begin(); run != transfers.end();) {
        const auto end =
            std::find_if(run, transfers.end(), [&](const Row& item) { return branch(item) != branch(*run); });
        out.line(title(station, "TRANSFERENCIA DE SAIDA "));
        Decimal total;
        for (auto item = run; item != end; ++item) {
            // Only these detail lines count, and the count carries over between branches: after 30
            // lines for one branch, the form feed follows the 27th line of the next.
            details.counted(item->padded(saida::codigo), " ",
                            padRight(left(descriptionOf(products, item->get(saida::codigo)), 40), 40), " ",
                            formatFixed(item->get(saida::quantidade), 11, 3), " ", "Fil. Dest",
                            trim(item->get(saida::cliente)));
            total += item->get(saida::quantidade);
        }
        out.line("TOTAL da filial  ", trim(run->get(saida::cliente)), "  ", formatNumber(total, totalPicture));
        out.line(dashes);
        out.emptyLines(emptyLinesAfterSection);
        run = end;
    }
    return out.text();
}

namespace {

/// Leaving the final date writes the report, and the screen closes.
void showPeriodScreen(common::Station& station, std::string id, std::string caption, bool headed,
                      const std::function<void(Date, Date)>& report) {
    // Both dates start as the station's day. They are declared before the screen because the
    // report callback reads them by reference when it runs, after the fields have been filled in.
    Date first = station.day();
    Date last = station.day();
    ReportScreen screen{station, std::move(id), std::move(caption)};
    if (headed) {
        screen.fields().heading("Entrada/Transferencia");
        screen.fields().heading("de Saida");
    }
    auto& period = screen.fields().row();
    period.date("Periodo", first);
    screen.runsOnLeaving(period.date("a", last), forms::keys::anyKey);
    screen.report([&] { report(first, last); });
    screen.show();
}

}  // namespace

void showEntriesAndTransfers(common::Station& station) {
    showPeriodScreen(station, "renttran", "Relatório", true, [&station](Date first, Date last) {
        // The text is built inside the callback, so the tables are read once the dates are known
        // and not when the screen opens.
        sendTextReport(station, entriesAndTransfersText(station, first, last),
                       {.pdfName = "TRANSFSAI.PDF", .wordPad = false, .notice = " GERANDO  TRANSFSAI.PDF "});
    });
}

void showTransfersByBranch(common::Station& station) {
    showPeriodScreen(station, "rsaitran", "Relatório Transferencia de Saida", false, [&station](Date first, Date last) {
        sendTextReport(station, transfersByBranchText(station, first, last),
                       {.pdfName = "RSAITRAN.PDF", .wordPad = false, .notice = " GERANDO  RSAITRAN.PDF "});
    });
}

}  // namespace orvak::reports
