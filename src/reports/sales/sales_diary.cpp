/*
 * Gathers one branch's sales diary for a period and writes it as a text page. salesDiary reads the
 * headers, items and receivables of the period once, and the sum functions add them into one
 * SalesDiary, in which the last date of the period is "the day". sellerSummary goes over the same
 * headers and items again for the sellers' lines. The screen turns the result into text, saves a
 * copy and opens it in WordPad.
 */
#include "reports/sales/sales_diary.h"

#include "data/tables/notasaid.h"
#include "data/tables/receber.h"
#include "data/tables/saida.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"
#include "reports/titles/titles.h"

namespace orvak::reports {
namespace {

namespace notasaid = data::notasaid;
namespace receber = data::receber;
namespace saida = data::saida;
using tables::Row;

/// Only the first seven instalments count here.
constexpr int instalmentSlots = 7;
/// An instalment due within this many days of the sale is cash.
constexpr int cashDays = 3;
constexpr int itemDecimals = 3;

bool isPending(const Row& header) {
    return header.get(notasaid::tipo1).starts_with("P");
}

// Each item is rounded before it is summed, so the totals add up rounded lines: 1.255 x 1.99 =
// 2.49745 counts as 2.497.
Decimal lineValue(const Row& item) {
    return (item[saida::quantidade] * item[saida::unitario]).rounded(itemDecimals);
}

// Creates the seller's line on first use. The reference stays valid while other sellers are added,
// since a std::map does not move its elements.
SellerDay& lineOf(std::map<std::string, SellerDay>& sellers, const std::string& code) {
    auto [line, fresh] = sellers.try_emplace(code);
    if (fresh) line->second.seller = code;
    return line->second;
}

// Adds to both sums without clearing them, so callers pass either fresh zeros or running totals.
// For a sale of 10 March, an instalment due on the 13th is cash and one due on the 14th is not.
void splitInstalments(const Row& header, Decimal& cash, Decimal& total) {
    for (int slot = 1; slot <= instalmentSlots; ++slot) {
        const Decimal value = header[notasaid::valorN[slot]];
        total += value;
        if (header.get(notasaid::vencN[slot]) - header.get(notasaid::data) <= cashDays) cash += value;
    }
}

/// The summary by seller: the end day's sales and pieces, then the period's instalments, then the totals line.
std::vector<SellerDay> sellerSummary(const std::vector<Row>& headers, const std::vector<Row>& items, Date day) {
    std::map<std::string, SellerDay> sellers;
    for (const Row& header : headers) {
        // Only the end day fills the sales, cash and credit of a line.
        if (header.get(notasaid::data) != day) continue;
        SellerDay& line = lineOf(sellers, header[notasaid::vendedor]);
        ++line.sales;
        Decimal total;
        Decimal cash;
        splitInstalments(header, cash, total);
        line.cash += cash;
        line.credit += total - cash;
    }
    // This pass takes all the headers, so a seller who sold only earlier in the period still gets
    // a line, with zeros for the day.
    for (const Row& header : headers) {
        SellerDay& line = lineOf(sellers, header[notasaid::vendedor]);
        splitInstalments(header, line.periodCash, line.periodTotal);
    }
    constexpr int largestPieces = 999;
    std::map<std::string, std::pair<Decimal, Decimal>> pieces;
    for (const Row& item : items) {
        // Pieces go by the seller and date of the item, not those of its header, and items
        // numbered "TRANS" count here too.
        if (item.get(saida::datal) != day) continue;
        auto& [sold, returned] = pieces[item[saida::vendedor]];
        if (item.get(saida::tipo_c_d) == "C") sold += item[saida::quantidade];
        if (item.get(saida::tipo_c_d) == "D") returned += item[saida::quantidade];
    }
    for (const auto& [seller, counted] : pieces) {
        const auto line = sellers.find(seller);
        // A seller with items but no header in the period gets no line, which is why find is used
        // and not lineOf.
        if (line == sellers.end()) continue;
        // Sold and returned are tested separately, and a count of 999 or more, in either
        // direction, is not applied to the line.
        if (counted.first.abs() < largestPieces) line->second.pieces = counted.first;
        if (counted.second.abs() < largestPieces) line->second.pieces -= counted.second;
    }
    std::vector<SellerDay> summary;
    SellerDay totals{"Tot"};
    for (auto& [code, line] : sellers) {
        totals.sales += line.sales;
        totals.pieces += line.pieces;
        totals.credit += line.credit;
        totals.cash += line.cash;
        totals.periodCash += line.periodCash;
        totals.periodTotal += line.periodTotal;
        summary.push_back(line);
    }
    summary.push_back(totals);
    return summary;
}

void sumItems(SalesDiary& diary, const std::vector<Row>& items) {
    for (const Row& item : items) {
        const Decimal value = lineValue(item);
        const bool ofDay = item.get(saida::datal) == diary.last;
        // Pending goods are added before the "TRANS" test, so a pending transfer counts here but
        // not among the goods sold or returned.
        if (item.get(saida::situacao) == "P") {
            diary.periodPendingGoods += value;
            if (ofDay) diary.dayPendingGoods += value;
        }
        if (item.get(saida::nota).starts_with("TRANS")) continue;
        const std::string kind = item[saida::tipo_c_d];
        if (kind == "C") {
            diary.periodGoods += value;
            if (ofDay) diary.dayGoods += value;
        } else if (kind == "D") {
            diary.periodReturns += value;
            if (ofDay) diary.dayReturns += value;
        }
    }
}

void sumHeaders(SalesDiary& diary, const std::vector<Row>& headers) {
    const bool oneDay = diary.first == diary.last;
    for (const Row& header : headers) {
        const bool pending = isPending(header);
        const bool ofDay = header.get(notasaid::data) == diary.last;
        diary.periodDiscounts += header[notasaid::desconto];
        Decimal cash;
        // The cash share is not needed here; the call serves to add the header's seven instalments
        // to the period's total.
        splitInstalments(header, cash, diary.periodInstalments);
        if (pending) {
            diary.periodPendingDiscounts += header[notasaid::desconto];
            // A pending sale counts by its first instalment alone.
            diary.periodPendingSales += header[notasaid::valorN[1]];
            if (ofDay) diary.dayPendingSales += header[notasaid::valorN[1]];
        }
        // Over a single day the pending sales enter the due list too. Over several days only the
        // end day's sales that are not pending do.
        const bool dueSource = oneDay || (ofDay && !pending);
        if (!dueSource) continue;
        diary.dayDiscounts += header[notasaid::desconto];
        for (int slot = 1; slot <= instalmentSlots; ++slot) {
            const Decimal value = header[notasaid::valorN[slot]];
            // Without this test an unused slot would create a row of zero in the due list, because
            // the map's operator[] inserts the date it is given.
            if (value == 0) continue;
            diary.dueList[header[notasaid::vencN[slot]]] += value;
            diary.dueTotal += value;
        }
    }
    // Stands after the loop because both sums must be complete.
    diary.dayInvoiced = diary.dueTotal - diary.dayPendingSales;
}

void sumReceivables(SalesDiary& diary, const std::vector<Row>& receivables) {
    for (const Row& title : receivables) {
        const Decimal value = title[receber::valor];
        const bool ofDay = title.get(receber::dt_emissao) == diary.last;
        // A title with a blank order number counts as posted without a sale.
        const bool withoutSale = isBlank(title[receber::pedido]);
        diary.periodReceivables += value;
        if (ofDay) diary.dayReceivables += value;
        if (withoutSale) diary.periodWithoutSale += value;
        if (withoutSale && ofDay) diary.dayWithoutSale += value;
    }
}

}  // namespace

SalesDiary salesDiary(const common::Station& station, Date first, Date last) {
    // The dates and branch are set first, since the sum functions compare rows with diary.last and
    // sumHeaders also compares the two dates.
    SalesDiary diary{first, last, station.emp()};
    const Period period{first, last};
    const TitleTest branch = fieldIs(receber::emp, station.emp(), false);
    const std::vector<Row> headers =
        titlesWhere(station, notasaid::table,
                    {branch, [&period](const Row& header) { return period.holds(header[notasaid::data]); }});
    const std::vector<Row> items =
        titlesWhere(station, saida::table,
                    {branch, [&period](const Row& item) { return period.holds(item[saida::datal]); },
                     [](const Row& item) { return !item.padded(saida::vendedor).starts_with(" "); }});
    // The goods, header and receivable sums fill separate fields and do not depend on each other's
    // order.
    sumItems(diary, items);
    sumHeaders(diary, headers);
    sumReceivables(diary, titlesWhere(station, receber::table, {branch, issuedIn(period)}));
    diary.sellers = sellerSummary(headers, items, last);
    return diary;
}

void showSalesDiary(common::Station& station) {
    Date first = station.day();
    Date last = station.day();
    ReportScreen screen{station, "reldia", "Diario de Vendas"};
    screen.fields().date("Data Inicial", first);
    // Leaving the final date runs the report, so no further key or button is needed.
    screen.runsOnLeaving(screen.fields().date("Data Final", last), forms::keys::anyKey);
    screen.report([&] {
        const std::string text = salesDiaryText(salesDiary(station, first, last));
        const os::Path copies{"C:\\LER"};
        // The folder is made first so that the copy has a place to be written.
        station.files().makeFolder(copies);
        station.files().replace(copies / "teste.txt", toWindows1252(text));
        showInWordPad(station, "TESTE.TXT", text);
    });
    screen.rearm([] {});
    screen.show();
}

}  // namespace orvak::reports
