#include "common/printer/hand_off.h"
#include "data/tables/cliente.h"
#include "lookups/engine/columns.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "registers/customers/listings.h"

namespace orvak::registers {

using namespace data;
using common::Station;
using lookups::Column;
using tables::Row;

void printCustomers(const Station& station, const CustomerSelection& customers, const CustomerListing& listing) {
    const bool labels = listing.layout == CustomerLayout::labels;
    if (labels && (customers.empty() || !station.ask("Confirma Impressão de Etiqueta"))) return;
    savePrintFile(station, customerListingText(station, customers, listing));

    if (listing.layout == CustomerLayout::dates) {
        constexpr int fontSize = 6;
        convertToPdf(station, "pedido.PDF", fontSize);
        openPdf(station, "pedido.PDF", " GERANDO  PEDIDO.PDF ");
    }
    if (!labels) {
        openInWordPad(station);
        if (!station.ask("Confirma Impressão?" + spaces(38), common::Proposed::no)) return;
    }
    startPrintBatch(station);
}

void filterCustomers(const Station& station, CustomerSelection& customers) {
    for (Row& customer : customers) {
        if (contains(customer[cliente::obs_], "@")) customer.set(cliente::conta, customer[cliente::obs_]);
    }
    forms::VectorRows rows{customers};
    const auto remove = [&] {
        if (!station.ask("Confirma excluir registro", common::Proposed::no)) return;
        rows.removeCurrent();
        if (rows.empty()) rows.append(Row{cliente::table});
    };

    forms::Form form{station.desktop(), "filcli", "Filtragem de Cliente"};
    auto& grid = form.grid(rows).lines(14);
    const lookups::Columns columns{Column{"", cliente::codigo}.onKey(forms::Key::f2, remove),
                                   Column{"", cliente::nm_cli}.width(28),
                                   {"", cliente::conta},
                                   {"", cliente::credito},
                                   {"", cliente::vcredito},
                                   {"", cliente::data},
                                   {"", cliente::dt_alt},
                                   {"", cliente::datauc},
                                   Column{"", cliente::contrato}.width(2),
                                   Column{"", cliente::end_cli}.width(20)};
    for (const Column& column : columns) column.addTo(grid, {[&]() -> const Row& { return rows.current(); }});
    form.legend(forms::Key::f2, "F2-Exclui");
    form.closeButton();
    form.run();
}

}  // namespace orvak::registers
