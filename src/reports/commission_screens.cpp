/*
 * Shows the commission screens and turns their results into printed listings. Each show function
 * starts from the default filters, gives them to the screen's fields, and registers a report
 * callback and a rearm callback before it calls `show`. The report callback runs the calculation,
 * passes the result through a layout function and hands that to `preview`; the rearm callback sets
 * filters back for the next run. Both callbacks hold the same filters by reference, so a reset
 * made by one is what the other reads next.
 */
#include <array>

#include "data/tables/empresa.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/commissions.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

constexpr const char* moneyPicture = "99,999,999.99";
constexpr const char* piecesPicture = "9,999,999.99";

std::string text(const WorkTable::Row& row, std::size_t field) {
    // `std::get` throws if the field holds anything but text, so pass text columns here.
    return std::get<std::string>(row[field]);
}

std::string sellerHeading(const WorkTable::Row& row, std::size_t code, std::size_t name) {
    // A seller without a row in `venda` has a blank code and name, and the trim turns that into an
    // empty heading.
    return trim(text(row, code) + " " + text(row, name));
}

enum class Years { four, two };

print::Listing listing(const common::Station& station, const std::string& title, const CommissionFilters& filters,
                       Years years = Years::four) {
    // One flag drives both the dates in the heading and those the listing prints, so the two
    // cannot differ.
    const bool twoDigits = years == Years::two;
    const auto shown = [twoDigits](Date day) { return twoDigits ? day.shortText() : day.toString(); };
    std::string heading = "Período: " + shown(filters.first) + " a " + shown(filters.last) +
                          "   Vendedores: " + filters.firstSeller + " a " + filters.lastSeller;
    // The type and the load list are named in the heading when they limit the report. On screens
    // without these fields they stay empty from the defaults, so nothing is added.
    if (!filters.paymentType.empty()) heading += "   Tipo: " + filters.paymentType;
    if (!filters.loadList.empty()) heading += "   Romaneio: " + filters.loadList;
    return print::Listing{{station.empresa()[data::empresa::nome], title, heading, station.day(), twoDigits}};
}

/// `f_comis`, which the load-list report prints too. The analytic report prints its dates with two-digit years.
print::Report analyticLayout(const common::Station& station, const CommissionFilters& filters,
                             const CommissionReport& report, Years years) {
    using namespace analyticLine;
    print::Listing out = listing(station, "Comissão de Vendas Analítica", filters, years);
    out.group("Vendedor").text("Venda", 7).date("Data").text("Cliente", 30).total("Valor", moneyPicture);
    out.total("Comissão", moneyPicture).total("Peças", piecesPicture);
    for (const WorkTable::Row& row : report.table.rows()) {
        // The cells must follow the order in which the columns were declared above, here sale
        // before day. The daily layout has day before sale.
        out.add({sellerHeading(row, seller, sellerName), row[sale], row[day], row[customerName], row[value],
                 row[commission], row[pieces]});
    }
    // These totals were summed while the rows were appended, with returns as negative amounts, so
    // they are not added up again here.
    out.conclude("Total Vendido", report.totals.values);
    out.conclude("Total de Comissão", report.totals.commissions);
    out.conclude("Peças", report.totals.pieces, piecesPicture);
    return out.report();
}

print::Report dailyLayout(const common::Station& station, const CommissionFilters& filters, const WorkTable& table) {
    using namespace dailyLine;
    print::Listing out = listing(station, "Comissão de Vendas Sintética por Vendedor", filters);
    out.group("Vendedor").date("Data").text("Venda", 7).text("Cliente", 30).total("Valor", moneyPicture);
    // The daily table declares its pieces without decimals, hence a picture of its own instead of
    // `piecesPicture`.
    out.total("Comissão", moneyPicture).total("Peças", "9,999,999");
    for (const WorkTable::Row& row : table.rows()) {
        // A row that sums a seller's day has an empty customer name; a row for a return has the
        // name and the return mark.
        out.add({sellerHeading(row, seller, sellerName), row[day], row[sale], row[customerName], row[value],
                 row[commission], row[pieces]});
    }
    return out.report();
}

print::Report periodLayout(const common::Station& station, const CommissionFilters& filters,
                           const PeriodCommissions& result) {
    using namespace periodLine;
    print::Listing out = listing(station, "Total de Comissão por Período", filters);
    // The table has one row per seller, so the seller is a plain column here and not a group.
    out.text("Vendedor", 3).text("Nome", 30).total("Vendido", moneyPicture).number("%", "999.99");
    out.total("Comissão", moneyPicture);
    for (const WorkTable::Row& row : result.table.rows()) {
        out.add({row[seller], row[sellerName], row[value], row[share], row[commission]});
    }
    // The grand total also covers sales that the payment type leaves out, so it can be higher than
    // the sum of the rows. The percentages are shares of this figure.
    out.conclude("Total Geral do Período", result.grandTotal);
    return out.report();
}

print::Report billLayout(const common::Station& station, const CommissionFilters& filters, const WorkTable& table) {
    using namespace billLine;
    print::Listing out = listing(station, "Comissão de Vendas Analítica por Duplicata", filters, Years::two);
    out.group("Vendedor").text("Nota", 7).text("Duplicata", 10).text("Cliente", 25).date("Emissão");
    out.date("Vencimento").date("Pagamento").total("Valor", moneyPicture).total("Subst.", moneyPicture);
    out.total("Comissão", moneyPicture);
    for (const WorkTable::Row& row : table.rows()) {
        // Ten columns, ten cells: a column added above needs its cell at the same position here.
        out.add({sellerHeading(row, seller, sellerName), row[sale], row[bill], row[customerName], row[issued], row[due],
                 row[paid], row[value], row[substitution], row[commission]});
    }
    return out.report();
}

/// The period and the seller range; the load list and the type where `withTypeAndList`, the type last, since leaving
/// it runs the report.
struct SellerNames {
    // Handed to `sellerField` beside the seller codes; the layouts take their names from the
    // result tables instead.
    std::string first;
    std::string last;
};

/// The period's two fields.
using PeriodFields = std::array<forms::DateField*, 2>;

PeriodFields commissionFields(ReportScreen& screen, CommissionFilters& filters, SellerNames& names,
                              bool withTypeAndList) {
    // The references are kept as pointers so that a caller can change the two fields later. They
    // point into the screen's fields and must not be used once the screen is gone.
    const PeriodFields period{&screen.fields().date("Data Inicial ", filters.first),
                              &screen.fields().date("Data Final", filters.last)};
    sellerField(screen, "Vendedor Inicial", filters.firstSeller, names.first);
    sellerField(screen, "Vendedor Final", filters.lastSeller, names.last);
    // Without the last two fields the caller adds a run button and a close button itself.
    if (!withTypeAndList) return period;
    screen.fields().text("Romaneio", filters.loadList, 7);
    paymentTypeField(screen, filters.paymentType);
    return period;
}

/// After a report the period and the sellers start again; the load list keeps.
void restart(const common::Station& station, CommissionFilters& filters) {
    const CommissionFilters defaults = commissionDefaults(station);
    // The right side is built in full before the assignment, so the old load list is still there
    // to be copied. The empty string before it clears the payment type.
    filters = {defaults.first, defaults.last, defaults.firstSeller, defaults.lastSeller, "", filters.loadList};
}

}  // namespace

void showAnalyticCommissions(common::Station& station) {
    // `filters` and `names` are declared ahead of `screen` and so are destroyed after it. Keep
    // that order: the callbacks refer to `filters`.
    CommissionFilters filters = commissionDefaults(station);
    SellerNames names;
    ReportScreen screen{station, "f_comis", "Comissão de Vendas Analitica"};
    commissionFields(screen, filters, names, false);
    screen.runButton();
    screen.closeButton();
    // The calculation runs inside the callback, so each run reads the tables again with the
    // filters as they stand then.
    screen.report(
        [&] { preview(station, analyticLayout(station, filters, analyticCommissions(station, filters), Years::two)); });
    // Replacing the whole struct is enough here, as this screen offers no type or load list to
    // keep.
    screen.rearm([&] { filters = commissionDefaults(station); });
    screen.show();
}

void showDailyCommissions(common::Station& station) {
    CommissionFilters filters = commissionDefaults(station);
    SellerNames names;
    ReportScreen screen{station, "f_c_sit", "Comissão de Vendas Sintética por Vendedor"};
    commissionFields(screen, filters, names, false);
    screen.runButton();
    screen.closeButton();
    screen.report([&] { preview(station, dailyLayout(station, filters, dailyCommissions(station, filters))); });
    screen.rearm([&] { filters = commissionDefaults(station); });
    screen.show();
}

void showPeriodCommissions(common::Station& station) {
    CommissionFilters filters = commissionDefaults(station);
    SellerNames names;
    ReportScreen screen{station, "fcodiat", "Total de Comissão por Periodo"};
    commissionFields(screen, filters, names, true);
    screen.report([&] { preview(station, periodLayout(station, filters, periodCommissions(station, filters))); });
    // Only the sellers start again.
    screen.rearm([&] {
        // The defaults are computed anew, so a seller added while the screen is open can widen the
        // range. Period, load list and payment type keep what was entered.
        const CommissionFilters defaults = commissionDefaults(station);
        filters.firstSeller = defaults.firstSeller;
        filters.lastSeller = defaults.lastSeller;
    });
    screen.show();
}

void showBillCommissions(common::Station& station) {
    CommissionFilters filters = commissionDefaults(station);
    SellerNames names;
    ReportScreen screen{station, "fdup", "Comissão de Vendas Analitica por Duplicata"};
    // The period fields are kept because the rearm callback below changes their picture.
    const PeriodFields period = commissionFields(screen, filters, names, true);
    screen.report([&] { preview(station, billLayout(station, filters, billCommissions(station, filters))); });
    screen.rearm([&] {
        restart(station, filters);
        // From the first report until the screen closes, the period shows two digits of its years, as the report does.
        for (forms::DateField* field : period) field->picture(std::string{forms::twoDigitYearMask});
    });
    screen.show();
}

void showLoadListCommissions(common::Station& station) {
    CommissionFilters filters = commissionDefaults(station);
    SellerNames names;
    ReportScreen screen{station, "f_roma", "Comissão de Vendas Analitica"};
    commissionFields(screen, filters, names, true);
    screen.report([&] {
        // The same layout as the analytic report, but with four-digit years and with rows chosen
        // by all ten rules.
        preview(station, analyticLayout(station, filters, loadListCommissions(station, filters), Years::four));
    });
    screen.rearm([&] { restart(station, filters); });
    screen.show();
}

}  // namespace orvak::reports
