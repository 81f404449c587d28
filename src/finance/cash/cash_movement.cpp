/*
 * Lists what was paid and received in a period, day by day, with the balance before and after each
 * day. The cash entries older than the period are summed first, the payments and receipts are
 * gathered into `fluxo` in order of payment date, and a listing object walks them, carrying its
 * running totals from one day to the next. The walk finds a new day by comparing neighbouring
 * rows, so it relies on that order.
 */
#include "common/installation/preparation.h"
#include "common/printer/hand_off.h"
#include "common/reindex/secured_tables.h"
#include "common/screens/viewers.h"
#include "common/text/numbers.h"
#include "data/tables/apagar.h"
#include "data/tables/caixa.h"
#include "data/tables/cliente.h"
#include "data/tables/fluxo.h"
#include "data/tables/forneced.h"
#include "data/tables/receber.h"
#include "finance/cash/cash_reports.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/print/placed_text.h"

namespace orvak::finance {
namespace {

using tables::Row;
namespace fluxo = data::fluxo;
namespace apagar = data::apagar;
namespace receber = data::receber;

// The last row an item may take. The page is changed before an item or a day heading, not before a
// day's closing lines, which can run on below it.
constexpr int pageRows = 55;
constexpr int headerRows = 5;
constexpr std::size_t ruleWidth = 132;
constexpr std::string_view amount = "999,999.99";
constexpr std::string_view balance = "999,999,999.99";
/// The first movement of a day is numbered 2.
constexpr int firstItem = 2;

/// `fluxo` with the payments and receipts of the range: payables by what was paid, receivables by what was received.
std::vector<Row> fillMovements(const common::Station& station, const DateRange& range) {
    common::SecuredTables tables{common::tableFoldersOf(station)};
    // Must succeed before the table is emptied; a failure throws and leaves the earlier rows in
    // place.
    tables.secure(std::array{&fluxo::table}).orThrow();
    tables::Table& flow = tables[fluxo::table];
    flow.clear();
    const std::string& company = station.emp();
    // Both ends of the range count, so a range of a single day has the same date twice.
    const auto inRange = [&](Date paid) { return paid >= range.first && paid <= range.last; };
    const tables::Table suppliers = station.open(data::forneced::table);
    const tables::Table customers = station.open(data::cliente::table);
    std::vector<Row> rows;
    for (const Row& payment : station.open(apagar::table).rows()) {
        if (payment[apagar::emp] != company || !inRange(payment[apagar::dt_pag])) continue;
        Row row = flow.blank();
        // The copy comes first because the amounts after it replace what it brought: what was paid
        // goes to `apagar`, while `pago` and `valor` are zeroed.
        row.copyFrom(payment).set(fluxo::apagar, payment[apagar::pago]).set(fluxo::pago, 0).set(fluxo::valor, 0);
        if (isBlank(left(row.padded(fluxo::historico), 20))) {
            if (const auto supplier = suppliers.find(data::forneced::byCodigo, {payment[apagar::codigo]})) {
                row.set(fluxo::historico, left((*supplier).padded(data::forneced::nm_for), 20));
            }
        }
        rows.push_back(std::move(row));
    }
    for (const Row& receipt : station.open(receber::table).rows()) {
        if (receipt[receber::emp] != company || !inRange(receipt[receber::dt_pag])) continue;
        Row row = flow.blank();
        row.copyFrom(receipt).set(fluxo::valor, 0);
        if (!receipt[receber::pago].isZero()) row.set(fluxo::receber, receipt[receber::pago]);
        // A remark in `obsc` takes the place of any description. Only without one is the
        // customer's name fetched, and then only if the first 20 characters of the description are
        // blank.
        if (!isBlank(row[fluxo::obsc])) {
            row.set(fluxo::historico, row[fluxo::obsc]);
        } else if (isBlank(left(row.padded(fluxo::historico), 20))) {
            if (const auto customer = customers.find(data::cliente::byCodigo, {receipt[receber::codigo]})) {
                row.set(fluxo::historico, left((*customer).padded(data::cliente::nm_cli), 40));
            }
        }
        rows.push_back(std::move(row));
    }
    // Stable, so within a day the payments stay before the receipts, each in the order of its own
    // table.
    std::ranges::stable_sort(rows, {}, [](const Row& row) { return row[fluxo::dt_pag]; });
    flow.appendAll(rows);
    return rows;
}

// Serves for a single listing: the row, page and day totals live in the members and `write` does
// not reset them. It keeps references to the station and the options, so both must outlive it.
class MovementListing {
public:
    MovementListing(const common::Station& station, const DateRange& range, const CashOptions& options)
        : station_{station}, range_{range}, options_{options} {}

    // `received` and `paid` are the sums from before the range, and `movements` must be sorted by
    // payment date. With no movements there is no header and no closing, just the blank placed at
    // the end.
    std::string write(const std::vector<Row>& movements, Decimal received, Decimal paid) {
        received_ = received;
        paid_ = paid;
        for (std::size_t index = 0; index < movements.size(); ++index) {
            const Row& movement = movements[index];
            const Date day = movement[fluxo::dt_pag];
            if (index == 0 || movements[index - 1][fluxo::dt_pag] != day) {
                pageIfFull();
                out_.at(++row_, 5, "Data:", day.toString());
            }
            item(movement);
            // The last row of all has no neighbour to compare with, so the index is tested first;
            // this also closes the final day.
            if (index + 1 == movements.size() || movements[index + 1][fluxo::dt_pag] != day) closeTheDay(day);
        }
        out_.at(row_ + 4, 0, " ");
        return out_.text();
    }

private:
    void pageIfFull() {
        // The row starts at the limit, so the first call always prints a header, and the page
        // count keeps that one from ejecting an empty page.
        if (row_ < pageRows) return;
        if (pages_++ > 0) out_.eject();
        out_.at(0, 1, "\x0F", options_.companyCaption, "  Filial:", station_.emp(), " ate ", station_.emp(),
                " Data Hoje:", station_.day().toString());
        out_.at(2, 0, " M O V I M E N T O  D E  C A I X A  ", "     Periodo :", range_.first.toString(), " a ",
                range_.last.toString(), "    Hora:", station_.clock().now().timeText());
        out_.at(3, 0, std::string(ruleWidth, '='));
        out_.at(4, 0, "Item");
        out_.at(4, 5, "Codigo");
        out_.at(4, 15, " Historico ");
        out_.at(4, 55, options_.creditCaption);
        out_.at(4, 66, options_.debitCaption);
        out_.at(5, 0, std::string(ruleWidth, '-'));
        row_ = headerRows;
    }

    void item(const Row& movement) {
        // Called again for each item, so a day longer than a page goes on under a new header,
        // without its date being repeated.
        pageIfFull();
        ++row_;
        out_.at(row_, 0, common::strzero(item_++, 3));
        out_.at(row_, 4, movement[fluxo::codigo]);
        out_.at(row_, 12, left(movement.padded(fluxo::historico), 39));
        out_.at(row_, 52, formatNumber(movement[fluxo::receber], amount));
        out_.at(row_, 62, formatNumber(movement[fluxo::apagar], amount));
        out_.at(row_, 74, movement.padded(fluxo::tipo), " ", movement.padded(fluxo::numero), " ",
                movement.padded(fluxo::cheque));
        // A row adds to one side only: once it has a receipt above zero, its `apagar` is printed
        // but not summed.
        if (movement[fluxo::receber] > 0) {
            dayReceived_ += movement[fluxo::receber];
        } else {
            dayPaid_ += movement[fluxo::apagar];
        }
    }

    /// A positive balance stands in the credit column, any other in the debit one.
    void balanceAt(int row, Decimal value) { out_.at(row, value > 0 ? 48 : 58, formatNumber(value, balance)); }

    // Takes six rows: after an item on row 55 the closing rule stands on row 61. The balances are
    // printed before the day joins the running totals. With 500 received and 200 paid so far, a
    // day of 100 and 40 goes from 300 to 360, and the totals of 600 and 240 open the next day at
    // 360.
    void closeTheDay(Date day) {
        out_.at(++row_, 0, std::string(ruleWidth, '-'));
        row_ += 2;
        // The date is the calendar day before, even when the last movement listed is older.
        out_.at(row_, 21, "Saldo Anterior ", (day - 1).toString());
        balanceAt(row_, received_ - paid_);
        out_.at(++row_, 21, "Total do dia");
        out_.at(row_, 48, formatNumber(dayReceived_, balance));
        out_.at(row_, 62, formatNumber(dayPaid_, amount));
        out_.at(++row_, 21, "Saldo Atual    ", day.toString());
        balanceAt(row_, received_ - paid_ + dayReceived_ - dayPaid_);
        received_ += dayReceived_;
        paid_ += dayPaid_;
        // The numbering and the day's sums start afresh for each day, while `received_` and
        // `paid_` run on to the end.
        item_ = firstItem;
        out_.at(++row_, 0, std::string(ruleWidth, '='));
        dayReceived_ = {};
        dayPaid_ = {};
    }

    const common::Station& station_;
    DateRange range_;
    const CashOptions& options_;
    print::PlacedText out_;
    int row_ = pageRows;
    int pages_ = 0;
    int item_ = firstItem;
    Decimal received_;
    Decimal paid_;
    Decimal dayReceived_;
    Decimal dayPaid_;
};

}  // namespace

std::string cashMovementReport(const common::Station& station, const DateRange& range, const CashOptions& options) {
    Decimal received;
    Decimal paid;
    for (const Row& entry : station.open(data::caixa::table).rows()) {
        // An entry dated on the first day is left out, as that day's movements come from the
        // payables and receivables instead.
        if (entry[data::caixa::emp] != station.emp() || entry[data::caixa::dt_emissao] >= range.first) continue;
        received += entry[data::caixa::receber];
        paid += entry[data::caixa::apagar];
    }
    return MovementListing{station, range, options}.write(fillMovements(station, range), received, paid);
}

void showCashMovement(common::Station& station) {
    DateRange range{station.day(), station.day()};
    forms::Form form{station.desktop(), "movcaixa", "Tudo que pagou e recebeu no periodo"};
    form.date("Data Inicial  ", range.first);
    // Leaving the last date accepts the form; if it is given up, neither `fluxo` nor the print
    // file is touched.
    form.date("Data Final    ", range.last).onLeave([&] { return form.accept(); });
    if (!form.run()) return;
    common::savePrintFile(station, cashMovementReport(station, range, station.kept<CashOptions>()));
    common::showTextReport(station, "Movimento de Caixa");
}

}  // namespace orvak::finance
