/*
 * Shows the products in a grid where fiscal codes, sale price and bar code can be edited in place,
 * and previews a report of the same columns. A search field moves the grid to a description. The
 * columns read the current row and send their edits through one access object, which asks the day
 * guard before each write. The report reads the table itself, so it shows the edits written by
 * then.
 */
#include "common/access/price_rights.h"
#include "common/day/day_guards.h"
#include "data/tables/estoque.h"
#include "lookups/engine/columns.h"
#include "lookups/engine/table_rows.h"
#include "lookups/groups.h"
#include "platform/base/text.h"
#include "platform/forms/form.h"
#include "platform/print/listing.h"
#include "platform/print/output.h"
#include "registers/products/screens.h"

namespace orvak::registers {
namespace {

namespace estoque = data::estoque;
using lookups::Column;
using tables::Row;

constexpr const char* title = "Tabela de Estoque";

/// `TABEST2`
print::Report fiscalCodesReport(const common::Station& station) {
    print::Listing listing{{.company = trim(station.company().name), .title = title, .date = station.day()}};
    listing.text("Código", 14).text("Descrição", 45).text("NCM", 10).text("CFOP", 4);
    listing.number("Pr. Venda", "9,999,999.99").text("Cod.Barra", 14);
    for (const Row& product : station.open(estoque::table).rows(estoque::byDesc)) {
        listing.add({product[estoque::codigo], product[estoque::desc], product[estoque::classi], product[estoque::cfop],
                     product[estoque::venda], product[estoque::codexp]});
    }
    return listing.report();
}

}  // namespace

void editProductFiscalGrid(common::Station& station) {
    lookups::letSubgroupListChoose(station);
    lookups::TableRows rows{station.open(estoque::table), &estoque::byCodigo};
    // The search below seeks by description, so the rows have to be in description order and not
    // in that of the code index they were opened with.
    rows.orderBy(estoque::byDesc);

    forms::Form form{station.desktop(), "tabest2", title};
    auto& search = form.text("Procurar descrição", 40).named("busca").upper();
    search.onLeave([&] {
        rows.seek(search.value());
        search.set("");
    });

    auto& grid = form.grid(rows).lines(13).editable();
    // Both callbacks refer to locals of this function, so they may be used only while `form.run()`
    // has not returned. An edit that the day guard turns down does not reach the row.
    const Column::Access access{[&]() -> const Row& { return rows.current(); },
                                [&](const auto& edit) {
                                    // The grid holds the products open, so a day in place now stays so for the write.
                                    if (!station.succeeded(common::requireDayInPlace(station))) return;
                                    station.succeeded(rows.change(edit));
                                }};
    // Code and description are there to identify the row and are skipped. The right to change the
    // price is asked once, as the grid is built.
    const lookups::Columns columns{
        Column{"Código", estoque::codigo}.skip(),
        Column{"Descrição", estoque::desc}.width(50).skip(),
        {"NCM", estoque::classi},
        {"CFOP", estoque::cfop},
        Column{"Pr. Venda", estoque::venda}.readOnly(!common::mayChange(station, estoque::table, estoque::venda)),
        {"Cod.Barra", estoque::codexp}};
    for (const Column& column : columns) column.addTo(grid, access);

    form.buttons().button("Gerar Relatório", forms::Icon::print, [&] {
        print::preview(station.desktop(), station.files(), fiscalCodesReport(station));
        form.close();
    });
    form.closeButton("Finalizar");
    form.run();
}

}  // namespace orvak::registers
