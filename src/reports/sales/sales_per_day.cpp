/*
 * Adds up the sales of a period by day and lists them under numbered weeks. The screen's fields
 * feed `showSalesPerDay`, whose report step calls `salesPerDay` for the table and `layout` for the
 * printed listing. `salesPerDay` reads the note headers once, keeps those that `counts` accepts,
 * and then walks the calendar, so a day without sales still gets its row.
 */
#include "reports/sales/sales_per_day.h"

#include <array>

#include "data/tables/empresa.h"
#include "data/tables/notasaid.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

namespace notasaid = data::notasaid;
using tables::Row;

constexpr int instalmentSlots = 12;
constexpr std::size_t romaneioLength = 7;
constexpr int monthOfDays = 30;
const std::array<std::string, 7> weekdays{"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"};

bool counts(const Row& header, Date first, Date last, const std::string& romaneio) {
    Decimal instalments;
    for (int slot = 1; slot <= instalmentSlots; ++slot) instalments += header[notasaid::valorN[slot]];
    // The instalments only decide whether the note counts; the amount added to its day is `total`.
    // A note of 80 with a zero instalment sum is left out.
    if (instalments <= 0 || header.get(notasaid::tipo) == "E" || header.get(notasaid::tipo1).starts_with("P")) {
        return false;
    }
    const Date day = header[notasaid::data];
    if (day < first || day > last || header.get(notasaid::baixaf) == "N") return false;
    if (isBlank(romaneio)) return true;
    // Both sides are cut or filled to seven characters, so a typed "12" matches a stored "12"
    // whatever its padding, and "1234567" matches a stored "12345678".
    return padRight(left(header.padded(notasaid::romaneio), romaneioLength), romaneioLength) ==
           padRight(romaneio, romaneioLength);
}

}  // namespace

WorkTable salesPerDay(const common::Station& station, Date first, Date last, const std::string& romaneio) {
    std::map<Date, Decimal> sales;
    for (const Row& header : station.open(notasaid::table).rows()) {
        if (counts(header, first, last, romaneio)) sales[header[notasaid::data]] += header[notasaid::total];
    }
    using namespace dayLine;
    WorkTable table{{dateField("data"), textField("dia", 6), numberField("valor", 11, 2), numberField("total", 5)}};
    int week = 1;
    // An empty first date, or a period that ends before it starts, gives no rows.
    for (Date day = first; !day.empty() && day <= last; day = day + 1) {
        WorkTable::Row& line = table.append();
        table.store(line, data, day);
        // `weekday()` counts from 1 for Sunday, so Saturday, 7, takes index 6, "Sab".
        table.store(line, dia, weekdays.at(static_cast<std::size_t>(day.weekday()) - 1));
        table.store(line, valor, sales.contains(day) ? sales[day] : Decimal{});
        // The `total` column carries the week number, which `layout` turns into the group heading.
        table.store(line, total, Decimal{week});
        // Raised after the row is stored, so Saturday closes its own week: from 07/03/2026 on,
        // that day is in week 1 and 08/03/2026 opens week 2.
        if (day.weekday() == Weekday::saturday) ++week;
    }
    return table;
}

namespace {

/// `vendres.frx`: the days under their week, with the week's and the period's totals.
print::Report layout(const common::Station& station, Date first, Date last, const std::string& romaneio,
                     const WorkTable& table) {
    using namespace dayLine;
    std::string filters = "De " + first.toString() + " a " + last.toString();
    if (!isBlank(romaneio)) filters += ", romaneio " + trim(romaneio);
    print::Listing listing{{station.empresa()[data::empresa::nome], "Vendas Resumido por Dia", filters, station.day()}};
    listing.group("Semana").date("Data").text("Dia", 6).total("Vendas", "999,999,999.99");
    for (const WorkTable::Row& line : table.rows()) {
        listing.add({"Semana " + std::get<Decimal>(line[total]).toString(), line[data], line[dia], line[valor]});
    }
    return listing.report();
}

}  // namespace

void showSalesPerDay(common::Station& station) {
    const Date day = station.day();
    Date first = day - monthOfDays;
    Date last = day;
    std::string romaneio;
    ReportScreen screen{station, "vendres", "Relatório de Vendas  Resumido por Dia"};
    screen.fields().date("Data Inicial", first);
    screen.fields().text("Romaneio", romaneio, romaneioLength);
    screen.runsOnLeaving(screen.fields().date("Data Final", last), forms::keys::anyKey);
    screen.report(
        [&] { preview(station, layout(station, first, last, romaneio, salesPerDay(station, first, last, romaneio))); });
    screen.rearm([&] {
        // Only the dates go back to their defaults, counted from the day read when the screen
        // opened; the typed `romaneio` is not reset.
        first = day - monthOfDays;
        last = day;
    });
    screen.show();
}

}  // namespace orvak::reports
