/*
 * Shows the screens of the two customer reports and carries what is typed there to the selection
 * and the printing. The listing passes through the `MALA` table: the screen creates it on opening,
 * `printSelection` fills it, an optional further filtering rewrites it, and the printout is made
 * from its rows. The largest customers need no table, as their text goes straight to WordPad.
 */
#include "data/tables/empresa.h"
#include "data/tables/mala.h"
#include "data/tables/venda.h"
#include "platform/base/text.h"
#include "registers/customers/listings.h"
#include "reports/customers/customer_reports.h"
#include "reports/frame/filter_fields.h"
#include "reports/frame/report_screen.h"
#include "reports/frame/roads.h"

namespace orvak::reports {
namespace {

/// The heading of the printouts: the seller's name once one is chosen, else the company's.
std::string headingName(const common::Station& station, const std::string& seller) {
    if (!isBlank(seller)) {
        // A seller number that is not registered falls through to the company's name.
        const auto found = station.open(data::venda::table).find(data::venda::byNumero, seller);
        if (found) return found->get(data::venda::nome);
    }
    return station.empresa()[data::empresa::nome];
}

/// `MALA` holds exactly `customers`, in their order.
void keep(tables::Table& mala, const registers::CustomerSelection& customers) {
    // The table is emptied before the copying starts, so `customers` must be a list of its own and
    // not a view of `mala`. Each row starts as a blank of `MALA` and takes its values from the
    // customer.
    mala.clear();
    for (const tables::Row& customer : customers) mala.append(mala.blank().copyFrom(customer));
}

void printSelection(common::Station& station, const CustomerFilters& filters) {
    // The file must exist by now, which `showCustomerListing` sees to. The table stays open until
    // this function ends, through the questions and the printing.
    tables::Table mala = station.file(data::mala::table).openExclusive().value();
    keep(mala, selectCustomers(station, filters));
    if (station.ask("Fazer mais Filtragem?" + spaces(38), common::Proposed::no)) {
        // The further filtering works on a list in memory, and the result has to be written back,
        // since the printout and the table left on disk both follow `mala`.
        registers::CustomerSelection chosen = mala.rows().toVector();
        registers::filterCustomers(station, chosen);
        keep(mala, chosen);
    }
    // Read back from the table, so the same path serves with and without further filtering.
    const registers::CustomerSelection customers = mala.rows().toVector();
    registers::CustomerListing listing;
    listing.layout = registers::customerLayout(filters.layout, filters.namesOnly == "S");
    // Just the letter "N" gives name order; anything else, a blank included, leaves it off. The
    // other letters work the same way with "S".
    listing.byName = filters.byCode == "N";
    listing.byAddress = filters.byAddress == "S";
    listing.birthdays = !filters.birthdayFrom.empty();
    listing.seller = headingName(station, filters.seller);
    registers::printCustomers(station, customers, listing);
}

}  // namespace

void showCustomerListing(common::Station& station) {
    // The fields write into this object and the report reads it through a reference, so it has to
    // outlive the screen.
    CustomerFilters filters;
    // The selection of the last run stays on disk for the printouts, until the screen opens again.
    static_cast<void>(station.file(data::mala::table).create());
    ReportScreen screen{station, "relacli", "Relatório Listagem de Cliente"};
    forms::Panel& fields = screen.fields();
    fields.text("Codigo Inicial", filters.firstCode, 7);
    fields.text("Codigo final", filters.lastCode, 7);
    fields.text("Bairro", filters.district, 25);
    fields.text("Cidade", filters.city, 20);
    fields.text("Uf", filters.state, 2);
    fields.text("CEP", filters.postalCode, 9);
    fields.text("Mala Direta <S/N>", filters.mailing, 1);
    forms::Panel& options = fields.row();
    // Two letters share one row and one label. The second has no label of its own, so both get
    // names by which they can be told apart.
    options.text("Somente Codigo e Nome/Ord.  Codigo", filters.namesOnly, 1).upper().named("vper");
    options.text("", filters.byCode, 1).upper().named("vordc");
    fields.text("Tipo de Cliente (J/F)", filters.personType, 1);
    fields.date("Data de Cadastro Inicial", filters.registeredFrom);
    fields.date("Data de Cadstro Final", filters.registeredTo);
    fields.text("Lay Out. <1,2,3,4,5>", filters.layout, 1);
    fields.text("Credito", filters.credit, 9);
    fields.date("Dt. Ult. Compra Inicio", filters.boughtFrom);
    fields.date("Dt. Ult. Compra Fin", filters.boughtTo);
    fields.text("Vendedor ", filters.seller, 3);
    fields.date("Dt. Inic. Aniversario", filters.birthdayFrom);
    fields.date("Dt. Fim Aniversario", filters.birthdayTo);
    auto& order = letterField(fields, "Ordem de Endereço", filters.byAddress);
    // Leaving this last field starts the report, so it must remain the last one added, and
    // `upOrLeftGoBack` settles how the keys are treated.
    screen.runsOnLeaving(order, upOrLeftGoBack);
    // The filters are captured by reference and read when the report runs, after the typing. The
    // registration has to come before `show`.
    screen.report([&] { printSelection(station, filters); });
    screen.show();
}

void showLargestCustomers(common::Station& station) {
    Date first;
    Date last;
    ReportScreen screen{station, "climaior", ""};
    screen.fields().date("Data Inicial", first);
    screen.runsOnLeaving(screen.fields().date("Data Final", last), forms::keys::anyKey);
    screen.report([&] {
        // The totals are computed anew at each run from the dates then in the fields.
        showInWordPad(station, "teste.txt", largestCustomersText(station, largestCustomers(station, first, last)));
    });
    // Keeps the screen open after a report, so another period can be asked for. The action is
    // empty because there is nothing to prepare in between.
    screen.rearm([] {});
    screen.show();
}

}  // namespace orvak::reports
