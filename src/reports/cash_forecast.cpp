/*
 * Builds a day-by-day forecast of money to come in and go out over a range of dates, and shows it
 * on a screen. cashForecast joins the open titles with the monthly forecasts, sorts them by date,
 * folds them into one entry a day and then runs a balance over the days. The folding relies on
 * that sort, and the balance on the folding. cashForecastLayout turns the finished figures into a
 * printed report, and showCashForecast binds the range to the screen's fields and computes afresh
 * at each run.
 */
#include "data/tables/apagar.h"
#include "data/tables/empresa.h"
#include "data/tables/fluxo.h"
#include "data/tables/previsao.h"
#include "data/tables/receber.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/cash_book.h"
#include "reports/cash_layout.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

using tables::Row;
namespace fluxo = data::fluxo;
namespace previsao = data::previsao;
namespace receber = data::receber;

constexpr int defaultSpan = 365;

// One expected amount with its date, whether it comes from an open title or a monthly forecast, so
// that both kinds can be sorted and added up together.
struct Due {
    Date date;
    Decimal receive;
    Decimal pay;
};

/// The forecast's day in the month of `month`; a day that the month lacks is its last. A day that is no day at all
/// gives no date.
Date dayIn(Date month, const std::string& day) {
    // The day is held as text. In February 2026 "31" gives the 28th, while "0" and "32" give an
    // empty date. The limits are tested before the cast, so the number fits an int.
    const std::int64_t number = leadingInteger(trim(day));
    if (number < 1 || number > 31) return {};
    const Date last = month.lastOfMonth();
    return Date{month.year(), month.month(), std::min(static_cast<int>(number), last.day())};
}

/// The monthly forecast of this branch, once for each month from the day's own to that of the end.
std::vector<Due> forecastDues(const common::Station& station, const CashRange& range) {
    std::vector<Row> monthly;
    for (const Row& row : station.open(previsao::table).rows()) {
        if (row[previsao::emp] == station.emp()) monthly.push_back(row);
    }
    std::vector<Due> dues;
    // Monthly forecasts are added only when the range reaches beyond the station's day.
    if (station.day() >= range.last) return dues;
    // Stepping from the first of a month keeps every step on a first, so no month is skipped for
    // being short. With the day at 10/03 and the end at 05/05, the loop visits March, April and
    // May.
    for (Date month = station.day().firstOfMonth(); month <= range.last; month = month.plusMonths(1)) {
        for (const Row& row : monthly) {
            dues.push_back({dayIn(month, row[previsao::dia]), row[previsao::receber], row[previsao::apagar]});
        }
    }
    return dues;
}

// Adds up the open receivable titles of this branch that fall due within the range, both ends
// included. It reads the titles themselves, so dueReceivables leaves out the monthly forecasts,
// which toReceive does include.
void sumReceivables(const common::Station& station, const CashRange& range, CashForecast& forecast) {
    for (const Row& title : station.open(receber::table).rows()) {
        const Date due = title[receber::dt_venc];
        if (title[receber::emp] != station.emp() || !title[receber::dt_pag].empty()) continue;
        if (due.empty() || due < range.first || due > range.last) continue;
        forecast.dueReceivables += title[receber::valor];
        if (due < station.day()) forecast.overdueReceivables += title[receber::valor];
    }
}

/// `ESTALIVRE`: the table is there and no other program holds it for itself, so that it can be written. Said when not.
bool isFree(const common::Station& station, const tables::TableDef& table) {
    const tables::TableFile file = station.file(table);
    if (file.exists() && file.tryOpen().ok()) return true;
    station.tell("Arquivo sendo usado em outro programa", "");
    return false;
}

}  // namespace

CashForecast cashForecast(const common::Station& station, const CashRange& range) {
    std::vector<Due> dues;
    for (const Row& row : cashMovements(station, range, CashList::openAndDue, station.emp(), station.emp())) {
        dues.push_back({row[fluxo::dt_venc], row[fluxo::receber], row[fluxo::apagar]});
    }
    std::ranges::move(forecastDues(station, range), std::back_inserter(dues));
    // Equal dates must stand side by side here, because the loop below compares a due with the
    // last day entered and nothing earlier.
    std::ranges::stable_sort(dues, {}, &Due::date);

    CashForecast forecast;
    for (const Due& due : dues) {
        if (forecast.days.empty() || forecast.days.back().due != due.date) forecast.days.push_back({due.date});
        forecast.days.back().receive += due.receive;
        forecast.days.back().pay += due.pay;
    }
    // The balance starts at zero, not at the cash in hand. A day with 100 in and 40 out leaves 60,
    // and a next day with 90 out leaves -30.
    Decimal balance;
    for (ForecastDay& day : forecast.days) {
        balance += day.receive - day.pay;
        day.balance = balance;
        forecast.toReceive += day.receive;
        forecast.toPay += day.pay;
        if (day.due < station.day()) forecast.overduePayables += day.pay;
    }
    sumReceivables(station, range, forecast);
    return forecast;
}

print::Report cashForecastLayout(const common::Station& station, const CashRange& range, const CashForecast& forecast) {
    print::Listing listing{
        {station.empresa()[data::empresa::nome], "Fluxo de Caixa Sintético", periodOf(range), station.day()}};
    listing.date("Vencimento").total("A Receber", movementPicture).total("A Pagar", movementPicture);
    listing.number("Diferença", movementPicture).number("Saldo", movementPicture);
    for (const ForecastDay& day : forecast.days) {
        listing.add({day.due, day.receive, day.pay, day.receive - day.pay, day.balance});
    }
    // The closing lines split each sum at the station's day: with 500 due and 200 of it overdue,
    // "A vencer" shows 300.
    listing.conclude("Contas a receber no período", forecast.dueReceivables);
    listing.conclude("Vencidas", forecast.overdueReceivables);
    listing.conclude("A vencer", forecast.dueReceivables - forecast.overdueReceivables);
    listing.conclude("A pagar vencidas", forecast.overduePayables);
    listing.conclude("A pagar a vencer", forecast.toPay - forecast.overduePayables);
    return listing.report();
}

void showCashForecast(common::Station& station) {
    // Both ends lie 365 days from the station's day: 01/07/2026 gives 01/07/2025 to 01/07/2027.
    const CashRange defaults{station.day() - defaultSpan, station.day() + defaultSpan};
    CashRange range = defaults;
    ReportScreen screen{station, "fluxo", "Relatorio  Fluxo Sintetico"};
    screen.fields().date("Data Inicial", range.first);
    screen.runsOnLeaving(screen.fields().date("Data Final", range.last), forms::keys::anyKey);
    screen.report([&] {
        // Without both title tables there is no forecast to give, and the screen has nothing more to do.
        if (!isFree(station, data::apagar::table) || !isFree(station, data::receber::table)) {
            screen.closeAfterRun();
            return;
        }
        preview(station, cashForecastLayout(station, range, cashForecast(station, range)));
    });
    // The lambdas hold range and defaults by reference, so both are declared before the screen and
    // outlive it. Assigning the whole range restores both dates together.
    screen.rearm([&] { range = defaults; });
    screen.show();
}

}  // namespace orvak::reports
