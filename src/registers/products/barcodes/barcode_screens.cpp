/*
 * Generates barcodes for the products, edits the table of barcode conversions and lists products
 * that share a barcode. Generation may be preceded by an editor for prefix and counter, depending
 * on the profile, and runs only once it is confirmed. The long runs over the products report back
 * through callbacks, which the screens use to show progress.
 */
#include "common/screens/stored_row.h"
#include "data/tables/codbar.h"
#include "data/tables/convcbar.h"
#include "data/tables/estoque.h"
#include "lookups/engine/grid_register.h"
#include "platform/base/format.h"
#include "platform/base/text.h"
#include "platform/print/listing.h"
#include "platform/print/output.h"
#include "registers/products/barcodes/barcodes.h"
#include "registers/products/profile_traits.h"
#include "registers/products/screens.h"

namespace orvak::registers {
namespace {

namespace estoque = data::estoque;
using common::Station;
using tables::Row;

/// `codbar`
void editPrefix(Station& station) {
    common::StoredRow counter{station.open(data::codbar::table)};
    forms::Form form{station.desktop(), "codbar", "Código de Barra"};
    auto& row = form.row();
    // The masks leave room for eight digits of prefix and four of counter.
    row.masked("Prefixo", counter.bind(data::codbar::c1), "99999999");
    row.masked("Contador", counter.bind(data::codbar::c2), "9999");
    form.legend(forms::Key::escape, "Esc - Continuar", [&] { form.close(); });
    form.run();
}

/// `gbarra`
void runGeneration(Station& station) {
    constexpr int productsPerRepaint = 50;
    // The form displays these two variables while the callback below changes them, so they are
    // declared before it and outlive it.
    Decimal visited;
    std::string code;

    forms::Form form{station.desktop(), "gbarra", "Gerar Codigo de Barra"};
    form.heading("Codigo de Barra");
    auto& row = form.row();
    row.display("Total de Registro", Decimal{station.open(estoque::table).recordCount()}, "999999");
    row.display("Registro", visited, "999999");
    row.display("Codigo", code, estoque::codigo.width);

    // The form stays up for as long as this function runs and needs no key from the user.
    form.showDuring([&] {
        const auto passedOver = generateBarcodes(station, [&](const Row& product) {
            visited += 1;
            code = product[estoque::codigo];
            // Repaints at the 1st, 51st, 101st product and so on. The first one appears at once,
            // and the values in between change without being drawn, which spares a repaint for
            // every product.
            if (visited.toInt() % productsPerRepaint == 1) station.desktop().repaint();
        });
        // A failed run has no count to read, so success is tested before the value is used. A
        // count of zero passes without a message.
        if (station.succeeded(passedOver) && *passedOver > 0) {
            station.tell(format("Produtos com código em branco, que ficaram sem código de barra: {}", *passedOver));
        }
    });
}

}  // namespace

void offerBarcodeGeneration(Station& station) {
    // The editor comes before the question, so prefix and counter can be changed even if the
    // generation is then declined.
    if (station.has(countsBarcodes)) editPrefix(station);
    if (station.ask("Confirmar Gerar Código de Barra?" + spaces(22))) runGeneration(station);
}

void editBarcodeConversions(Station& station) {
    lookups::GridRegister screen{
        station,
        lookups::TableRows{station.open(data::convcbar::table)},
        {.id = "convbar",
         .title = "Tabela de Conversão de Código de Barra",
         .columns = {{"Código", data::convcbar::codigo}, {"CodBarra", data::convcbar::codbarra}},
         .seeded = true}};
    // Enter in the code column ends the screen. The handler is added after construction because it
    // needs the finished screen.
    screen.onKeyInFirstColumn(forms::Key::enter, [&] { screen.form().close(); });
    screen.run();
}

void listRepeatedBarcodes(Station& station) {
    print::Listing listing{
        {.company = trim(station.company().name), .title = "Códigos de Barra Repetidos", .date = station.day()}};
    // The values passed to add() below must follow this order, with the shared barcode first as
    // the group.
    listing.group("Código de Barra").text("Código", 14).text("Descrição", 60).number("Pr. Venda", "9,999,999.99");
    {
        // The inner block ends the progress display before the preview opens. Its length is the
        // number of product records, and it advances at each callback of the search.
        auto progress = station.desktop().progress("Por favor aguarde Verificando Codigo de Barra",
                                                   station.open(estoque::table).recordCount());
        for (const Row& product : productsSharingABarcode(station, [&](const Row&) { progress.advance(); })) {
            listing.add(
                {product[estoque::codexp], product[estoque::codigo], product[estoque::desc], product[estoque::venda]});
        }
    }
    print::preview(station.desktop(), station.files(), listing.report());
}

}  // namespace orvak::registers
