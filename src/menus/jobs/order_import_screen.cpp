/*
 * Takes an order from a text file into the tables, with the user correcting its lines on the way.
 * The bytes read become text and then one vector of OrderLine, which passes through the customer
 * check, the review grid and the import. A step runs only when the one before it succeeded, and
 * the import waits for a yes to the last question.
 */
#include "menus/jobs/order_import_screen.h"

#include "data/tables/saida.h"
#include "menus/jobs/order_import.h"
#include "platform/base/encoding.h"
#include "platform/base/text.h"
#include "platform/forms/file_dialog.h"
#include "platform/forms/form.h"

namespace orvak::menus {
namespace {

// The columns are bound to members of the caller's lines, so what is typed in the grid is what
// gets imported.
void review(const common::Station& station, std::vector<OrderLine>& lines) {
    forms::VectorRows rows{lines};
    forms::Form form{station.desktop(), "importa", "Itens do Pedido a Importar"};
    auto& grid = form.grid(rows).lines(14).editable();
    grid.text("CNPJ", rows.field(&OrderLine::cnpj), 14);
    grid.text("Vendedor", rows.field(&OrderLine::vend), 3);
    grid.text("Código", rows.field(&OrderLine::codigo), 14);
    grid.number("Quantidade", rows.field(&OrderLine::quantidade), "9999999999").keeps(data::saida::quantidade);
    grid.number("Preço", rows.field(&OrderLine::preco), "9,999,999,999.99").keeps(data::saida::unitario);
    form.closeButton("Continuar");
    form.run();
}

}  // namespace

void importOrderFile(common::Station& station) {
    const auto file = forms::chooseFile(station.desktop(), station.files(),
                                        {.title = "Favor Escolher o TXTa ser importado",
                                         .folder = station.folders().company,
                                         .patterns = "*.TXT",
                                         .nameCaption = "Browse arquivo TXT:",
                                         .acceptCaption = "Arquivo"});
    if (!file) return;
    const Result<std::string> bytes = station.files().tryRead(*file, largestOrderFile);
    if (!station.succeeded(bytes)) return;

    Result<std::vector<OrderLine>> lines = parseOrderLines(fromUnknownEncoding(*bytes));
    // The || stops at the first failure, so `*lines` is read only after a successful parse. An
    // unknown customer ends the import here, before any correction is typed.
    if (!station.succeeded(lines) || !station.succeeded(customerOfOrder(station, *lines))) return;
    review(station, *lines);
    if (station.ask("Confirma Importação?" + spaces(16))) station.succeeded(importOrder(station, *lines));
}

}  // namespace orvak::menus
