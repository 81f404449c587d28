/*
 * Prints the customer orders of a range of production orders or dates, with their pieces, invoiced
 * values and each representative's share. `soldAndInvoicedText` works in a fixed sequence: it
 * counts the pieces of each note, stores the counts in the note headers, selects and updates the
 * order lines, folds these into one `Order` per customer and `lote`, and lays out the pages and
 * totals. The map of pieces serves both the stored counts and the printed figures. Building the
 * text therefore writes to two tables, even when the user then declines to print.
 */
#include "reports/sold_and_invoiced.h"

#include <map>

#include "common/printer/hand_off.h"
#include "data/tables/cliente.h"
#include "data/tables/empresa.h"
#include "data/tables/envio.h"
#include "data/tables/notasaid.h"
#include "data/tables/saida.h"
#include "data/tables/venda.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/desktop.h"
#include "platform/print/control_codes.h"
#include "platform/print/placed_text.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/work_table.h"

namespace orvak::reports {
namespace {

namespace envio = data::envio;
namespace notasaid = data::notasaid;
namespace saida = data::saida;
using tables::Row;

// Above `lastRowOfPage`, so the first order opens a page. With no order printed it stays at 60,
// and the totals start on row 61 without a page header.
constexpr int counterAtStart = 60;
// An order takes two rows from row 5 on, so the counter reads 5, 7 and so on to 51: 24 orders fit,
// and the 25th finds 53 and starts a new page.
constexpr int lastRowOfPage = 52;
constexpr int firstDetailRow = 5;
constexpr int sizes = 11;
constexpr std::string_view noColour = "SO";
const std::string dashes(132, '-');

std::string shortDate(const Date& day) {
    const std::string text = day.toString();
    return left(text, 6) + right(text, 2);
}

struct Window {
    Date first;
    Date last;
    bool holds(const Date& day) const { return day >= first && day <= last; }
};

/// The net pieces of each note whose items moved in the windows: what left less what came back.
std::map<std::string, Decimal> piecesOfNotes(const common::Station& station, const SoldInvoicedFilters& filters) {
    const Date today = station.clock().today();
    constexpr int soldBefore = 90;
    constexpr int returnedBefore = 60;
    constexpr int after = 60;
    const bool dated = !filters.first.empty();
    // The typed period applies to both kinds of movement. Without a first date, items sold count
    // from 90 days ago and returns from 60 days ago, both up to 60 days ahead.
    const Window sold = dated ? Window{filters.first, filters.last} : Window{today - soldBefore, today + after};
    const Window returned = dated ? Window{filters.first, filters.last} : Window{today - returnedBefore, today + after};
    std::map<std::string, Decimal> pieces;
    for (const Row& item : station.open(saida::table).rows()) {
        const std::string kind = item[saida::tipo_c_d];
        // The padded note number is the key, as it is in the lookups of `storePieces` and
        // `soldAndInvoicedText`. Seven pieces out and one back leave 6.
        if (kind == "C" && sold.holds(item[saida::datal])) pieces[item.padded(saida::nota)] += item[saida::quantidade];
        if (kind == "D" && returned.holds(item[saida::datal]))
            pieces[item.padded(saida::nota)] -= item[saida::quantidade];
    }
    return pieces;
}

/// Every header, however old, gets the pieces of its note in the windows, none when its items are outside them; a
/// header that another station holds keeps what it had.
void storePieces(const common::Station& station, const std::map<std::string, Decimal>& pieces) {
    tables::Table headers = station.open(notasaid::table);
    for (const Row& header : headers.rows().toVector()) {
        const auto found = pieces.find(header.padded(notasaid::nota));
        const Decimal count = found == pieces.end() ? Decimal{} : found->second;
        if (header[notasaid::totalpc] == count && header[notasaid::totalpd].isZero()) continue;
        // Dropping the result lets the loop go on past a header that cannot be updated;
        // `selectedLines` throws instead.
        std::ignore = headers.update(
            header, [&](Row& stored) { stored.set(notasaid::totalpc, count).set(notasaid::totalpd, Decimal{}); });
    }
}

// An order range, when typed, takes the place of the dates here; `soldAndInvoicedText` applies the
// dates to it later. A blank last order means the first alone.
std::vector<Row> selectedLines(tables::Table& lines, const SoldInvoicedFilters& filters) {
    const std::string firstOrder = padRight(filters.order, envio::ordem.width);
    const std::string lastOrder =
        padRight(isBlank(filters.lastOrder) ? filters.order : filters.lastOrder, envio::ordem.width);
    std::vector<Row> selected;
    for (const Row& line : lines.rows()) {
        if (line.get(envio::lote).starts_with("P")) continue;
        if (isBlank(filters.order)) {
            if (line[envio::data] < filters.first || line[envio::data] > filters.last) continue;
        } else if (line.padded(envio::ordem) < firstOrder || line.padded(envio::ordem) > lastOrder) {
            continue;
        }
        if (!filters.seller.empty() && line[envio::vendedor] != filters.seller) continue;
        if (!filters.payment.empty() && line[envio::modpag] != filters.payment) continue;
        selected.push_back(line);
    }
    // Customer and `lote` must lie together within a representative, because the caller folds only
    // neighbouring lines into one order. The last part puts the longer size labels first: 8
    // characters give 91 and 3 give 96, padded to two digits so that text order is number order.
    sortStably(selected, [](const Row& line) {
        std::string labels;
        for (int size = 1; size <= sizes; ++size) labels += line[envio::tamN[size]];
        constexpr int longest = 99;
        return line.padded(envio::vendedor) + line.padded(envio::cliente) + line.padded(envio::lote) +
               line.padded(envio::ref) + line.padded(envio::cor) +
               zeroPadded(longest - static_cast<int>(length(trim(labels))), 2);
    });
    // Runs after the sort, which has thus used the colours as they were stored. The value is
    // quantity times price to two decimals, as 5 times 10 gives 50.
    for (Row& line : selected) {
        const Decimal total = (line[envio::qtdet] * line[envio::prazo]).rounded(2);
        const bool colourless = isBlank(line[envio::cor]);
        lines
            .update(line,
                    [&](Row& stored) {
                        if (colourless) stored.set(envio::cor, std::string{noColour});
                        stored.set(envio::total, total);
                    })
            .orThrow();
        if (colourless) line.set(envio::cor, std::string{noColour});
        line.set(envio::total, total);
    }
    return selected;
}

struct Order {
    Row line;  ///< the first of the order's lines
    std::string customerName;
    // Absent when no note number starts with the order's `lote`.
    std::optional<Row> header;
};

void pageHeader(print::PlacedText& out, const common::Station& station, const SoldInvoicedFilters& filters) {
    const DateTime now = station.clock().now();
    out.at(0, 0, print::control::condensed, station.empresa().padded(data::empresa::nome), " Filial:", station.emp(),
           "  TOTAL P/CLIENTE DA ORDEM DE PRODU€AO     Dt:", shortDate(now.date), " Hr.", now.timeText());
    out.at(1, 0, "Numero da Ordem:", padRight(filters.order, 6), " a ", padRight(filters.lastOrder, 6),
           "      Periodo :", shortDate(filters.first), "  a   ", shortDate(filters.last));
    out.at(3, 0, "Cliente");
    out.at(3, 37, "Transp. Pedido");
    out.at(3, 53, "Dt.Receb. Qtd.P‡    Valor Dt.Prev. Dt.Env.     Qtd.Env.  Faturado   Nt.Fis. Rep");
    out.at(4, 0, dashes);
}

void orderLine(print::PlacedText& out, int row, const Order& order, Decimal pieces) {
    // An empty header stands in for a missing one, so the order still gets its row, without the
    // note's data.
    const Row none{notasaid::table};
    const Row& header = order.header ? *order.header : none;
    const std::string carrier =
        isBlank(header[notasaid::transp]) ? order.line[envio::transp] : header[notasaid::transp];
    out.at(row, 0, left(order.customerName, 40));
    out.at(row, 41, carrier);
    out.at(row, 45, order.line[envio::lote]);
    out.at(row, 53, shortDate(order.line[envio::data]));
    out.at(row, 62, formatNumber(pieces, "99999"));
    out.at(row, 68, formatNumber(header[notasaid::total], "999,999.99"));
    out.at(row, 79, shortDate(order.line[envio::datae]));
    out.at(row, 88, shortDate(header[notasaid::data]));
    // The columns for what was sent and invoiced are filled only when `tot_dolar` is above zero;
    // otherwise they stay blank.
    if (header[notasaid::tot_dolar] > 0) {
        out.at(row, 98, formatNumber(pieces, "99999"));
        out.at(row, 108, formatNumber(header[notasaid::total], "999,999.99"));
    }
    out.at(row, 121, header[notasaid::nf_fiscal]);
    out.at(row, 129, order.line[envio::vendedor]);
}

}  // namespace

std::string soldAndInvoicedText(const common::Station& station, const SoldInvoicedFilters& given) {
    SoldInvoicedFilters filters = given;
    if (isBlank(filters.lastOrder)) filters.lastOrder = filters.order;
    const std::map<std::string, Decimal> pieces = piecesOfNotes(station, filters);
    storePieces(station, pieces);
    tables::Table table = station.open(envio::table);
    const std::vector<Row> lines = selectedLines(table, filters);

    std::map<std::string, Decimal> byRepresentative;
    // Each representative of a selected line is listed, at zero at first, even when the options
    // below drop all of their orders.
    for (const Row& line : lines) byRepresentative.try_emplace(line[envio::vendedor]);
    const tables::Table customers = station.open(data::cliente::table);
    const tables::Table headers = station.open(notasaid::table);
    std::vector<Order> orders;
    for (const Row& line : lines) {
        // Trims an order range by date. The lines dropped here have already been updated and their
        // representatives listed.
        if (!filters.first.empty() && (line[envio::data] < filters.first || line[envio::data] > filters.last)) continue;
        const std::string key = line.padded(envio::cliente) + line.padded(envio::lote);
        // An order keeps its first line only: `lote` 000007 with `ref` 00001 and 00002 makes a
        // single row.
        if (!orders.empty() &&
            orders.back().line.padded(envio::cliente) + orders.back().line.padded(envio::lote) == key) {
            continue;
        }
        const auto customer = customers.find(data::cliente::byCodigo, line[envio::cliente]);
        auto header = headers.nearest(notasaid::byNota, line[envio::lote]);
        // `nearest` may return another note, so the number must begin with the `lote`: 000007
        // accepts 0000071, and 000008 rejects 0000998.
        if (header && !header->get(notasaid::nota).starts_with(line[envio::lote])) header.reset();
        orders.push_back({line, customer ? customer->get(data::cliente::nm_cli) : std::string{}, header});
    }
    if (filters.byName == "S") {
        sortStably(orders, [](const Order& order) { return order.line.padded(envio::vendedor) + order.customerName; });
    }

    print::PlacedText out;
    int counter = counterAtStart;
    Decimal totalPieces;
    for (const Order& order : orders) {
        // The two options read different fields: "S" here needs a header with a nonzero
        // `tot_dolar`, while the next one drops headers with `baixaf` "S" and keeps orders without
        // a header.
        if (filters.onlyInvoiced == "S" && (!order.header || order.header->get(notasaid::tot_dolar) == 0)) continue;
        if (filters.onlyNotInvoiced == "S" && order.header && order.header->get(notasaid::baixaf) == "S") continue;
        if (counter >= lastRowOfPage) {
            pageHeader(out, station, filters);
            counter = firstDetailRow;
        }
        const auto counted = order.header ? pieces.find(order.header->padded(notasaid::nota)) : pieces.end();
        const Decimal noted = counted == pieces.end() ? Decimal{} : counted->second;
        orderLine(out, counter++, order, noted);
        out.at(counter++, 0, dashes);
        totalPieces += noted;
        if (order.header) {
            // The pieces go to the representative on the note, not the one on the order line. One
            // who is not in the list adds nothing, so the sum behind the shares can differ from
            // `totalPieces`.
            const auto representative = byRepresentative.find(order.header->get(notasaid::vendedor));
            if (representative != byRepresentative.end()) representative->second += noted;
        }
    }
    out.at(counter + 1, 10, "**** Total de Pecas");
    out.at(counter + 1, 62, formatNumber(totalPieces, "99999"));
    out.at(counter + 3, 0, "Representantes:");
    Decimal all;
    for (const auto& [code, sum] : byRepresentative) all += sum;
    const tables::Table sellers = station.open(data::venda::table);
    int row = counter + 4;
    for (const auto& [code, sum] : byRepresentative) {
        const auto seller = sellers.find(data::venda::byNumero, code);
        // With a sum of zero the shares are zero, which avoids a division by zero. With 6 pieces
        // for 011 and none for 012 they are 100.00 and 0.00.
        const Decimal share = all == 0 ? Decimal{} : sum * 100 / all;
        out.at(row++, 0, padRight(code, 3), " ", seller ? seller->padded(data::venda::nome) : spaces(30), "  ",
               padLeft(sum.toString(0), 6, '0'), " Peças    ", formatFixed(share, 10, 2), "%");
    }
    return out.text();
}

void showSoldAndInvoiced(common::Station& station) {
    SoldInvoicedFilters filters;
    ReportScreen screen{station, "tvend", "Total  Vendido e Faturado"};
    auto& fields = screen.fields();
    fields.date("Data do  Pedido  Inicial", filters.first);
    fields.date("Data do Pedido Final", filters.last);
    fields.masked("Ordem Inicial", filters.order, "!!!!!!");
    fields.masked("Ordem Final", filters.lastOrder, "!!!!!!");
    fields.text("Somente os Faturados", filters.onlyInvoiced, 1).upper();
    fields.text("Forma de PG <enter> para tudo", filters.payment, 1).upper();
    fields.text("Repres.<ENTER>tudo", filters.seller, 3).upper();
    fields.text("Ordem de Cliente", filters.byName, 1).upper();
    screen.runsOnLeaving(fields.text("Somente os nao Faturados", filters.onlyNotInvoiced, 1).upper(),
                         forms::keys::anyKey);
    screen.report([&] {
        // Only this call receives the text; the conversion and opening steps after it do not, so
        // it comes first.
        common::savePrintFile(station, soldAndInvoicedText(station, filters));
        common::convertToPdf(station, "totalv.pdf", 6);
        common::openInWordPad(station);
        station.tell("Tecle enter para nova venda");
        common::openPdf(station, "totalv.pdf", " GERANDO  totalv.pdf ");
        if (station.desktop().confirm("Confirma Impressao")) {
            station.succeeded(common::startCompanyBatch(station, "IMPRESSAO1.BAT"));
        }
    });
    screen.show();
}

}  // namespace orvak::reports
