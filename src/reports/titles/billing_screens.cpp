/*
 * Shows and prints the two billing reports, one listing instalments and the other sale headers.
 * Each show function owns the filters that its form fields write into; when the form is complete,
 * the report callback passes them to the matching query and hands the result to the shared layout,
 * whose listing goes to the preview. One flag tells the layout whether to add the due date and
 * which title to print. The callbacks hold the filters by reference, so they run only while the
 * show function is still inside screen.show().
 */
#include "data/tables/empresa.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"
#include "reports/titles/billing.h"

namespace orvak::reports {
namespace {

using forms::Verdict;

constexpr std::string_view moneyPicture = "99,999,999.99";
constexpr std::string_view piecesPicture = "9,999,999.999";

// Only for text columns: std::get throws when the cell holds a date or a decimal.
std::string text(const WorkTable::Row& line, std::size_t field) {
    return std::get<std::string>(line[field]);
}

std::string filtersText(const BillingFilters& filters) {
    std::string shown = "Emissão de " + filters.issued.first.toString() + " a " + filters.issued.last.toString();
    if (!isBlank(filters.customer)) shown += ", cliente " + trim(filters.customer);
    if (!isBlank(filters.type)) shown += ", tipo " + trim(filters.type);
    if (!isBlank(filters.romaneio)) shown += ", romaneio " + trim(filters.romaneio);
    return shown;
}

/// `ved_mes.frx` and `vedmes1.frx`: the rows with their pieces and ICMS, and what the period billed.
print::Report layout(const common::Station& station, const BillingFilters& filters, const Billing& billing,
                     bool instalments) {
    using namespace billedLine;
    const std::string title = instalments ? "Vendido e Lançado na Ficha do Cliente" : "Total Faturado no Período";
    print::Listing listing{{station.empresa()[data::empresa::nome], title, filtersText(filters), station.day()}};
    listing.date("Emissão");
    if (instalments) listing.date("Vencto");
    listing.text("Número", 11).text("Cliente", 34).text("Vend", 4).text("Tp", 2);
    listing.total("Peças", std::string{piecesPicture}).total("ICMS", std::string{moneyPicture});
    listing.total("Valor", std::string{moneyPicture});
    for (const WorkTable::Row& line : billing.table.rows()) {
        std::vector<print::Value> values{line[dt_emissao]};
        if (instalments) values.push_back(line[dt_venc]);
        // Net pieces of the row: 5.5 sold and 1 returned print as 4.5.
        const Decimal pieces = std::get<Decimal>(line[rtsai]) - std::get<Decimal>(line[rtsai1]);
        // Values are matched to columns by position, so this order has to follow the column
        // declarations above, with the due date in second place only when its column exists.
        values.insert(values.end(), {line[numero], trim(text(line, codigo) + " " + text(line, nm_cli)), line[vend],
                                     line[tipo], pieces, line[nicms], line[valor]});
        listing.add(std::move(values));
    }
    // These two figures come from the query and are not sums of the printed rows. With a romaneio
    // and a type that leave a single row, the invoiced figure still covers the sales of the whole
    // emission period.
    listing.conclude("Faturado no período", billing.invoiced);
    listing.conclude("Pendente no período", billing.pending);
    return listing.report();
}

void addCommonFields(ReportScreen& screen, BillingFilters& filters) {
    customerField(screen, "Cliente", filters.customer);
    screen.fields().text("Romaneio", filters.romaneio, 7);
    paymentTypeField(screen, filters.type);
}

}  // namespace

void showBilledInstalments(common::Station& station) {
    BillingFilters filters = billingDefaults(station.day());
    ReportScreen screen{station, "ved_mes", "Vendido e Lançado direto na Ficha do Cliente no Periodo"};
    forms::Panel& fields = screen.fields();
    fields.date("Vencimento Inicial", filters.due.first);
    fields.date("Vencimento Final", filters.due.last);
    fields.date("Emissão Inicial", filters.issued.first);
    fields.date("Emissão final", filters.issued.last);
    // The letter is checked as the field is left; anything but a capital S or N is refused with
    // the message.
    letterField(fields, "Somente Faturado", filters.invoicedOnly).onLeave([&] {
        if (filters.invoicedOnly == "S" || filters.invoicedOnly == "N") return Verdict::goOn();
        return screen.form().refuse("Favor Digitar <S> ou <N>");
    });
    addCommonFields(screen, filters);
    screen.report([&] { preview(station, layout(station, filters, billedInstalments(station, filters), true)); });
    // Prepares the form for another run: every filter returns to its default except the romaneio.
    // The object is assigned in place because the fields stay bound to it.
    screen.rearm([&] {
        BillingFilters kept = billingDefaults(station.day());
        kept.romaneio = filters.romaneio;
        filters = kept;
    });
    screen.show();
}

void showBilledSales(common::Station& station) {
    BillingFilters filters = billingDefaults(station.day());
    filters.invoicedOnly = "N";
    ReportScreen screen{station, "vedmes1", "Total Faturado no Periodo"};
    screen.fields().date("Emissão Inicial", filters.issued.first);
    screen.fields().date("Emissão final", filters.issued.last);
    addCommonFields(screen, filters);
    // No rearm is set on this screen, so closing the preview ends it instead of returning to the
    // form.
    screen.report([&] { preview(station, layout(station, filters, billedSales(station, filters), false)); });
    screen.show();
}

}  // namespace orvak::reports
